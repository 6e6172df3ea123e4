/*
 * Runs the drain game as a chain of five prepareTools methods: each sets up one step, and a
 * callback that it hands on starts the next. createUI comes first, because it builds the kit and
 * finds the drain, bin and particle nodes that the steps share. The kit counts steps from 0, so
 * prepareTools1 runs step 0, and onScheduleGuide chooses its hint by that index. The helpers for
 * the wrench, the new cover and the dirt are kept in members because their callbacks fire after
 * the method that made them has returned.
 */
#include "GUI/Rooms/Bathroom/BathroomSinkForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"

#include <vector>

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_BATHROOM_SINK, BathroomSinkForm)

namespace {
constexpr int SOUND_BIN_CLOSE = 304;
constexpr float TOOL_TOUCH_SCALE = 1.5f;
constexpr float SCREW_TURN_TIME = 0.2f;
constexpr float SCREW_TURN = 90.0f;
// The screw of the new cover starts askew; three full quarter turns take it from -45 to 225
// degrees.
constexpr float NEW_SCREW_ANGLE = -45.0f;
constexpr float RUBBISH_JUMP_TIME = 1.0f;
constexpr float RUBBISH_JUMP_HEIGHT = 200.0f;
// 1530 degrees is four full turns (1440) and a quarter, all within the one second of the jump.
constexpr float RUBBISH_SPIN = 1530.0f;
constexpr float BIN_CLOSE_DELAY = 1.0f;
constexpr float BIN_LEAVE_DELAY = 0.5f;
constexpr float BIN_MOVE_TIME = 0.5f;
// Counted from the last piece dropped: the bin closes at 1.0 seconds, when that piece's jump ends,
// starts to leave at 1.5, and step 3 begins at that same moment while the bin is still moving.
constexpr float AFTER_RUBBISH_DELAY = 1.5f;
} // namespace

BathroomSinkForm::BathroomSinkForm() : Form(WINDOW_ID_BATHROOM_SINK) {}

BathroomSinkForm::~BathroomSinkForm() = default;

BathroomSinkForm* BathroomSinkForm::create() {
    return initOrRelease(new BathroomSinkForm());
}

bool BathroomSinkForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void BathroomSinkForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    _floorDrain = _kit->layout().image("Img_FloorDrain", _kit->itemPanel());
    _trashBin = _kit->layout().widget("Img_Trash", _kit->toolsPanel());
    _drainEffect = _floorDrain ? _floorDrain->getChildByName("Particle_Toilet") : nullptr;
    // The particles wait for the cover: prepareTools1 shows them once the screw is out, and
    // closeTrashBin hides them again.
    if (_drainEffect)
        _drainEffect->setVisible(false);
    else
        log("%s: no node \"Particle_Toilet\" in \"Img_FloorDrain\"", LAYOUT);
    prepareTools1();
}

void BathroomSinkForm::turnScrew(int step, const std::string& wrenchName, std::function<void()> done) {
    _kit->beginStep(step);
    GestureChain::Config config;
    config.image = _kit->layout().image(wrenchName, _kit->toolsPanel());
    config.itemId = WRENCH_ITEM;
    config.hits = SCREW_HITS;
    config.touchScale = TOOL_TOUCH_SCALE;
    config.hit = [](ui::Widget* screw) {
        // A hit within the 0.2 seconds of a running turn adds no rotation, so three quick hits can
        // leave the screw short of 270 degrees.
        if (screw->getNumberOfRunningActions() == 0)
            screw->runAction(RotateBy::create(SCREW_TURN_TIME, SCREW_TURN));
    };
    // Step 3 replaces the chain of step 0 here, so the member holds the wrench of the latest screw
    // step.
    _wrench = std::make_unique<GestureChain>(*_kit, std::move(config));
    _wrench->settleOn(_floorDrain ? _kit->layout().widget("Img_Drain_Screw", _floorDrain) : nullptr,
                      [done = std::move(done)](ui::Widget*) { done(); });
}

