/*
 * Furnishes the closet with a chain of slot trays and then cleans it. Step indices 0 to 3 each put
 * a new SlotTray into _tray, whose done callback starts the next step after NEXT_STEP_DELAY; from
 * index 4 on CleaningLayers takes over and ends in the game result. Jars and cups share fillShelf.
 * The doors come in one at a time, and _doorIndex tells the slide animation and the hint which one
 * is due.
 */
#include "GUI/Rooms/Kitchen/KitchenClosetForm.h"
#include "GUI/Screens/WindowForms.h"

#include "GUI/Kit/TraySlide.h"

#include <cmath>

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_KITCHEN_CLOSET, KitchenClosetForm)

namespace {
constexpr int SOUND_BOARD = 507;
constexpr int SOUND_JAR = 508;
constexpr int SOUND_CUP = 509;
constexpr int SHELVES = 4;
constexpr int PIECES = 4;
// Each shelf offers six places for four pieces, so the player has a choice even for the last one.
constexpr int SHELF_PLACES = 6;
constexpr int BOARD_TOUCH_Z = 10;
constexpr float PIECE_TOUCH_SCALE = 0.6f;
constexpr float TRAY_RISE = 1.0f;
} // namespace

KitchenClosetForm::KitchenClosetForm() : Form(WINDOW_ID_KITCHEN_CLOSET) {}

KitchenClosetForm::~KitchenClosetForm() = default;

KitchenClosetForm* KitchenClosetForm::create() {
    return initOrRelease(new KitchenClosetForm());
}

bool KitchenClosetForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void KitchenClosetForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    _kit->layout().setZOrder("Img_Closet", 1);
    _kit->layout().setZOrder("Panel_Tools", 99);
    _closet = _kit->layout().node("Img_Closet");
    // fillShelf and prepareTools4 show the cup and door panels again; the water and bubble panels
    // are handed to CleaningLayers.
    for (const char* name : {"Panel_Door", "Panel_Cups", "Panel_Water", "Panel_Bubble"})
        if (Node* part = closetPart(name))
            part->setVisible(false);
    prepareTools1();
}

// Gives null when the closet itself was not found, so callers test the result before changing the
// part.
Node* KitchenClosetForm::closetPart(const std::string& name) const {
    return _closet ? _kit->layout().node(name, _closet) : nullptr;
}

void KitchenClosetForm::prepareTools1() {
    _kit->beginStep(0);
    Node* shelves = closetPart("Panel_Board");
    if (shelves) {
        shelves->setVisible(true);
        hideWidgetItem(shelves);
    }
    SlotTray::Config config;
    config.tray = _kit->toolsPanel();
    config.partPattern = "Img_Tools_Closet_%d";
    config.parts = SHELVES;
    for (int i = 1; i <= SHELVES; ++i)
        config.slots.push_back(_kit->layout().widget(RoomLayout::numbered("Img_Closet_%d", i), shelves));
    config.slotTags = SlotTray::SlotTags::FROM_LAYOUT;
    config.placedSound = SOUND_BOARD;
    config.done = [this] { _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools2(); }); };
    _tray = std::make_unique<SlotTray>(*_kit, std::move(config));
    // The loop below changes the boards through stepTools, so the tray has to be built before it.
    _tray->build();
    // Boards 1 and 3 lie over boards 2 and 4.
    for (std::size_t i = 0; i < _kit->stepTools().size(); ++i) {
        ItemWidget* board = _kit->stepTools()[i];
        // 10 is above both resting orders, 2 and 1, so a board being moved is not covered by
        // another. Index 0 is board 1, which is why even indices get the higher order.
        board->_touchZOrder = BOARD_TOUCH_Z;
        board->setDefaultZOrder(i % 2 == 0 ? 2 : 1);
    }
    _kit->rearmHint();
}

void KitchenClosetForm::prepareTools2() {
    fillShelf(1, "Panel_Spices", "Img_Spice_%d", 1, SOUND_JAR, 1.0f, [this] { prepareTools3(); });
}

void KitchenClosetForm::prepareTools3() {
    // Cup places are numbered from 11, so this step uses 11 to 16 and the jars' step 1 to 6,
    // though both look in the same panel.
    fillShelf(2, "Panel_Cups", "Img_Cups_%d", 11, SOUND_CUP, 0.5f, [this] { prepareTools4(); });
}

