/*
 * Gives a screen its life cycle and a kit of ready-made node animations. Construction announces
 * the form to UIManager and destruction releases it; leaving the stage detaches the back-key
 * listener that entering may have attached. The animation helpers build a list of timed steps, put
 * the caller's callback near or at the end, and run the list as one sequence on the node. Several
 * of them stop the node's running actions first, which also drops callbacks still waiting there.
 */
#include "GUI/Form.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Common/KivUtils.h"
#include "Effects/ParticleSystem.h"
#include "Events/EventDispatcher.h"
#include "Events/NotificationCenter.h"
#include "GUI/UIManager.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"
#include "UI/Widget.h"

#include <algorithm>
#include <array>

using namespace engine;

namespace {

constexpr int POPUP_SOUND = 20;
constexpr int PARTICLE_ON_WIDGET_Z = 10;
// Tag of the child that restoreAndDisableWidget removes once the widget is back in place.
constexpr int RESTORE_MARK_TAG = 1000;

// Wide, then tall, then back to scale 1, in 0.3 s. New actions are made per call, since a running
// action belongs to one node.
std::vector<FiniteTimeAction*> squashSteps() {
    return {ScaleTo::create(0.1f, 1.3f, 0.7f), ScaleTo::create(0.1f, 0.7f, 1.3f),
            ScaleTo::create(0.1f, 1.0f, 1.0f)};
}

// Seconds for one scale step. delayShowNode runs three of them, so the slow speed takes 0.45 s
// after the delay and the default 0.3 s.
float showStepTime(FORM_SHOW_SPEED speed) {
    switch (speed) {
    case FORM_SHOW_SPEED_FAST:
        return 0.05f;
    case FORM_SHOW_SPEED_SLOW:
        return 0.15f;
    default:
        return 0.1f;
    }
}

// The leading pause of the elastic animations: none for a delay of 0 or less.
void addPause(std::vector<FiniteTimeAction*>& steps, float delay) {
    if (delay > 0)
        steps.push_back(DelayTime::create(delay));
}

void addCall(std::vector<FiniteTimeAction*>& steps, std::function<void()> callback) {
    // An empty callback adds no step, because calling an empty std::function throws.
    if (callback)
        steps.push_back(CallFunc::create(std::move(callback)));
}

} // namespace

Form::Form(WINDOW_ID id) : _ID(id) {
    // The object is still under construction here: a virtual call made on it now would reach
    // Form's version, not that of a derived form.
    UIManager::getInstance()->createForm(id, this);
    hideBanner();
}

Form::~Form() {
    UIManager::getInstance()->releaseForm(_ID);
}

bool Form::init() {
    return Layer::init();
}

void Form::onEnter() {
    Layer::onEnter();
    if (_isBackKeyEnabled)
        installKeyboardListener();
    if (hidesBannerOnEnter(_ID))
        hideBanner();
}

void Form::onExit() {
    Layer::onExit();
    // The listener's lambda holds a raw this, so it must not stay registered after the form has
    // left.
    removeKeyboardListener();
}

void Form::installKeyboardListener() {
    // Keeps the existing listener on a second call, so one key release is not handled twice.
    if (_keyboardListener)
        return;
    _keyboardListener = EventListenerKeyboard::create();
    _keyboardListener->onKeyReleased = [this](KeyCode keyCode) { return onKeyReleased(keyCode); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _keyboardListener.get(), this);
}

void Form::removeKeyboardListener() {
    if (!_keyboardListener)
        return;
    // peekInstance is tested for null so that a form can still leave when there is no director;
    // dropping the reference is then enough.
    if (Director* director = Director::peekInstance())
        director->getEventDispatcher()->removeEventListener(_keyboardListener.get());
    _keyboardListener = nullptr;
}

