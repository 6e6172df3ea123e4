/*
 * Runs the fridge repair as a chain of steps numbered 0 to 7, where finishing one step starts the
 * next through a callback. createUI sets the starting picture and enters step 0; from there
 * control passes from prepareTools1 to prepareTools8, and the last one shows the result. Door and
 * broken-part taps share tapStep, the two boards share boardStep, and the ice and the ice creams
 * have their own set-up. The step number given to beginStep is also what onScheduleGuide uses to
 * pick a hint, so the two must stay in line.
 */
#include "GUI/Rooms/Kitchen/KitchenFridgeForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Actions/Actions.h"
#include "GUI/Kit/TraySlide.h"

#include <algorithm>
#include <cmath>

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_KITCHEN_FRIDGE, KitchenFridgeForm)

namespace {
constexpr int SOUND_TAP = 11;
// Places both boards between the closet at 1 and the tool panel at 99.
constexpr int BOARD_Z = 90;
constexpr int FAN_PARTS = 5;
constexpr int WIRE_PIECES = 3;
constexpr int ICE_CREAMS = 4;
constexpr float ICE_CREAM_TOUCH_SCALE = 0.4f;
constexpr float ICE_SCALE_TIME = 0.5f;
constexpr float DOOR_OPEN_DELAY = 0.5f;
constexpr float ICE_CREAMS_TO_DOOR_DELAY = 0.1f;
} // namespace

KitchenFridgeForm::KitchenFridgeForm() : Form(WINDOW_ID_KITCHEN_FRIDGE) {}

KitchenFridgeForm::~KitchenFridgeForm() = default;

KitchenFridgeForm* KitchenFridgeForm::create() {
    return initOrRelease(new KitchenFridgeForm());
}

// createUI makes _kit, so until this has returned true kit() has nothing to dereference.
bool KitchenFridgeForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

// Builds the kit first, since each lookup below goes through it, then puts the fridge in its
// broken, closed state. _fridge has to be found before the first fridgePart call, which otherwise
// returns null and leaves the parts as the layout has them.
void KitchenFridgeForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    const RoomLayout& layout = _kit->layout();
    layout.setZOrder("Img_Closet", 1);
    layout.setZOrder("Panel_FixFan", BOARD_Z);
    layout.setZOrder("Panel_Puzzle", BOARD_Z);
    layout.setZOrder("Panel_Tools", 99);
    _fridge = layout.node("Img_Fridge_Bg");
    for (const char* hidden : {"Panel_IceCream", "Img_Fridge_Open"})
        if (Node* part = fridgePart(hidden))
            part->setVisible(false);
    if (Node* door = fridgePart("Img_Fridge_Close"))
        door->setVisible(true);
    for (const char* board : {"Panel_FixFan", "Panel_Puzzle"})
        if (Node* panel = layout.node(board))
            panel->setVisible(false);
    if (Node* coldAir = fridgePart("Particle_Ice"))
        coldAir->setVisible(false);
    _ice = fridgePart("Panel_Ice");
    if (_ice)
        _ice->setVisible(true);
    dryIce();
    prepareTools1();
}

// Searches below the fridge node only and gives null when the fridge itself is missing, so callers
// test the result before touching it.
Node* KitchenFridgeForm::fridgePart(const std::string& name) const {
    return _fridge ? _kit->layout().node(name, _fridge) : nullptr;
}

// Hides the water on each ice block. It serves both the starting picture and the moment the blower
// is let go; onIceBlown turns the water on again for the block being worked on.
void KitchenFridgeForm::dryIce() {
    if (!_ice)
        return;
    for (Node* block : _ice->getChildren())
        if (Node* water = _kit->layout().optional("Particle_Water", block))
            water->setVisible(false);
}

// Opens one tap step: `tapped` changes the picture, `next` leads on after `nextDelay`. A tap step
// is never followed directly by another one here, so replacing _tap does not destroy the object
// whose callback is running. Keep that in mind when reordering steps.
void KitchenFridgeForm::tapStep(int step, ui::Widget* node, std::function<void()> tapped, float nextDelay,
                                std::function<void()> next) {
    _kit->beginStep(step);
    TapOnce::Config config;
    config.node = node;
    config.sound = SOUND_TAP;
    config.tapped = std::move(tapped);
    config.nextDelay = nextDelay;
    config.next = std::move(next);
    _tap = std::make_unique<TapOnce>(*_kit, std::move(config));
    _tap->open();
}

