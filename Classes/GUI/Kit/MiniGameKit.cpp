/*
 * Runs the shared cycle of a repair step: tools slide in, the player's moves are answered, and an
 * idle hint comes back after each pause. A target's tag counts its work left, and both the hints
 * and the end of a step are decided by the tags above 0. Touching a tool cancels the hint and
 * releasing it starts the countdown again. A step's targets have to be listed before a tool is
 * bound to them; ending the step then retires the tool and queues the next one.
 */
#include "GUI/Kit/MiniGameKit.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Common/GTools.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Form.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Kit/ResultCover.h"
#include "GUI/Kit/RoomServices.h"
#include "Platform/Random.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"

using namespace engine;

namespace {
constexpr const char* HINT_KEY = "onScheduleGuide";
constexpr int SOUND_STEP_DONE = 29;
} // namespace

MiniGameKit::MiniGameKit(Form* form, const std::string& layoutFile) : _form(form), _layout(form, layoutFile) {
    _layout.setZOrder("Img_Bg", 0);
    _layout.setZOrder("Panel_Tools", 90);
    _toolsPanel = _layout.node("Panel_Tools");
    // Some games hold their object in a panel of another name, or straight under the root.
    _itemPanel = _layout.optional("Panel_Item");
    if (_itemPanel)
        _itemPanel->setLocalZOrder(10);
    _markerPanel = _layout.node("Panel_Localtion");
}

// The lists don't own their widgets, so clearing them destroys nothing. The current tool and the
// hint carry over until they are set again.
void MiniGameKit::beginStep(int index) {
    _stepIndex = index;
    _stepTargets.clear();
    _stepTools.clear();
}

void MiniGameKit::after(float seconds, std::function<void()> next) {
    _form->delayExecute(_form, seconds, std::move(next));
}

void MiniGameKit::cancelGuide() {
    RoomServices& services = RoomServices::get();
    services.hideClick();
    services.hideTrack();
    services.hideIndicator();
    // The pending hint is one of these schedules, so cancelling also stops a countdown that hasn't
    // fired yet.
    _form->unscheduleAllCallbacks();
}

// Cancelling first keeps a single countdown: re-armed at 0 s and again at 1 s, the hint comes at
// 2.5 s. The hint function is read when the timer fires, so one set in the meantime is used.
void MiniGameKit::rearmHint() {
    cancelGuide();
    _form->scheduleOnce(
        [this](float) {
            if (_hint)
                _hint();
        },
        HINT_DELAY, HINT_KEY);
}

// World points let the two nodes sit under different parents; if either is null, no hint is shown.
void MiniGameKit::slideHint(const Node* from, const Node* to) const {
    if (from && to)
        RoomServices::get().showSlideGuide(GTools::getInstance()->toWorldPoint(from),
                                           GTools::getInstance()->toWorldPoint(to));
}

void MiniGameKit::toolHint() const {
    if (_currentWidget)
        slideHint(_currentWidget->_placeholder, _currentWidget->getTargetWidget());
}

void MiniGameKit::clickHint(const Node* at) const {
    if (at)
        RoomServices::get().showClick(GTools::getInstance()->toWorldPoint(at));
}

void MiniGameKit::indicatorHint(const TargetList& targets) const {
    if (ui::Widget* target = pick(withWorkLeft(targets)))
        RoomServices::get().showIndicator(GTools::getInstance()->toWorldPoint(target));
}

// A missing marker gives (0, 0). The result is in the marker panel's hierarchy, relative to the
// marker's own parent, not a world point.
Vec2 MiniGameKit::markerPosition(int number, const char* pattern) const {
    Node* marker = _layout.node(RoomLayout::numbered(pattern, number), _markerPanel);
    return marker ? marker->getPosition() : Vec2();
}

// Gives null when the factory does. Both hooks hold this kit, so it has to outlive the tool's
// touches.
ItemWidget* MiniGameKit::makeTool(ui::ImageView* image, EGameItemType type, int itemId) {
    ItemWidget* tool = ItemFactory::getInstance()->create(image, type, itemId);
    if (!tool)
        return nullptr;
    tool->setOnItemTouchCallback([this](ItemWidget*) { cancelGuide(); });
    tool->setOnItemReleaseCallback([this](ItemWidget*) { rearmHint(); });
    return tool;
}