void BathroomSinkForm::prepareTools1() {
    turnScrew(0, "Img_Wrench", [this] {
        // The old cover is moved one window width to the left, not removed: prepareTools3 looks up
        // the same name under the drain and uses that node as the slot for the new cover.
        if (Node* cover = _kit->layout().node("Img_Drain_Cover", _floorDrain)) {
            const float width = Director::getInstance()->getWinSize().width;
            cover->runAction(MoveBy::create(0.5f, Vec2(-width, 0)));
        }
        if (_drainEffect)
            _drainEffect->setVisible(true);
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools2(); });
    });
}

void BathroomSinkForm::prepareTools2() {
    _kit->beginStep(1);
    bringTrashBin();
    Node* rubbish = _floorDrain ? _kit->layout().node("Panel_Drain", _floorDrain) : nullptr;
    if (!rubbish || !_trashBin)
        return;
    rubbish->setVisible(true);
    for (Node* child : rubbish->getChildren()) {
        ItemWidget* piece = _kit->makeTool(dynamic_cast<ui::ImageView*>(child), E_ITEM_NORMAL, 0);
        if (!piece)
            continue;
        piece->setEnabled(true);
        piece->setTargetWidget(_trashBin);
        piece->_collisionType = 1;
        piece->setOnItemTriggerCallback([this](ItemWidget* binned) { onRubbishBinned(binned); });
        // onRubbishBinned and showRubbishHint both walk this list. A child that gives no tool is
        // skipped above, so it cannot hold up the end of the step.
        _kit->stepTools().push_back(piece);
    }
}

void BathroomSinkForm::bringTrashBin() {
    if (!_trashBin)
        return;
    _trashBin->setPosition(_kit->markerPosition(4));
    _trashSkeleton = SkeletonNode::createWithFile(TRASH_SKELETON, TRASH_ATLAS, 1.0f);
    _trashSkeleton->setAnimation(0, "stand_colese", true);
    const Size size = _trashBin->getContentSize();
    _trashSkeleton->setPosition(size.width / 2, size.height / 2);
    // At -10 the skeleton lies below the pieces, which onRubbishBinned adds to the bin at -1.
    _trashBin->addChild(_trashSkeleton, -10);
    // Only the skeleton shows while the bin comes in.
    _trashBin->setCascadeOpacityEnabled(false);
    _trashBin->setOpacity(0);
    // The bin waits 1.0 second and slides for 0.5, so it opens 1.5 seconds after the step begins;
    // the hint is rearmed only then.
    _trashBin->runAction(Sequence::create(
        {DelayTime::create(1.0f), MoveTo::create(0.5f, _kit->markerPosition(5)), CallFunc::create([this] {
             _trashSkeleton->setAnimation(0, "open", false);
             _trashSkeleton->addAnimation(0, "stand_open", true);
             _trashBin->setOpacity(255);
             _kit->rearmHint();
         })}));
}

void BathroomSinkForm::onRubbishBinned(ItemWidget* piece) {
    MiniGameKit::finishTool(piece);
    // Taken out and put into the bin: the drop's own hiding goes with the actions it stops.
    RefPtr<ui::ImageView> image(piece->_placeholder);
    // The RefPtr keeps the image alive here, since removal drops the old parent's reference and
    // the bin takes its own only at addChild.
    image->removeFromParentAndCleanup(true);
    Node* landing = _kit->layout().node("Img_Localtion_Dot1", _trashBin);
    const Vec2 point = landing ? landing->getPosition() : Vec2();
    // The piece is put on its landing point and then jumps to that same point, so it goes straight
    // up by 200 and falls back. Without the landing node both are the bin's origin.
    image->setPosition(point);
    _trashBin->addChild(image.get(), -1);
    image->runAction(
        Sequence::create({Spawn::create({JumpTo::create(RUBBISH_JUMP_TIME, point, RUBBISH_JUMP_HEIGHT, 1),
                                         RotateBy::create(RUBBISH_JUMP_TIME, RUBBISH_SPIN)}),
                          Hide::create()}));
    // One unfinished piece is enough to rearm the hint and leave the bin open; the code after the
    // loop runs only for the last piece.
    for (ItemWidget* each : _kit->stepTools())
        if (!each->_isFinished) {
            _kit->rearmHint();
            return;
        }
    closeTrashBin();
    _kit->after(AFTER_RUBBISH_DELAY, [this] { prepareTools3(); });
}

