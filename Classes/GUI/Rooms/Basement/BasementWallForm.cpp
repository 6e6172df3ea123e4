/*
 * Repairs a wall in three steps on one MiniGameKit: two rubbing steps, then a tray of tiles. A
 * rubbing step fills the kit's step targets, gives each a tag of 10 as its work, and binds two
 * hooks to the tool, one for a single target and one for the finished step. The finishing hook
 * sends the tool off and opens the next step from its callback. The last step leaves the matching
 * of tiles and places to a SlotTray, whose `done` hook ends the game.
 */
#include "GUI/Rooms/Basement/BasementWallForm.h"

#include "GUI/Kit/RubReactions.h"
#include "GUI/Kit/TraySlide.h"
#include "GUI/Screens/WindowForms.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_BASEMENT_WALL, BasementWallForm)

namespace {
constexpr int DRILL_ITEM = 11;
constexpr int SHOVEL_ITEM = 16;
constexpr int RUBS_PER_TARGET = 10;
constexpr int TILES = 5;
} // namespace

BasementWallForm::BasementWallForm() : Form(WINDOW_ID_BASEMENT_WALL) {}

BasementWallForm::~BasementWallForm() = default;

BasementWallForm* BasementWallForm::create() {
    return initOrRelease(new BasementWallForm());
}

bool BasementWallForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void BasementWallForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    hideWidgetItem(_kit->itemPanel());
    prepareTools1();
}

// More than a lookup: it also shows the panel, so call it only when the step that uses the panel
// opens.
Node* BasementWallForm::itemSubPanel(const std::string& name) const {
    Node* panel = _kit->layout().node(name, _kit->itemPanel());
    if (panel)
        panel->setVisible(true);
    return panel;
}

ItemWidget* BasementWallForm::bringTool(const std::string& imageName, int itemId) {
    ItemWidget* tool =
        _kit->makeTool(_kit->layout().image(imageName, _kit->toolsPanel()), E_ITEM_NORMAL, itemId);
    _kit->setCurrentWidget(tool);
    return tool;
}

void BasementWallForm::prepareTools1() {
    _kit->beginStep(0);
    ItemWidget* drill = bringTool("Img_Electrodrill", DRILL_ITEM);
    Node* broken = itemSubPanel("Panel_Broken");
    // Takes whatever widgets the panel holds, so the number of tiles to drill comes from the
    // layout and not from TILES.
    if (broken)
        for (Node* child : broken->getChildren())
            if (auto* tile = dynamic_cast<ui::Widget*>(child)) {
                tile->setTag(RUBS_PER_TARGET);
                tile->setOpacity(255);
                _kit->stepTargets().push_back(tile);
            }
    _kit->bindWork(
        drill, [this](ui::Widget* tile) { RubReaction::fallAway(this, tile); },
        [this, drill, broken] {
            // The next step waits for this callback, while the emptied panel is hidden at once.
            _kit->endToolStep(drill, [this] { prepareTools2(); });
            if (broken)
                broken->setVisible(false);
        });
    _kit->slideIn(drill);
}

void BasementWallForm::prepareTools2() {
    _kit->beginStep(1);
    ItemWidget* shovel = bringTool("Img_CementShovel", SHOVEL_ITEM);
    if (shovel)
        shovel->_collisionType = 1;
    Node* cement = itemSubPanel("Panel_Cement");
    hideWidgetItem(cement);
    // A patch the layout lacks is left out of the targets, so the step does not wait for it.
    for (int i = 1; i <= TILES; ++i)
        if (ui::Widget* patch = _kit->layout().widget(RoomLayout::numbered("Img_Chips_%d", i), cement)) {
            patch->setTag(RUBS_PER_TARGET);
            _kit->stepTargets().push_back(patch);
        }
    _kit->bindWork(
        shovel, [](ui::Widget* patch) { RubReaction::fadeInOnce(patch); },
        [this, shovel, cement] {
            // The swap waits until the shovel is done: the single patches give way to one whole
            // picture, and only then does the tile step open.
            _kit->endToolStep(shovel, [this, cement] {
                hideWidgetItem(cement);
                if (Node* whole = _kit->layout().node("Img_Chips_0", cement))
                    whole->setVisible(true);
                prepareTools3();
            });
        });
    _kit->slideIn(shovel);
}

void BasementWallForm::prepareTools3() {
    _kit->beginStep(2);
    Node* tray = _kit->layout().node("Img_Puzzle_list", _kit->toolsPanel());
    // Five tiles lie in the tray and none of them is the current tool, so the current widget is
    // cleared once the tray has arrived, and the hint is armed again.
    TraySlide::slideIn(tray, _kit->markerPosition(3), [this] {
        _kit->setCurrentWidget(nullptr);
        _kit->rearmHint();
    });
    Node* chips = itemSubPanel("Panel_Chips");
    hideWidgetItem(chips);
    SlotTray::Config config;
    config.tray = tray;
    config.parts = TILES;
    for (int i = 1; i <= TILES; ++i)
        config.slots.push_back(_kit->layout().widget(RoomLayout::numbered("Img_Chips_%d", i), chips));
    config.done = [this, tray] {
        _kit->starAtCentre();
        TraySlide::slideOut(tray, [this] { _kit->showGameResult(); });
    };
    _tray = std::make_unique<SlotTray>(*_kit, std::move(config));
    _tray->build();
}

void BasementWallForm::onScheduleGuide() {
    // Steps 0 and 1 share one hint because both keep their work in the step targets. The tray is
    // checked since it is made only at the end of prepareTools3().
    if (_kit->stepIndex() < 2)
        _kit->indicatorHint(_kit->stepTargets());
    else if (_tray)
        _tray->showHint();
}
