/*
 * Runs the wardrobe game from step 0 to step 7. fitPiece handles the three single pieces (rail and
 * doors), openTray handles the clothes and the socks, and one CleaningLayers object takes over
 * from step 5 to the end. Every piece has a twin in the item panel that marks its place, and most
 * lookups rely on both having the same name. Each stage passes control on through a callback, the
 * last one showing the result.
 */
#include "GUI/Rooms/LivingRoom/LivingRoomClosetForm.h"
#include "GUI/Screens/WindowForms.h"

#include "GUI/Kit/TraySlide.h"
#include "Scene/Director.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_LIVING_ROOM_CLOSET, LivingRoomClosetForm)

namespace {
constexpr float DRAWER_CLOSE_DELAY = 0.5f;
const TraySlide::Timing TRAY_IN = {0.5f, 1.0f, 0};
const MiniGameKit::SlideIn TOOL_IN = {1.0f, 0.5f};
} // namespace

LivingRoomClosetForm::LivingRoomClosetForm() : Form(WINDOW_ID_LIVING_ROOM_CLOSET) {}

LivingRoomClosetForm::~LivingRoomClosetForm() = default;

LivingRoomClosetForm* LivingRoomClosetForm::create() {
    return initOrRelease(new LivingRoomClosetForm());
}

bool LivingRoomClosetForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void LivingRoomClosetForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    _kit->layout().setZOrder("Panel_Tools", 99);
    _kit->layout().setZOrder("Panel_Localtion", -1);
    hideWidgetItem(_kit->itemPanel());
    _drawer = _kit->layout().image("Img_Drawer", _kit->itemPanel());
    // Comes after hideWidgetItem on the panel, so that the drawer ends up visible whatever that
    // call did to it.
    if (_drawer)
        _drawer->setVisible(true);
    prepareTools1();
}

ui::Widget* LivingRoomClosetForm::item(const std::string& name) const {
    return _kit->layout().widget(name, _kit->itemPanel());
}

// Moves the tools panel's piece onto the item of the same name, then calls `next`. A piece that
// does not slide in is ready at once, so its hint is too; a sliding door does without the
// immediate hint.
void LivingRoomClosetForm::fitPiece(int step, const std::string& name, bool slideIn,
                                    void (LivingRoomClosetForm::*next)()) {
    _kit->beginStep(step);
    DropStep::Config config;
    config.part = _kit->layout().image(name, _kit->toolsPanel());
    config.target = item(name);
    config.slideIn = slideIn;
    config.timing = TOOL_IN;
    config.hintAtOnce = !slideIn;
    config.next = [this, next] { (this->*next)(); };
    _drop = std::make_unique<DropStep>(*_kit, std::move(config));
    _drop->open();
}

void LivingRoomClosetForm::prepareTools1() {
    fitPiece(0, "Img_Hanger", false, &LivingRoomClosetForm::prepareTools2);
}

// The hooks are listed in number order, because each cloth may go only to its own: cloth 1 to the
// first entry, cloth 4 to the last. Skipping an entry would shift the rest.
void LivingRoomClosetForm::prepareTools2() {
    _kit->beginStep(1);
    MiniGameKit::TargetList hooks;
    for (int i = 1; i <= PIECES; ++i)
        hooks.push_back(item(RoomLayout::numbered("Img_Cloth_%d", i)));
    openTray(_kit->layout().node("Panel_Cloth", _kit->toolsPanel()), hooks, false,
             [this] { _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools3(); }); });
}

void LivingRoomClosetForm::prepareTools3() {
    _kit->beginStep(2);
    MiniGameKit::TargetList slots;
    for (int i = 1; i <= PIECES; ++i)
        slots.push_back(item(RoomLayout::numbered("Img_Socks_%d", i)));
    openTray(_kit->layout().node("Panel_Sock", _kit->toolsPanel()), slots, true, [this] {
        // Both timers start together when the tray is finished; the second does not wait for the
        // drawer to close.
        _kit->after(DRAWER_CLOSE_DELAY, [this] { closeDrawer(); });
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools4(); });
    });
}