void BathroomSinkForm::closeTrashBin() {
    if (_drainEffect)
        _drainEffect->setVisible(false);
    const Vec2 away = _kit->markerPosition(4);
    _trashBin->runAction(
        Sequence::create({DelayTime::create(BIN_CLOSE_DELAY), CallFunc::create([this] {
                              SoundManage::getInstance()->playSound(SOUND_BIN_CLOSE, false, false);
                              _trashSkeleton->setAnimation(0, "colese", false);
                              _trashSkeleton->addAnimation(0, "stand_colese", true);
                              _trashBin->setOpacity(255);
                          }),
                          DelayTime::create(BIN_LEAVE_DELAY), MoveBy::create(BIN_MOVE_TIME, away)}));
}

void BathroomSinkForm::prepareTools3() {
    _kit->beginStep(2);
    ui::Widget* slot = _floorDrain ? _kit->layout().widget("Img_Drain_Cover", _floorDrain) : nullptr;
    if (slot) {
        // Hidden before it is moved back, so the old cover does not reappear over the open drain.
        slot->setVisible(false);
        const Size drain = _floorDrain->getContentSize();
        slot->setPosition(drain.width / 2, drain.height / 2);
        if (Node* screw = _kit->layout().node("Img_Drain_Screw", slot))
            screw->setRotation(NEW_SCREW_ANGLE);
    }
    DropStep::Config config;
    config.part = _kit->layout().image("Img_Drain_Cover", _kit->toolsPanel());
    config.target = slot;
    config.next = [this] { prepareTools4(); };
    _newCover = std::make_unique<DropStep>(*_kit, std::move(config));
    _newCover->open();
}

void BathroomSinkForm::prepareTools4() {
    turnScrew(3, "Img_Wrench_2",
              [this] { _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools5(); }); });
}

void BathroomSinkForm::prepareTools5() {
    CleaningLayers::Config config;
    config.wiper = {"Img_Brush", E_ITEM_BRUSH, BRUSH_ITEM};
    if (_floorDrain)
        config.dirt.push_back(_kit->layout().widget("Img_Drain_Rush", _floorDrain));
    for (const char* name : {"Img_Rush", "Img_Rush_1", "Img_Rush_2"})
        config.dirt.push_back(_kit->layout().widget(name, _kit->itemPanel()));
    config.dirtWork = DIRT_WORK;
    // There is no beginStep call in this method: the index goes to CleaningLayers instead, and
    // onScheduleGuide has a case for 4.
    config.firstStep = 4;
    config.hintAtOnce = true;
    config.starOn = _floorDrain;
    config.done = [this] { _kit->showGameResult(); };
    _dirt = std::make_unique<CleaningLayers>(*_kit, std::move(config));
    _dirt->start();
}

// Finished and invisible pieces are left out, so the hint starts from rubbish the player can still
// see.
void BathroomSinkForm::showRubbishHint() {
    std::vector<ItemWidget*> left;
    for (ItemWidget* piece : _kit->stepTools())
        if (!piece->_isFinished && piece->_placeholder->isVisible())
            left.push_back(piece);
    if (ItemWidget* piece = MiniGameKit::pick(left))
        _kit->slideHint(piece->_placeholder, _trashBin);
}

void BathroomSinkForm::onScheduleGuide() {
    switch (_kit->stepIndex()) {
    case 1:
        showRubbishHint();
        break;
    case 0:
    case 2:
    case 3:
    case 4:
        _kit->toolHint();
        break;
    default:
        break;
    }
}