// The tap area is the "Panel_Block" inside the closed door. The door is looked up once and
// captured, so the callback hides the same node that carried the tap area.
void KitchenFridgeForm::prepareTools1() {
    Node* door = fridgePart("Img_Fridge_Close");
    tapStep(
        0, door ? _kit->layout().widget("Panel_Block", door) : nullptr,
        [this, door] {
            if (door)
                door->setVisible(false);
            if (Node* open = fridgePart("Img_Fridge_Open"))
                open->setVisible(true);
        },
        DOOR_OPEN_DELAY, [this] { prepareTools2(); });
}

void KitchenFridgeForm::prepareTools2() {
    _kit->beginStep(1);
    if (_ice) {
        _ice->setVisible(true);
        for (Node* child : _ice->getChildren())
            if (auto* block = dynamic_cast<ui::Widget*>(child)) {
                // Each block carries its own progress: the tag is the work left, starting at 100,
                // and the int tag is the last level handled, starting at 3. onIceBlown depends on
                // both being set before the blower is bound.
                block->setTag(ICE_WORK);
                block->setTagInt(ICE_LEVELS);
                hideWidgetItem(block);
                _kit->stepTargets().push_back(block);
            }
    }
    ItemWidget* blower =
        _kit->makeTool(_kit->layout().image("Img_Blower", _kit->toolsPanel()), E_ITEM_BLOWER, BLOWER_ITEM);
    if (!blower)
        return;
    _kit->setCurrentWidget(blower);
    blower->setDefaultPosition(_kit->markerPosition(1));
    _kit->bindWork(
        blower, [this](ui::Widget* block) { onIceBlown(block); },
        [this, blower] {
            _kit->endToolStep(
                blower, [this] { prepareTools3(); }, _ice);
        },
        true);
    // The water runs only while the blower works on a block.
    blower->setOnItemReleaseCallback([this](ItemWidget*) {
        _kit->rearmHint();
        if (_ice)
            _ice->setVisible(true);
        dryIce();
    });
    _kit->slideIn(blower);
}

// Gives the share of full height for a level, for example 3 -> 1.0, 2 -> 0.67, 1 -> 0.33. The cap
// keeps a stored level above ICE_LEVELS from stretching the block.
float KitchenFridgeForm::iceScaleFor(int storedLevel) {
    return std::min(static_cast<float>(storedLevel) / ICE_LEVELS, 1.0f);
}

// Turns the work left into a height in steps rather than smoothly. Whole-number division makes the
// level 3 from 100 down to 90, 2 from 89, 1 from 59 and 0 from 29, so an animation starts only
// when a boundary is crossed.
void KitchenFridgeForm::onIceBlown(ui::Widget* block) {
    const int left = block->getTag();
    if (Node* water = _kit->layout().optional("Particle_Water", block))
        water->setVisible(left > 0);
    const int level = left / ICE_WORK_PER_LEVEL;
    if (level != block->getTagInt()) {
        // Uses the level being left, not the new one, so the height goes to 1.0 at 89, 0.67 at 59
        // and 0.33 at 29. Storing the new level before this line would make each height one level
        // lower.
        block->runAction(ScaleTo::create(ICE_SCALE_TIME, 1.0f, iceScaleFor(block->getTagInt())));
        block->setTagInt(level);
    }
    // Level 0 begins at 29 and still shows a third of the block; only when no work is left does
    // the height go to zero. The width stays at 1.0 throughout.
    if (left == 0)
        block->runAction(ScaleTo::create(ICE_SCALE_TIME, 1.0f, 0.0f));
}

void KitchenFridgeForm::prepareTools3() {
    tapStep(2, _kit->layout().widget("Img_Fan_Bad", _fridge), nullptr, 0, [this] { prepareTools4(); });
}

// Opens a board for loose pieces, with `broken` as the node it pops from. The fan and the wire
// differ only in the arguments, and both use _board, so showHint reaches whichever board was
// opened last. Each filled slot reveals its own "Img_Part".
void KitchenFridgeForm::boardStep(int step, const std::string& panel, int pieces, Node* broken,
                                  bool tagIsNumber, int heldBack, std::function<void()> done) {
    _kit->beginStep(step);
    BoardPuzzle::Config config;
    config.panelName = panel;
    config.count = pieces;
    config.slotTagIsNumber = tagIsNumber;
    config.popFrom = broken;
    config.popBack = true;
    config.heldBack = heldBack;
    config.starWhenDone = true;
    config.placed = [this](ItemWidget*, ui::Widget* slot) {
        if (Node* fitted = _kit->layout().node("Img_Part", slot))
            fitted->setVisible(true);
    };
    config.done = std::move(done);
    _board = std::make_unique<BoardPuzzle>(*_kit, std::move(config));
    _board->open();
}