// `anyFreeSlot` selects the whole variant, not just the rule: true means sock names, any slot and
// a hint to the drawer; false means cloth names, own slots and a hint to the rail. With a null
// tray nothing is built and `done` is not called.
void LivingRoomClosetForm::openTray(Node* tray, MiniGameKit::TargetList slots, bool anyFreeSlot,
                                    std::function<void()> done) {
    if (!tray)
        return;
    const Vec2 station = _kit->markerPosition(3);
    // Starts the tray exactly one screen width right of its station at the same height, so it
    // travels level: with a width of 1280 and a station at (100, 200) it begins at (1380, 200).
    tray->setPosition(Vec2(Director::getInstance()->getWinSize().width + station.x, station.y));
    TraySlide::slideIn(
        tray, station,
        [this] {
            _kit->setCurrentWidget(nullptr);
            _kit->rearmHint();
        },
        TRAY_IN);
    SlotTray::Config config;
    config.tray = tray;
    config.partPattern = anyFreeSlot ? "Img_Socks_%d" : "Img_Cloth_%d";
    config.parts = PIECES;
    config.slots = std::move(slots);
    config.choice = anyFreeSlot ? SlotTray::SlotChoice::ANY_FREE_SLOT : SlotTray::SlotChoice::OWN_SLOT;
    config.slotTakesPicture = true;
    config.hintTo = _kit->layout().node(anyFreeSlot ? "Img_Drawer" : "Img_Hanger", _kit->itemPanel());
    // The tray is put away before the caller's `done` runs. Both callers go on through
    // _kit->after; calling the next step directly would replace _tray from inside its own
    // callback.
    config.done = [tray, done = std::move(done)] {
        leaveTray(tray);
        done();
    };
    _tray = std::make_unique<SlotTray>(*_kit, std::move(config));
    _tray->build();
}

// Actions are stopped first, since a slide still running would go on moving the tray after it was
// placed below the screen.
void LivingRoomClosetForm::leaveTray(Node* tray) {
    tray->stopAllActions();
    tray->setPosition(Vec2(0, -Director::getInstance()->getWinSize().height));
    tray->setVisible(false);
}

// The socks are separate nodes, so they are hidden along with the change of picture; otherwise
// they would still show on the closed drawer.
void LivingRoomClosetForm::closeDrawer() {
    for (int i = 1; i <= PIECES; ++i)
        if (ui::Widget* slot = item(RoomLayout::numbered("Img_Socks_%d", i)))
            slot->setVisible(false);
    if (_drawer)
        _drawer->loadTexture(CLOSED_DRAWER);
}

void LivingRoomClosetForm::prepareTools4() {
    fitPiece(3, "Img_Door_1", true, &LivingRoomClosetForm::prepareTools5);
}

void LivingRoomClosetForm::prepareTools5() {
    fitPiece(4, "Img_Door_2", true, &LivingRoomClosetForm::prepareTools6);
}

// Makes no beginStep call itself but passes 5 as the first step. Each door has its own
// "Img_Door_Dirty", so the search starts from the door and not from the panel.
void LivingRoomClosetForm::prepareTools6() {
    CleaningLayers::Config config;
    config.water = item("Panel_Water");
    config.bubbles = item("Panel_Bubble");
    for (const char* door : {"Img_Door_1", "Img_Door_2"})
        config.dirt.push_back(_kit->layout().widget("Img_Door_Dirty", item(door)));
    config.firstStep = 5;
    config.starOn = _kit->layout().node("Img_ClosetCenter", _kit->itemPanel());
    config.done = [this] { _kit->showGameResult(); };
    _cleaning = std::make_unique<CleaningLayers>(*_kit, std::move(config));
    _cleaning->start();
}

// Steps 0, 3 and 4 are the single pieces, 1 and 2 the trays, 5 to 7 the cleaning. The cleaning
// cases must match the `firstStep` given in prepareTools6.
void LivingRoomClosetForm::onScheduleGuide() {
    switch (_kit->stepIndex()) {
    case 0:
    case 3:
    case 4:
        _kit->toolHint();
        break;
    case 1:
    case 2:
        if (_tray)
            _tray->showHint();
        break;
    case 5:
    case 6:
    case 7:
        _kit->indicatorHint(_kit->stepTargets());
        break;
    default:
        break;
    }
}
