/*
 * Runs a lamp repair as nine kit steps, 0 to 8: two screws, two blocks, the lamp's own step, a new
 * wire, the wire puzzle, the cover and the switch. Each step method calls beginStep() with its
 * index, sets up a helper object and hands it a callback that leads to the next step. The index
 * also tells showHint() which helper to ask. The helpers are held as members because their
 * callbacks run long after the step method has returned, and the wire box picture and cover carry
 * visible state from one step to the next.
 */
#include "GUI/Kit/LampRepair.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Common/GTools.h"
#include "Common/KivUtils.h"
#include "GUI/Form.h"
#include "GUI/Kit/TraySlide.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr int WIRES = 4;
constexpr float TOOL_TOUCH_SCALE = 1.5f;
constexpr float SCREWS_BACK_DELAY = 0.5f;
constexpr float SHADE_TRAY_BACK = 0.5f;
constexpr int SOUND_TRAY_OUT = 25;
} // namespace

LampRepair::LampRepair(Form* form, Config config) : _form(form), _config(std::move(config)) {
    _kit = std::make_unique<MiniGameKit>(form, _config.layout);
    _kit->setHint([this] { showHint(); });
    _kit->layout().setZOrder("Panel_Puzzle", 90);
    _kit->layout().setZOrder("Panel_Tools", 99);
    // The room's z-orders come last, so they can replace the two set above.
    for (const auto& [name, z] : _config.zOrders)
        _kit->layout().setZOrder(name, z);
    _lamp = _kit->layout().image(_config.lampName, _kit->itemPanel());
    _wireBox = _kit->layout().image("Img_WireBox", _kit->itemPanel());
    _wireBoxCover = _wireBox ? _kit->layout().image("Img_WireBox_Cover", _wireBox) : nullptr;
    // Hidden from the start, since the puzzle's turn comes only in linkWires().
    if (Node* puzzle = _kit->layout().node("Panel_Puzzle"))
        puzzle->setVisible(false);
    _form->hideWidgetItem(_lamp);
}

LampRepair::~LampRepair() = default;

std::string LampRepair::picture(const std::string& file) {
    return "imgs/bathroom/lamp/" + file;
}

// Gives null when the wire box or the part is missing; settleOn() then ignores the call.
ui::Widget* LampRepair::wireBoxPart(const std::string& name) const {
    return _wireBox ? _kit->layout().widget(name, _wireBox) : nullptr;
}

std::unique_ptr<GestureChain> LampRepair::gestureTool(const std::string& imageName, int itemId, int hits,
                                                      GestureChain::TargetHook hit) {
    GestureChain::Config config;
    config.image = _kit->layout().image(imageName, _kit->toolsPanel());
    config.itemId = itemId;
    // Each gesture tool serves two consecutive steps, so it must get exactly two settleOn() calls;
    // the second one finishes it.
    config.targets = 2;
    config.hits = hits;
    config.touchScale = TOOL_TOUCH_SCALE;
    config.hit = std::move(hit);
    return std::make_unique<GestureChain>(*_kit, std::move(config));
}

// The pictures do not follow the order of play: 2 shows after the first block, 1 after the second,
// and 3 once the new wire is in.
void LampRepair::setWireBoxPicture(int state) const {
    if (_wireBox)
        _wireBox->loadTexture(picture(RoomLayout::numbered("lamp_wire_box_%d.png", state)));
}

void LampRepair::showScrewPicture(ui::Widget* screw) {
    auto* image = dynamic_cast<ui::ImageView*>(screw);
    if (!image)
        return;
    // The tag holds the hits still needed and the pictures count from 1, so one hit left shows
    // lamp_screw_2.png and none left shows lamp_screw_1.png. The clamp keeps other tags within the
    // range of pictures.
    const int left = std::clamp(image->getTag(), 0, SCREW_HITS);
    image->loadTexture(picture(RoomLayout::numbered("lamp_screw_%d.png", left + 1)));
}

void LampRepair::unscrewFirst() {
    _kit->beginStep(0);
    _screwdriver = gestureTool("Img_Screwdriver", SCREWDRIVER_ITEM, SCREW_HITS, &showScrewPicture);
    _screwdriver->settleOn(wireBoxPart("Img_WireBox_Screw_1"), [this](ui::Widget* screw) {
        screw->setVisible(false);
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { unscrewSecond(); });
    });
}