void KitchenClosetForm::fillShelf(int step, const std::string& trayName, const std::string& partPattern,
                                  int firstSlot, int sound, float trayExit, std::function<void()> next) {
    _kit->beginStep(step);
    Node* places = closetPart("Panel_Cups");
    if (places) {
        places->setVisible(true);
        hideWidgetItem(places);
    }
    Node* tray = _kit->layout().node(trayName, _kit->toolsPanel());
    // The tray rises by twice its distance from y = 0: one resting at -120 moves up 240 to 120,
    // the same distance above the line as it was below.
    if (tray)
        TraySlide::slideIn(tray, tray->getPosition() + Vec2(0, 2 * std::fabs(tray->getPositionY())), nullptr,
                           {0, TRAY_RISE, 0});
    SlotTray::Config config;
    config.tray = tray;
    config.partPattern = partPattern;
    config.parts = PIECES;
    for (int i = firstSlot; i < firstSlot + SHELF_PLACES; ++i)
        config.slots.push_back(_kit->layout().widget(RoomLayout::numbered("Img_Cups_%d", i), places));
    config.choice = SlotTray::SlotChoice::ANY_FREE_SLOT;
    // With any free slot allowed, a slot cannot know beforehand which piece it will show, so it
    // takes the picture of the one that lands.
    config.slotTakesPicture = true;
    config.placedSound = sound;
    config.touchScale = PIECE_TOUCH_SCALE;
    // No piece has a fixed place, so the hint points at the whole shelf board.
    config.hintTo = closetPart(step == 1 ? "Panel_Cup_Board_1" : "Panel_Cup_Board_2");
    // Tray, exit time and next step are captured by value because this runs after fillShelf has
    // returned.
    config.done = [this, tray, trayExit, next = std::move(next)] {
        TraySlide::slideOut(tray, nullptr, {0, trayExit, 0});
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, next);
    };
    _tray = std::make_unique<SlotTray>(*_kit, std::move(config));
    _tray->build();
    _kit->rearmHint();
}

void KitchenClosetForm::prepareTools4() {
    _kit->beginStep(3);
    Node* doors = closetPart("Panel_Door");
    if (doors) {
        doors->setVisible(true);
        hideWidgetItem(doors);
    }
    // Reset before the first showStep4Animation, which uses it to choose the door.
    _doorIndex = 0;
    SlotTray::Config config;
    config.tray = _kit->toolsPanel();
    config.partPattern = "Img_Tools_Door%d";
    config.parts = DOORS;
    for (int i = 1; i <= DOORS; ++i)
        config.slots.push_back(_kit->layout().widget(RoomLayout::numbered("Img_Door_%d", i), doors));
    config.slotTags = SlotTray::SlotTags::FROM_LAYOUT;
    config.placedSound = SOUND_BOARD;
    // After the first door the index becomes 1 and the second slides in; after the fourth it
    // reaches 4 and nothing more is brought.
    config.placed = [this](ItemWidget*, ui::Widget*) {
        if (++_doorIndex < DOORS)
            showStep4Animation();
    };
    config.done = [this] { _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools5(); }); };
    _tray = std::make_unique<SlotTray>(*_kit, std::move(config));
    _tray->build();
    showStep4Animation();
    _kit->rearmHint();
}

void KitchenClosetForm::showStep4Animation() {
    const std::vector<ItemWidget*>& panels = _kit->stepTools();
    // Guards against a tray with fewer doors than DOORS, where the index could run past the list.
    if (_doorIndex >= static_cast<int>(panels.size()))
        return;
    ItemWidget* panel = panels[static_cast<std::size_t>(_doorIndex)];
    // All doors wait at the same marker, which works because only one is brought in at a time.
    panel->setDefaultPosition(_kit->markerPosition(1));
    _kit->slideIn(panel);
}

void KitchenClosetForm::prepareTools5() {
    CleaningLayers::Config config;
    config.water = closetPart("Panel_Water");
    config.bubbles = closetPart("Panel_Bubble");
    if (Node* doors = closetPart("Panel_Door"))
        for (Node* door : doors->getChildren()) {
            door->setOpacity(255);
            config.dirt.push_back(_kit->layout().widget("Img_Door_Dirty", door));
        }
    config.dirtWork = DOOR_DIRT_WORK;
    config.dirtLook = CleaningLayers::DirtLook::FADES_WHEN_DONE;
    // CleaningLayers counts on from this index, which is why onScheduleGuide treats everything
    // from 4 up as cleaning.
    config.firstStep = 4;
    config.hintAtOnce = true;
    config.done = [this] { _kit->showGameResult(); };
    _cleaning = std::make_unique<CleaningLayers>(*_kit, std::move(config));
    _cleaning->start();
}

void KitchenClosetForm::onScheduleGuide() {
    const int step = _kit->stepIndex();
    // This test must come before the one for _tray, which still holds the door tray while the
    // cleaning runs.
    if (step >= 4) {
        _kit->indicatorHint(_kit->stepTargets());
        return;
    }
    if (!_tray)
        return;
    // Only the door now due has slid in, so the hint is made for that one and not left to the
    // tray.
    if (step == 3) {
        const std::vector<ItemWidget*>& panels = _kit->stepTools();
        if (_doorIndex < static_cast<int>(panels.size())) {
            ItemWidget* panel = panels[static_cast<std::size_t>(_doorIndex)];
            _kit->slideHint(panel->_placeholder, panel->getTargetWidget());
        }
        return;
    }
    _tray->showHint();
}