// The constructor hides the banner once; the ids listed here hide it again on each entry.
bool Form::hidesBannerOnEnter(WINDOW_ID id) {
    static constexpr std::array<int, 16> ids{0, 1, 2, 3, 4, 6, 11, 12, 13, 31, 41, 43, 51, 52, 63, 75};
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool Form::goesBackToMenu(WINDOW_ID id) {
    // The hall, the room hubs and their repair games (the kitchen's and the basement's ranges run past their
    // objects).
    struct Range {
        int first, last;
    };
    static constexpr std::array<Range, 7> ranges{
        {{5, 5}, {20, 23}, {30, 33}, {40, 45}, {50, 53}, {60, 63}, {70, 74}}};
    // Both ends belong to a range: 23 lies in {20, 23}, while 24 lies in none.
    return std::any_of(ranges.begin(), ranges.end(), [id](Range r) { return id >= r.first && id <= r.last; });
}

// Keys other than back give false. The back key gives true even on a form that no branch serves.
// The branches are tried in order: the exit ad, the notification that leads back to the menu, then
// closing the photo form.
bool Form::onKeyReleased(KeyCode keyCode) {
    log("Form::onKeyReleased   _ID=%d", static_cast<int>(_ID));
    if (keyCode != KeyCode::BACK)
        return false;
    if (_ID == WINDOW_ID_LOADING || _ID == WINDOW_ID_HOME)
        KivSDK::getInstance()->exitAD();
    else if (goesBackToMenu(_ID))
        NotificationCenter::getInstance()->postNotification(NOTIFY_GO_BACK_MENU);
    else if (_ID == WINDOW_ID_PHOTO)
        closeForm(nullptr);
    return true;
}

void Form::hideBanner() {
    KivSDK::getInstance()->hideBannerAD();
}

void Form::showPopAD() {
    KivSDK::getInstance()->showPopAD();
}

// Adapts a callback that takes no node to the method below, and so shares its touch lock on
// widgets.
void Form::delayExecute(Node* node, float delay, std::function<void()> callback) {
    delayExecuteWithNode(node, delay, [callback = std::move(callback)](Node*) {
        if (callback)
            callback();
    });
}

// The pause, the unlocking and the callback form one sequence on the node. Until it ends, keep
// helpers that call stopAllActions off that node, as they would drop the callback and leave a
// widget locked.
void Form::delayExecuteWithNode(Node* node, float delay, std::function<void(Node*)> callback) {
    if (!node)
        return;
    std::vector<FiniteTimeAction*> steps{DelayTime::create(delay)};
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
        widget->setTouchEnabled(false);
        // Touch returns before the callback runs, so a callback that disables the widget again has
        // the last word.
        steps.push_back(CallFunc::create([widget] { widget->setTouchEnabled(true); }));
    }
    steps.push_back(CallFuncN::create(std::move(callback)));
    node->runAction(Sequence::create(steps));
}

// Leaves the widget's other actions running. Touch is on at the end whatever its state was before
// the call.
void Form::delayEnableWidget(ui::Widget* widget, float delay) {
    if (!widget)
        return;
    widget->setTouchEnabled(false);
    widget->runAction(Sequence::create(
        {DelayTime::create(delay), CallFunc::create([widget] { widget->setTouchEnabled(true); })}));
}

void Form::delayShowNode(Node* node, float delay, FORM_SHOW_SPEED speed, bool breathe) {
    if (!node)
        return;
    node->stopAllActions();
    // Scale 0 keeps the node out of sight during the delay that opens the sequence.
    node->setScale(0);
    const float step = showStepTime(speed);
    std::vector<FiniteTimeAction*> steps{DelayTime::create(delay), ScaleTo::create(step, 1.3f),
                                         ScaleTo::create(step, 0.9f), ScaleTo::create(step, 1.0f)};
    // ButtonBreathAction stops the node's actions, this sequence included, so it has to be the
    // last step.
    if (breathe)
        steps.push_back(CallFuncN::create([this](Node* target) { ButtonBreathAction(target); }));
    node->runAction(Sequence::create(steps));
}

// Grows the panel from nothing to 1.05 and settles it at the given scale, in 0.2 s. The sound
// plays even when root is null or holds no such panel.
void Form::showFormAction(Node* root, const std::string& /*maskName*/, const std::string& panelName,
                          float scale) {
    if (Node* panel = root ? root->findNodeByName(panelName) : nullptr) {
        panel->setScale(0);
        panel->runAction(Sequence::create({ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.1f, scale)}));
    }
    playPopupSound();
}

