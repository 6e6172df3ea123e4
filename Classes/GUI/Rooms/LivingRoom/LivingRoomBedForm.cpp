/*
 * Takes the player through the bed repair in steps 0 to 6, each one starting the next from its
 * completion callback. Saw and hammer are gesture chains, the stair and the nails go through the
 * shared dropPart, and a paint step closes the game. The hammer is built in prepareTools5 and used
 * again in prepareTools6, so those two must run in that order. The node names tie the steps
 * together: the places filled by dropPart are the ones the hammer later hits.
 */
#include "GUI/Rooms/LivingRoom/LivingRoomBedForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Scene/Director.h"

#include <algorithm>

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_LIVING_ROOM_BED, LivingRoomBedForm)

namespace {
constexpr int SOUND_PAINT_TAKEN = 15;
constexpr int SOUND_PAINT_LET_GO = 16;
constexpr float DROP_TO_NEXT_DELAY = 0.5f;
const MiniGameKit::SlideIn SAW_IN = {1.0f, 0.5f};
const MiniGameKit::SlideIn PART_IN = {1.0f, 1.0f};
const Color3B NEW_STAIR_TINT(50, 192, 236);
} // namespace

LivingRoomBedForm::LivingRoomBedForm() : Form(WINDOW_ID_LIVING_ROOM_BED) {}

LivingRoomBedForm::~LivingRoomBedForm() = default;

LivingRoomBedForm* LivingRoomBedForm::create() {
    return initOrRelease(new LivingRoomBedForm());
}

bool LivingRoomBedForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

// The kit comes first because the hint callback, the layout lookups and step 0 all use it.
// "Panel_Location" is fetched as optional, so a layout without it still works.
void LivingRoomBedForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    _kit->layout().setZOrder("Panel_Item", 1);
    _kit->layout().setZOrder("Panel_Tools", 99);
    if (Node* location = _kit->layout().optional("Panel_Location"))
        location->setLocalZOrder(-1);
    prepareTools1();
}

// Looks in the item panel only. That matters for the nails, whose tools have the same names in the
// tools panel.
ui::Widget* LivingRoomBedForm::item(const std::string& name) const {
    return _kit->layout().widget(name, _kit->itemPanel());
}

void LivingRoomBedForm::prepareTools1() {
    _kit->beginStep(0);
    GestureChain::Config config;
    config.image = _kit->layout().image("Img_Saw", _kit->toolsPanel());
    config.type = E_ITEM_SAW;
    config.itemId = SAW_ITEM;
    config.hits = SAW_HITS;
    config.slideIn = SAW_IN;
    config.hit = [](ui::Widget*) { log("_currentWidget->setOnItemHitCallback==============="); };
    _saw = std::make_unique<GestureChain>(*_kit, std::move(config));
    // Once the saw is done the cut stair moves left by a whole screen width in one second and is
    // then hidden, so it leaves the view from wherever it stood.
    _saw->settleOn(_kit->layout().widget("Img_Bed_Stairs_2"), [this](ui::Widget* stair) {
        const float width = Director::getInstance()->getWinSize().width;
        stair->runAction(Sequence::create({MoveBy::create(1.0f, Vec2(-width, 0)), Hide::create()}));
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools2(); });
    });
}

void LivingRoomBedForm::prepareTools2() {
    if (ui::Widget* place = item("Img_Bed_Stairs_2_1")) {
        // Cascading is switched off so that the tint colours only the place itself and not its
        // child nodes.
        place->setCascadeColorEnabled(false);
        place->setColor(NEW_STAIR_TINT);
    }
    dropPart(1, "Img_Bed_Stairs_2_1", &LivingRoomBedForm::prepareTools3);
}

void LivingRoomBedForm::prepareTools3() {
    dropPart(2, "Img_Nail_1", &LivingRoomBedForm::prepareTools4);
}

void LivingRoomBedForm::prepareTools4() {
    dropPart(3, "Img_Nail_2", &LivingRoomBedForm::prepareTools5);
}

