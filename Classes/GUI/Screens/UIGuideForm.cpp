/*
 * Shows hints above the game with three markers that are created hidden and then placed and shown
 * on request. Starting a hand track or showing the click marker raises _isGuideActive, and a touch
 * listener that runs ahead of the scene graph takes both down at the next touch. The indicator
 * stays outside that rule. The listener has to be removed by hand, which happens when the form
 * leaves the stage or is destroyed.
 */
#include "GUI/Screens/UIGuideForm.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Entity/AniList.h"
#include "Events/EventDispatcher.h"
#include "Scene/Director.h"
#include "UI/LayoutLoader.h"
#include "UI/Timeline.h"

using namespace engine;

namespace {
constexpr int HAND_ANI = 1;
constexpr int CLICK_ANI = 2;
constexpr int INDICATOR_ANI = 4;
// Before every scene-graph listener: the overlay sees each touch first.
constexpr int TOUCH_PRIORITY = -2;
} // namespace

UIGuideForm::UIGuideForm() : Form(WINDOW_ID_GUIDE) {
    _isBackKeyEnabled = false;
}

bool UIGuideForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void UIGuideForm::createUI() {
    if ((_layoutRoot = ui::LayoutLoader::createNode("ui/UI_Guide.csb")))
        addChild(_layoutRoot);
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_touchListener.get(),
                                                                                     TOUCH_PRIORITY);
    _hand = addMarker(HAND_ANI);
    _click = addMarker(CLICK_ANI);
    _indicator = addMarker(INDICATOR_ANI);
}

Node* UIGuideForm::addMarker(int aniId) {
    Node* marker = AniList::getInstance()->getAnimationByID(aniId);
    if (!marker) {
        log("UIGuideForm: no hint marker, animation %d is not in config/Ani.json", aniId);
        return nullptr;
    }
    addChild(marker);
    // The timeline is optional: without one the marker is still added and can be shown, but it
    // does not animate.
    if (ui::Timeline* timeline = AniList::getInstance()->getActionTimeByID(aniId, true, true))
        marker->runAction(timeline);
    marker->setVisible(false);
    return marker;
}

UIGuideForm::~UIGuideForm() {
    // Covers a form that is destroyed without ever having entered the stage, where onExit does not
    // run. The listener's callback holds a plain pointer to this form and is not tied to a node,
    // so it must not outlive it.
    removeTouchListener();
}

// The listener is installed once, by createUI: an overlay that left the stage watches no more touches.
void UIGuideForm::onExit() {
    Form::onExit();
    removeTouchListener();
}

void UIGuideForm::removeTouchListener() {
    if (!_touchListener)
        return;
    // Uses the director only if one exists, since the destructor can also lead here. Setting the
    // pointer to null afterwards makes a second call, from the destructor after onExit, return at
    // once.
    if (Director* director = Director::peekInstance())
        director->getEventDispatcher()->removeEventListener(_touchListener.get());
    _touchListener = nullptr;
}

bool UIGuideForm::onTouchBegan(Touch*) {
    // Lowering the flag makes further touches pass without effect until a hint is started again.
    if (_isGuideActive) {
        _isGuideActive = false;
        stopHand();
        if (_click)
            _click->setVisible(false);
    }
    // The touch is not claimed, so the swallowing set in createUI does not apply and the touch
    // travels on to the game.
    return false;
}

void UIGuideForm::showAt(Node* marker, const Vec2& point) {
    if (!marker)
        return;
    marker->setPosition(point);
    marker->setVisible(true);
}

void UIGuideForm::showSlideGuide(const Vec2& from, const Vec2& to) {
    // startTrack moves the hand but does not make it visible, so it is shown here first.
    showAt(_hand, from);
    startTrack({from, to});
}

void UIGuideForm::startTrack(const std::vector<Vec2>& points) {
    if (!_hand)
        return;
    _hand->stopAllActions();
    // Place puts the hand back on the first point at the start of each round. Every further leg
    // lasts its length divided by the speed, which keeps the pace even: from (0, 0) to (300, 400)
    // is 500 units, so 500 / 400 = 1.25 s, and with the pause a round takes 2.25 s.
    std::vector<FiniteTimeAction*> steps;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            steps.push_back(Place::create(points[0]));
        else
            steps.push_back(MoveTo::create(points[i].distance(points[i - 1]) / TRACK_SPEED, points[i]));
    }
    steps.push_back(DelayTime::create(TRACK_PAUSE));
    _hand->stopActionByTag(TRACK_TAG);
    Action* track = RepeatForever::create(Sequence::create(steps));
    // The tag sits on the endless repeat as a whole, so stopping that one action ends all the
    // steps inside it.
    track->setTag(TRACK_TAG);
    _hand->runAction(track);
    _isGuideActive = true;
}

void UIGuideForm::showClick(const Vec2& point) {
    showAt(_click, point);
    _isGuideActive = true;
}

void UIGuideForm::showIndicator(const Vec2& point) {
    showAt(_indicator, point);
}

void UIGuideForm::stopHand() {
    if (!_hand)
        return;
    _hand->stopActionByTag(TRACK_TAG);
    _hand->stopAllActions();
    _hand->setVisible(false);
}

void UIGuideForm::hideTrack() {
    stopHand();
    _isGuideActive = false;
}

void UIGuideForm::hideClick() {
    if (_click)
        _click->setVisible(false);
    _isGuideActive = false;
}

void UIGuideForm::hideIndicator() {
    // The active flag is left as it is, because showIndicator does not raise it.
    if (_indicator)
        _indicator->setVisible(false);
}

void UIGuideForm::hideGuide() {
    if (_hand)
        _hand->setVisible(false);
    _isGuideActive = false;
}

void UIGuideForm::autoHideGuide() {
    if (_click)
        _click->setVisible(false);
    if (_indicator)
        _indicator->setVisible(false);
    // Comes with the lowering of _isGuideActive, so the next touch finds nothing left to hide.
    hideTrack();
}