void LampRepair::unscrewSecond() {
    // Uses the screwdriver made in unscrewFirst(), so that step must have run before.
    _kit->beginStep(1);
    _screwdriver->settleOn(wireBoxPart("Img_WireBox_Screw_2"), [this](ui::Widget* screw) {
        screw->setVisible(false);
        if (_wireBoxCover) {
            // The cover's place is stored as text on the node before it slides off, because
            // fitNewCover() has to put it back there.
            const std::string home = kiv::KivUtils::pointToString(_wireBoxCover->getPosition());
            _wireBoxCover->setTagData(home);
            log("cover->setTagData=%s", home.c_str());
            const float width = Director::getInstance()->getWinSize().width;
            // A full window width to the left takes the cover out of view; it stays visible as a
            // node until fitNewCover() hides it.
            _wireBoxCover->runAction(MoveBy::create(0.5f, Vec2(-width, 0)));
        }
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { pullFirstBlock(); });
    });
}

void LampRepair::pullFirstBlock() {
    _kit->beginStep(2);
    // One hit per block and no hit hook: the picture changes only when a block is finished.
    _pliers = gestureTool("Img_Pliers", PLIERS_ITEM, 1, nullptr);
    _pliers->settleOn(wireBoxPart("Panel_Block_1"), [this](ui::Widget*) {
        setWireBoxPicture(2);
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { pullSecondBlock(); });
    });
}

void LampRepair::pullSecondBlock() {
    _kit->beginStep(3);
    _pliers->settleOn(wireBoxPart("Panel_Block_2"), [this](ui::Widget*) {
        setWireBoxPicture(1);
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { lampStep(); });
    });
}

void LampRepair::lampStep() {
    _kit->beginStep(4);
    Node* tray = _kit->layout().node("Img_Tools_Bg", _kit->toolsPanel());
    TraySlide::slideIn(tray, _kit->markerPosition(3), [this] {
        // The finished pliers were the kit's current widget until now; they are cleared before the
        // hint is armed again for the tray.
        _kit->setCurrentWidget(nullptr);
        _kit->rearmHint();
    });
    // The two variants differ only in this step; both go on to fitNewWire().
    if (_config.lampStep == LampStep::PART_TRAY)
        openPartTray(tray);
    else
        openShadeChoice(tray);
}

void LampRepair::openPartTray(Node* tray) {
    SlotTray::Config config;
    config.tray = tray;
    config.partPattern = "Img_Tools%d";
    config.parts = PARTS;
    for (int i = 1; i <= PARTS; ++i)
        if (ui::Widget* slot = _kit->layout().widget(RoomLayout::numbered("Img_Part_%d", i), _lamp)) {
            // The lamp's parts start hidden and serve as the slots, listed in ascending number.
            slot->setVisible(false);
            config.slots.push_back(slot);
        }
    config.heldBack = {{PARTS, {1, 2, 3}}};
    config.placed = [this](ItemWidget*, ui::Widget*) {
        if (_config.partPlaced)
            _config.partPlaced();
    };
    config.done = [this, tray] {
        // Here the next step hangs on the tray's slide out, while the shade choice below uses the
        // kit's usual delay.
        TraySlide::slideOut(tray, [this] { fitNewWire(); }, {0.5f, 1.0f, SOUND_TRAY_OUT});
    };
    _parts = std::make_unique<SlotTray>(*_kit, std::move(config));
    _parts->build();
}

void LampRepair::openShadeChoice(Node* tray) {
    ChoiceTray::Config config;
    config.tray = tray;
    config.count = SHADES;
    config.target = _kit->layout().image("Img_LampShade", _kit->itemPanel());
    config.finishShown = ChoiceTray::FinishShown::FIRST_CHOICE;
    config.confirmed = [this, tray] {
        SoundManage::getInstance()->playSound(SOUND_TRAY_OUT, false, false);
        _form->restoreWidgetPosition(tray, SHADE_TRAY_BACK);
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { fitNewWire(); });
    };
    _shades = std::make_unique<ChoiceTray>(*_kit, std::move(config));
    _shades->open();
}