// Shrinks the panel to nothing, then removes the whole form or, when removeForm is false, the
// panel's parent. If the panel is not found, neither the callback nor the removal takes place;
// just the sound plays.
void Form::closeFormAction(Node* root, bool removeForm, const std::string& /*maskName*/,
                           const std::string& panelName, std::function<void(Node*)> callback) {
    if (Node* panel = root ? root->findNodeByName(panelName) : nullptr) {
        panel->setScale(0.8f);
        std::vector<FiniteTimeAction*> steps{ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.2f, 0.0f)};
        // The callback goes in ahead of the removal, while the panel and its form are still in
        // place.
        if (callback)
            steps.push_back(CallFuncN::create(std::move(callback)));
        steps.push_back(CallFuncN::create([this, removeForm](Node* target) {
            Node* holder = removeForm ? this : target->getParent();
            if (holder)
                holder->removeFromParentAndCleanup(true);
        }));
        panel->runAction(Sequence::create(steps));
    }
    playPopupSound();
}

void Form::addParticleOnNode(const std::string& file, Node* node, const Vec2& position, int zOrder) {
    if (!node)
        return;
    ParticleSystem* particle = ParticleSystem::create(file);
    if (!particle)
        return;
    node->addChild(particle, zOrder);
    // A finished effect takes itself off the node, so repeated calls do not pile up children.
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(position);
}

void Form::addParticleOnWidget(const std::string& file, ui::Widget* widget) {
    if (!widget)
        return;
    const Size& size = widget->getContentSize();
    addParticleOnNode(file, widget,
                      Vec2(size.width * 0.5f * widget->getScaleX(), size.height * 0.5f * widget->getScaleY()),
                      PARTICLE_ON_WIDGET_Z);
}

// Common path of the button presses: the form's method runs after the animation has settled. A
// second press during the animation stops the first sequence, so the method runs once, after the
// second.
void Form::runPress(Node* node, std::vector<FiniteTimeAction*> steps, FormCallback callback) {
    if (!node)
        return;
    node->stopAllActions();
    if (callback)
        steps.push_back(CallFunc::create([this, callback] { (this->*callback)(); }));
    node->runAction(Sequence::create(steps));
}

void Form::ButtonAction(Node* node, FormCallback callback) {
    runPress(node, squashSteps(), callback);
}

void Form::ButtonAction2(Node* node, FormCallback callback) {
    runPress(node, {ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 0.8f), ScaleTo::create(0.1f, 1.0f)},
             callback);
}

// One round lasts 1.3 s, 0.3 s of squashing and a rest of 1 s, and repeats until the node's
// actions are stopped.
void Form::RepeatButtonAction(Node* node) {
    if (!node)
        return;
    node->stopAllActions();
    std::vector<FiniteTimeAction*> steps = squashSteps();
    steps.push_back(DelayTime::create(1.0f));
    node->runAction(RepeatForever::create(Sequence::create(steps)));
}

void Form::ButtonBreathAction(Node* node) {
    if (!node)
        return;
    node->stopAllActions();
    // One breath takes 2 s, up to 1.1 and back to 1.0.
    node->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(1.0f, 1.1f), ScaleTo::create(1.0f, 1.0f)})));
}

// The duration covers one half of the pulse, so 0.5 makes a full pulse of 1 s. With stopFirst
// false the pulse joins what the node is already running, such as a move.
void Form::PulseNode(Node* node, float scaleA, float scaleB, float duration, bool forever, bool stopFirst) {
    if (!node)
        return;
    if (stopFirst)
        node->stopAllActions();
    Sequence* pulse = Sequence::create({EaseExponentialIn::create(ScaleTo::create(duration, scaleA)),
                                        EaseExponentialOut::create(ScaleTo::create(duration, scaleB))});
    // The cast gives both branches one type, as neither pointer type converts to the other.
    node->runAction(forever ? static_cast<Action*>(RepeatForever::create(pulse)) : pulse);
}

// The step of zero length sets scale 0, so the bounce starts alike from whatever scale the node
// has. The whole action lasts 0.08 + 0.08 + 0.14 + 0.4 = 0.7 s.
ActionInterval* Form::genBounceShowAction() {
    return Sequence::create({ScaleTo::create(0.0f, 0.0f),
                             EaseInOut::create(ScaleTo::create(0.08f, 0.3f, 1.1f), 1.2f),
                             EaseIn::create(ScaleTo::create(0.08f, 0.8f, 1.1f), 1.3f),
                             EaseInOut::create(ScaleTo::create(0.14f, 1.1f, 0.6f), 1.3f),
                             EaseElasticOut::create(ScaleTo::create(0.4f, 1.0f), 0.3f)});
}