// Opens one drop step and continues with the member function given in `next`. For a nail the same
// name is looked up twice: dropPart(2, "Img_Nail_1", ...) takes "Img_Nail_1" from the tools panel
// as the part and "Img_Nail_1" from the item panel as its place.
void LivingRoomBedForm::dropPart(int step, const std::string& name, void (LivingRoomBedForm::*next)()) {
    _kit->beginStep(step);
    // The new stair's tool is "Img_Stair"; each nail's tool has the name of its place.
    const std::string toolName = step == 1 ? "Img_Stair" : name;
    DropStep::Config config;
    config.part = _kit->layout().image(toolName, _kit->toolsPanel());
    config.target = item(name);
    hideWidgetItem(config.target);
    config.timing = PART_IN;
    config.nextDelay = DROP_TO_NEXT_DELAY;
    config.next = [this, next] { (this->*next)(); };
    _drop = std::make_unique<DropStep>(*_kit, std::move(config));
    _drop->open();
}

// One chain serves both nails: it is told to expect two targets of three hits each and gets only
// the first here. prepareTools6 hands it the second.
void LivingRoomBedForm::prepareTools5() {
    _kit->beginStep(4);
    GestureChain::Config config;
    config.image = _kit->layout().image("Img_Hammer", _kit->toolsPanel());
    config.type = E_ITEM_HAMMER;
    config.itemId = HAMMER_ITEM;
    config.targets = 2;
    config.hits = NAIL_HITS;
    config.slideIn = PART_IN;
    config.homeBetweenTargets = true;
    config.hit = &LivingRoomBedForm::showNailPicture;
    _hammer = std::make_unique<GestureChain>(*_kit, std::move(config));
    _hammer->settleOn(item("Img_Nail_1"), [this](ui::Widget*) {
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools6(); });
    });
}

void LivingRoomBedForm::prepareTools6() {
    _kit->beginStep(5);
    // Gives the existing hammer its second target instead of building a new chain, so _hammer must
    // still be the one from the step before.
    _hammer->settleOn(item("Img_Nail_2"), [this](ui::Widget*) {
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools7(); });
    });
}

// Picks the nail's picture from its tag, the hits still to come: 3 -> nail01, 2 -> nail02, 1 ->
// nail03, 0 -> nail04. The clamp keeps the number between 1 and 4 when the tag is outside 0 to 3.
// It is static because the chain takes it as a plain function.
void LivingRoomBedForm::showNailPicture(ui::Widget* nail) {
    if (auto* picture = dynamic_cast<ui::ImageView*>(nail)) {
        const int driven = NAIL_HITS - std::clamp(picture->getTag(), 0, NAIL_HITS);
        picture->loadTexture(RoomLayout::numbered("imgs/livingroom/bed/nail0%d.png", driven + 1));
    }
}

// The ladder in the item panel is both the thing painted and the source of the paint's size, so it
// is made visible before the step opens.
void LivingRoomBedForm::prepareTools7() {
    _kit->beginStep(6);
    PaintStep::Config config;
    config.tray = _kit->layout().node("Img_PaintTools", _kit->toolsPanel());
    config.part = _kit->layout().image("Img_Bed_Ladder", _kit->itemPanel());
    if (config.part)
        config.part->setVisible(true);
    config.picture = LADDER_PICTURE;
    config.sizeFromPart = true;
    config.threshold = PAINT_THRESHOLD;
    config.parameterKey = PAINT_PARAMETER;
    config.pickUpSound = SOUND_PAINT_TAKEN;
    config.putDownSound = SOUND_PAINT_LET_GO;
    config.finished = [this] { _kit->showGameResult(); };
    _paint = std::make_unique<PaintStep>(*_kit, std::move(config));
    _paint->open();
}

// False until prepareTools7 has created the paint step.
bool LivingRoomBedForm::checkPaintColor() const {
    return _paint && _paint->checkPaintColor();
}

// Covers the saw, the three drops and the first nail. Steps 5 and 6, the second nail and the
// painting, get no hint from here.
void LivingRoomBedForm::onScheduleGuide() {
    if (_kit->stepIndex() <= 4)
        _kit->toolHint();
}
