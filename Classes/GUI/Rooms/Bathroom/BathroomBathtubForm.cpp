/*
 * Repairs a bathtub in three steps: chips are drilled off, tiles are set from a tray, and the tub
 * is painted. The tub's image is looked up once and kept, and the later lookups of chips, slots
 * and paint start from it. MiniGameKit carries the current step and its targets, while SlotTray
 * and PaintStep run the last two steps and report back through `done` and `finished`. Each step is
 * opened by the one before it.
 */
#include "GUI/Rooms/Bathroom/BathroomBathtubForm.h"
#include "GUI/Screens/WindowForms.h"

#include "GUI/Kit/RubReactions.h"
#include "GUI/Kit/TraySlide.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_BATHROOM_BATHTUB, BathroomBathtubForm)

BathroomBathtubForm::BathroomBathtubForm() : Form(WINDOW_ID_BATHROOM_BATHTUB) {}

BathroomBathtubForm::~BathroomBathtubForm() = default;

BathroomBathtubForm* BathroomBathtubForm::create() {
    return initOrRelease(new BathroomBathtubForm());
}

bool BathroomBathtubForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void BathroomBathtubForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    hideWidgetItem(_kit->markerPanel());
    // May be null; the steps test it before they search inside it.
    _bathtub = _kit->layout().image("Img_Bathtub", _kit->itemPanel());
    prepareTools1();
}

void BathroomBathtubForm::prepareTools1() {
    _kit->beginStep(0);
    ItemWidget* drill = _kit->makeTool(_kit->layout().image("Img_Electrodrill", _kit->toolsPanel()),
                                       E_ITEM_NORMAL, DRILL_ITEM);
    _kit->setCurrentWidget(drill);
    Node* chips = _bathtub ? _kit->layout().node("Panel_Chips", _bathtub) : nullptr;
    if (chips) {
        chips->setVisible(true);
        for (Node* child : chips->getChildren())
            if (auto* chip = dynamic_cast<ui::Widget*>(child)) {
                // The tag is the work left on a chip, and every widget child of the panel becomes
                // a target, however many the layout holds.
                chip->setTag(DRILL_WORK);
                chip->setOpacity(255);
                _kit->stepTargets().push_back(chip);
            }
    }
    _kit->bindWork(
        drill, [this](ui::Widget* chip) { RubReaction::fallAway(this, chip); },
        [this, drill, chips] {
            _kit->endToolStep(
                drill, [this] { prepareTools2(); }, _bathtub);
            // Hidden when the last chip is done, before prepareTools2() shows the slots in the
            // same tub.
            if (chips)
                chips->setVisible(false);
        });
    _kit->slideIn(drill);
}

void BathroomBathtubForm::prepareTools2() {
    _kit->beginStep(1);
    Node* slots = _bathtub ? _kit->layout().node("Panel_Chips_Puzzle", _bathtub) : nullptr;
    if (slots) {
        slots->setVisible(true);
        hideWidgetItem(slots);
    }
    Node* tray = _kit->layout().node("Img_Puzzle_list", _kit->toolsPanel());
    // The tray replaces the drill as the thing to use, so no current widget is kept, and the hint
    // is armed again once the tray is in place.
    TraySlide::slideIn(tray, _kit->markerPosition(3), [this] {
        _kit->setCurrentWidget(nullptr);
        _kit->rearmHint();
    });
    SlotTray::Config config;
    config.tray = tray;
    config.parts = TILES;
    for (int i = 1; i <= TILES; ++i)
        config.slots.push_back(_kit->layout().widget(RoomLayout::numbered("Img_Chips_%d", i), slots));
    config.done = [this, tray, slots] {
        _kit->starAtCentre();
        // The single tiles give way to one picture of the tub, the same Img_Bathtub_Paint that the
        // next step paints.
        if (slots)
            slots->setVisible(false);
        if (Node* paint = _kit->layout().node("Img_Bathtub_Paint", _bathtub))
            paint->setVisible(true);
        TraySlide::slideOut(tray, nullptr, {0.5f, 1.0f, 25});
        // The step change is timed apart from the tray's slide, which has no callback here.
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools3(); });
    };
    _tiles = std::make_unique<SlotTray>(*_kit, std::move(config));
    _tiles->build();
}

void BathroomBathtubForm::prepareTools3() {
    _kit->beginStep(2);
    PaintStep::Config config;
    config.tray = _kit->layout().node("Img_PaintTools", _kit->toolsPanel());
    config.part = _bathtub ? _kit->layout().image("Img_Bathtub_Paint", _bathtub) : nullptr;
    config.threshold = PAINT_THRESHOLD;
    // Must stay the same text as BathroomForm::BATHTUB_PARAMETER, because the hub reads the colour
    // under that key to choose the tub's skin.
    config.parameterKey = PAINT_PARAMETER;
    config.finished = [this] { _kit->showGameResult(); };
    _paint = std::make_unique<PaintStep>(*_kit, std::move(config));
    _paint->open();
}

// Gives false until prepareTools3() has made the paint step.
bool BathroomBathtubForm::checkPaintColor() const {
    return _paint && _paint->checkPaintColor();
}

void BathroomBathtubForm::onScheduleGuide() {
    switch (_kit->stepIndex()) {
    case 0:
        _kit->indicatorHint(_kit->stepTargets());
        break;
    case 1:
        if (_tiles)
            _tiles->showHint();
        break;
    // The painting step gets no hint from here.
    default:
        break;
    }
}