void KitchenFridgeForm::prepareTools4() {
    boardStep(3, "Panel_FixFan", FAN_PARTS, fridgePart("Img_Fan_Bad"), false, FAN_PARTS,
              [this] { finishUsingTools4(); });
}

// Swaps the broken fan for the fixed one before the wire step opens, so the fridge already shows
// the repair.
void KitchenFridgeForm::finishUsingTools4() {
    if (Node* bad = fridgePart("Img_Fan_Bad"))
        bad->setVisible(false);
    if (Node* fixed = fridgePart("Img_Fan_Fixed"))
        fixed->setVisible(true);
    prepareTools5();
}

void KitchenFridgeForm::prepareTools5() {
    tapStep(4, _kit->layout().widget("Img_Wire_Bad", _fridge), nullptr, 0, [this] { prepareTools6(); });
}

void KitchenFridgeForm::prepareTools6() {
    boardStep(5, "Panel_Puzzle", WIRE_PIECES, fridgePart("Img_Wire_Bad"), true, 0,
              [this] { finishUsingTools6(); });
}

// Besides swapping the wire, this turns on "Particle_Ice", which createUI had hidden; it stays on
// for the remaining steps.
void KitchenFridgeForm::finishUsingTools6() {
    for (const char* shown : {"Img_Wire_Fixed", "Particle_Ice"})
        if (Node* part = fridgePart(shown))
            part->setVisible(true);
    if (Node* bad = fridgePart("Img_Wire_Bad"))
        bad->setVisible(false);
    prepareTools7();
}

void KitchenFridgeForm::prepareTools7() {
    _kit->beginStep(6);
    Node* places = fridgePart("Panel_IceCream");
    if (places) {
        places->setVisible(true);
        hideWidgetItem(places);
    }
    Node* tray = _kit->layout().node("Panel_Tools_IceCream", _kit->toolsPanel());
    // Raises the tray by twice its distance from zero, which mirrors a position below the edge to
    // the same height above it: y = -120 becomes -120 + 240 = 120.
    if (tray)
        TraySlide::slideIn(tray, tray->getPosition() + Vec2(0, 2 * std::fabs(tray->getPositionY())), nullptr,
                           {0, 1.0f, 0});
    SlotTray::Config config;
    config.tray = tray;
    config.partPattern = "Img_IceCream_%d";
    config.parts = ICE_CREAMS;
    // Layout names count from 1, so the loop does too; slot i - 1 in the list is "Img_IceCream_i".
    for (int i = 1; i <= ICE_CREAMS; ++i)
        config.slots.push_back(_kit->layout().widget(RoomLayout::numbered("Img_IceCream_%d", i), places));
    config.choice = SlotTray::SlotChoice::ANY_FREE_SLOT;
    config.slotTags = SlotTray::SlotTags::NUMBER;
    config.slotTakesPicture = true;
    config.touchScale = ICE_CREAM_TOUCH_SCALE;
    config.done = [this, tray] {
        TraySlide::slideOut(tray, nullptr, {0, 0.5f, 0});
        _kit->starAtCentre();
        _kit->after(ICE_CREAMS_TO_DOOR_DELAY, [this] { prepareTools8(); });
    };
    _iceCreams = std::make_unique<SlotTray>(*_kit, std::move(config));
    _iceCreams->build();
    _kit->rearmHint();
}

// The reverse of step 0: the tap area now belongs to the open door, and the callback shows the
// closed door and hides the open one.
void KitchenFridgeForm::prepareTools8() {
    Node* door = fridgePart("Img_Fridge_Open");
    tapStep(
        7, door ? _kit->layout().widget("Panel_Block", door) : nullptr,
        [this, door] {
            if (Node* closed = fridgePart("Img_Fridge_Close"))
                closed->setVisible(true);
            if (door)
                door->setVisible(false);
        },
        MiniGameKit::NEXT_STEP_DELAY, [this] { _kit->showGameResult(); });
}

// Steps 1 and 6 point at the kit's step targets and steps 3 and 5 ask the current board. The
// default covers the tap steps 0, 2, 4 and 7. A step added in the middle shifts these numbers.
void KitchenFridgeForm::onScheduleGuide() {
    switch (_kit->stepIndex()) {
    case 1:
    case 6:
        _kit->indicatorHint(_kit->stepTargets());
        break;
    case 3:
    case 5:
        if (_board)
            _board->showHint();
        break;
    default:
        if (_tap)
            _tap->showHint();
        break;
    }
}