// Shared by the wire and cover steps. Assigning _drop destroys the previous DropStep, so a new
// part may be fitted only when the last one's callbacks are over.
void LampRepair::fit(ui::Widget* target, const std::string& partName, bool hintAtOnce,
                     std::function<void(ItemWidget*)> placed, std::function<void()> next) {
    DropStep::Config config;
    config.part = _kit->layout().image(partName, _kit->toolsPanel());
    config.target = target;
    config.touchScale = TOOL_TOUCH_SCALE;
    config.hintAtOnce = hintAtOnce;
    config.placed = std::move(placed);
    config.next = std::move(next);
    _drop = std::make_unique<DropStep>(*_kit, std::move(config));
    _drop->open();
}

void LampRepair::fitNewWire() {
    _kit->beginStep(5);
    fit(
        _wireBox, "Img_Wire", true,
        [this](ItemWidget*) {
            // Otherwise the wired picture waits until wiresLinked(), after the puzzle.
            if (_config.wireShownAtOnce)
                setWireBoxPicture(3);
        },
        [this] { linkWires(); });
}

void LampRepair::linkWires() {
    _kit->beginStep(6);
    LinkPuzzle::Config config;
    config.itemPattern = "Img_Wire_%d";
    config.count = WIRES;
    config.sparkFile = "effect/wire/effect_dianliu_lanse.plist";
    config.entrance = LinkPuzzle::Motion::NODE;
    config.exit = LinkPuzzle::Motion::NODE;
    config.anchorName = "Img_WireBox";
    config.done = [this] { wiresLinked(); };
    _puzzle = std::make_unique<LinkPuzzle>(*_kit, std::move(config));
    _puzzle->open();
}

void LampRepair::wiresLinked() {
    setWireBoxPicture(3);
    fitNewCover();
}

void LampRepair::fitNewCover() {
    _kit->beginStep(7);
    _kit->setCurrentWidget(nullptr);
    if (_wireBoxCover) {
        // A slide still running would go on moving the cover after its position is set, so it is
        // stopped first.
        _wireBoxCover->stopAllActions();
        // Reads back the text stored in unscrewSecond(). The hidden cover then acts as the drop
        // target in its old place, and DropStep shows it again on the drop.
        _wireBoxCover->setPosition(kiv::KivUtils::toPoint(_wireBoxCover->getTagData()));
        _wireBoxCover->setVisible(false);
    }
    fit(
        _wireBoxCover, "Img_WireBox_Cover", false,
        [this](ItemWidget*) {
            _form->hideWidgetItem(_wireBoxCover);
            for (const char* name : {"Img_WireBox_Screw_1", "Img_WireBox_Screw_2"})
                if (auto* screw = dynamic_cast<ui::ImageView*>(wireBoxPart(name))) {
                    // The picture is changed while the screw is still hidden from its removal; it
                    // appears 0.5 s later, after the cover.
                    screw->loadTexture(picture("lamp_screw_3.png"));
                    _kit->after(SCREWS_BACK_DELAY, [screw] { screw->setVisible(true); });
                }
        },
        [this] { waitForSwitch(); });
}

void LampRepair::waitForSwitch() {
    _kit->beginStep(8);
    _kit->setCurrentWidget(nullptr);
    TapOnce::Config config;
    // The whole wire box takes the tap, while the picture that changes is the cover's.
    config.node = _wireBox;
    config.sound = SOUND_SWITCH;
    config.tapped = [this] {
        if (_wireBoxCover)
            _wireBoxCover->loadTexture(picture("lamp_switch_1.png"));
        if (_config.switchedOn)
            _config.switchedOn();
    };
    config.next = [this] { _kit->showGameResult(); };
    _switch = std::make_unique<TapOnce>(*_kit, std::move(config));
    _switch->open();
}

void LampRepair::showHint() {
    // Steps 1 and 3 give no hint, because the tool already in use moves to its second target by
    // itself. In step 4 only the part tray is asked here; with the shade choice _parts is null.
    switch (_kit->stepIndex()) {
    case 0:
    case 2:
    case 5:
    case 7:
        _kit->toolHint();
        break;
    case 4:
        if (_parts)
            _parts->showHint();
        break;
    case 6:
        if (_puzzle)
            _puzzle->showHint();
        break;
    case 8:
        if (_switch)
            _switch->showHint();
        break;
    default:
        break;
    }
}