// By default the tool waits 1 s and moves for 0.5 s, so it can be used after 1.5 s and its hint
// follows at 3 s if nobody touches it.
void MiniGameKit::slideIn(ItemWidget* tool, SlideIn timing) {
    if (!tool)
        return;
    ui::ImageView* image = tool->_placeholder;
    const Vec2 station = markerPosition(timing.to, timing.markers);
    image->setPosition(markerPosition(timing.from, timing.markers));
    image->runAction(Sequence::create({DelayTime::create(timing.wait), MoveTo::create(timing.move, station),
                                       CallFunc::create([this, tool, station] {
                                           // Home becomes the station before touches are allowed,
                                           // so a tool sent home goes there and not to the start
                                           // marker.
                                           tool->setDefaultPosition(station);
                                           rearmHint();
                                           tool->setEnabled(true);
                                       })}));
    // Runs at once, while the callback that enables the tool again waits for the end of the
    // sequence.
    tool->setEnabled(false);
}

void MiniGameKit::finishTool(ItemWidget* tool) {
    if (!tool)
        return;
    tool->setEnabled(false);
    tool->_isFinished = true;
}

// The finished flag has to be set before the tool flies home, since it decides whether the tool
// hides on arrival.
void MiniGameKit::retire(ItemWidget* tool) {
    finishTool(tool);
    if (tool)
        tool->restoreItem();
}

// Fill the step's targets before calling this. Nothing here lowers a tag: a target found at tag 1
// gets no reaction unless `everyMove` is set, while one at 0 gets it either way.
void MiniGameKit::bindWork(ItemWidget* tool, std::function<void(ui::Widget*)> reaction,
                           std::function<void()> done, bool everyMove) {
    if (!tool)
        return;
    tool->_targets = _stepTargets;
    tool->setOnItemTriggerCallback(
        [this, reaction = std::move(reaction), done = std::move(done), everyMove](ItemWidget* self) {
            ui::Widget* target = self->getCollideTarget();
            if (target && (everyMove || target->getTag() < 1) && reaction)
                reaction(target);
            // Counted after the reaction, so tags it changes are included, and from the kit's
            // current list, not the tool's. This also runs when no target was hit.
            if (anyWorkLeft(_stepTargets))
                rearmHint();
            else if (done)
                done();
        });
}

void MiniGameKit::starAt(const Vec2& worldPoint) const {
    _form->addParticleOnNode(STAR, _form, worldPoint, 100);
}

void MiniGameKit::starAtCentre() const {
    const Size window = Director::getInstance()->getWinSize();
    starAt(Vec2(window.width / 2, window.height / 2));
}

// The order matters: stopping sounds later would cut off the closing sound, and the form's
// schedules are cleared before the next step is queued. A null tool is accepted, for steps without
// one.
void MiniGameKit::endToolStep(ItemWidget* tool, std::function<void()> next, const Node* starOn) {
    SoundManage::getInstance()->stopSound();
    cancelGuide();
    retire(tool);
    if (starOn)
        starAt(GTools::getInstance()->toWorldPoint(starOn));
    else
        starAtCentre();
    SoundManage::getInstance()->playSound(SOUND_STEP_DONE, false, false);
    after(NEXT_STEP_DELAY, std::move(next));
}

void MiniGameKit::showGameResult() {
    GTools::getInstance()->playRandomStepFinishNarrator();
    Player::getInstance()->justFinished = true;
    // The way back is a static function, so the popup can call it without needing this kit.
    RoomServices::get().showWelldone(&MiniGameKit::returnToHub);
}

void MiniGameKit::showGameResultWithoutPopup() {
    GTools::getInstance()->playRandomStepFinishNarrator();
    Player::getInstance()->justFinished = true;
    ResultCover::show(_form, DIRECT_RESULT_DELAY, &MiniGameKit::returnToHub);
}

// Finds the room by the object being repaired; if no room lists it, the player lands in the hall
// instead of being stuck.
void MiniGameKit::returnToHub() {
    const int object = Player::getInstance()->currentSubModule;
    Module* room = ItemList::getInstance()->getModuleBySubWindowID(object);
    if (!room) {
        log("No room lists object %d in config/Module.json; back to the hall", object);
        RoomServices::get().showWinForm(WINDOW_ID_HALL);
        return;
    }
    RoomServices::get().showWinForm(room->WindowID);
}

// Skips null entries and keeps the original order, so tags 2, 0, 1 give the first and third
// targets.
MiniGameKit::TargetList MiniGameKit::withWorkLeft(const TargetList& targets) {
    TargetList left;
    for (ui::Widget* target : targets)
        if (target && target->getTag() > 0)
            left.push_back(target);
    return left;
}

// An empty list gives 0, which avoids a division by zero but is no valid index; callers check for
// emptiness first, as pick() does.
int MiniGameKit::randomIndex(std::size_t size) {
    return size == 0 ? 0 : engine::random() % static_cast<int>(size);
}