// Starts by forcing scale 1 and reaches 0 after 0.38 s. The node is then tiny but still marked
// visible.
ActionInterval* Form::genBounceDisappearAction() {
    return Sequence::create({ScaleTo::create(0.0f, 1.0f), ScaleTo::create(0.1f, 1.1f, 0.65f),
                             ScaleTo::create(0.1f, 0.75f, 1.1f), ScaleTo::create(0.1f, 0.3f, 1.1f),
                             ScaleTo::create(0.08f, 0.0f)});
}

void Form::NodeElasticAppear(Node* node, std::function<void()> callback, float delay) {
    if (!node)
        return;
    node->stopAllActions();
    // The node is made visible and shrunk to 0 together, so nothing shows during the pause and the
    // bounce is not played on a hidden node.
    node->setVisible(true);
    node->setScale(0);
    std::vector<FiniteTimeAction*> steps;
    addPause(steps, delay);
    steps.push_back(genBounceShowAction());
    addCall(steps, std::move(callback));
    node->runAction(Sequence::create(steps));
}

void Form::NodeElasticDisAppear(Node* node, std::function<void()> callback, float delay) {
    if (!node)
        return;
    node->stopAllActions();
    node->setVisible(true);
    // Full size is set before the pause, so the node stands normally until the delay has passed.
    node->setScale(1);
    std::vector<FiniteTimeAction*> steps;
    addPause(steps, delay);
    steps.push_back(genBounceDisappearAction());
    addCall(steps, std::move(callback));
    node->runAction(Sequence::create(steps));
}

void Form::elasticPanelAction(Node* node, std::function<void()> callback) {
    if (!node)
        return;
    node->stopAllActions();
    // Just the width starts at 0, so the panel opens sideways; the first step also brings the
    // height to 1.
    node->setScaleX(0);
    std::vector<FiniteTimeAction*> steps{ScaleTo::create(0.1f, 1.1f, 1.0f), ScaleTo::create(0.1f, 0.9f, 1.0f),
                                         ScaleTo::create(0.1f, 1.0f, 1.0f)};
    addCall(steps, std::move(callback));
    node->runAction(Sequence::create(steps));
}

void Form::restoreWidgetPosition(Node* node, float time) {
    if (!node)
        return;
    // The home point comes from the node's tag data, so it must be stored there before the first
    // restore.
    const Vec2 home = kiv::KivUtils::toPoint(node->getTagData());
    // A time of 0 or less jumps at once. Otherwise the move joins the node's running actions, as
    // nothing is stopped here.
    if (time <= 0)
        node->setPosition(home);
    else
        node->runAction(MoveTo::create(time, home));
}

void Form::restoreAndDisableWidget(ui::Widget* widget, float time, float /*unused*/) {
    if (!widget)
        return;
    // Touch stays off while the widget travels, so it cannot be grabbed midway; the last step of
    // the sequence turns it on again.
    widget->setTouchEnabled(false);
    const Vec2 home = kiv::KivUtils::toPoint(widget->getTagData());
    // Place is the instant counterpart of MoveTo, so both cases fit one sequence and the final
    // reset runs after either.
    FiniteTimeAction* back =
        time <= 0 ? static_cast<FiniteTimeAction*>(Place::create(home)) : MoveTo::create(time, home);
    widget->runAction(Sequence::create({back, CallFunc::create([widget] {
                                            widget->setTouchEnabled(true);
                                            widget->setVisible(true);
                                            widget->setOpacity(255);
                                            if (widget->getChildByTag(RESTORE_MARK_TAG))
                                                widget->removeChildByTag(RESTORE_MARK_TAG, true);
                                        })}));
}

// Hides the direct children and leaves the node's own visible flag as it is.
void Form::hideWidgetItem(Node* node) {
    if (!node)
        return;
    for (Node* child : node->getChildren())
        child->setVisible(false);
}

void Form::playPopupSound() {
    SoundManage::getInstance()->playSound(POPUP_SOUND, false, false);
}
