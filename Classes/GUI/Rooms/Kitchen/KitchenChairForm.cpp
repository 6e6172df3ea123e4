/*
 * Repairs the chair through two shared helpers, gestureStep for the saw and the hammer and
 * dropStep for the leg, the nail and the leg cover, while the painting step is set up on its own.
 * Each step starts the next from a callback, and the two gesture steps wait NEXT_STEP_DELAY first.
 * Each helper call replaces the object that the previous call left in _gesture or _drop. The kit
 * counts steps from 0, and onScheduleGuide relies on those indices.
 */
#include "GUI/Rooms/Kitchen/KitchenChairForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Common/GTools.h"
#include "GUI/Kit/RoomServices.h"
#include "Scene/Director.h"

#include <algorithm>

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_KITCHEN_CHAIR, KitchenChairForm)

namespace {
constexpr int SOUND_PAINT_TAKE = 15;
constexpr int SOUND_PAINT_DROP = 16;
constexpr float LEG_AWAY_TIME = 1.0f;
} // namespace

KitchenChairForm::KitchenChairForm() : Form(WINDOW_ID_KITCHEN_CHAIR) {}

KitchenChairForm::~KitchenChairForm() = default;

KitchenChairForm* KitchenChairForm::create() {
    return initOrRelease(new KitchenChairForm());
}

bool KitchenChairForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void KitchenChairForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    const RoomLayout& layout = _kit->layout();
    layout.setZOrder("Panel_Game", 1);
    // At 99 the tools draw over the game panel at 1, so a dragged part stays in front of the
    // chair; the markers go behind both at -1.
    layout.setZOrder("Panel_Tools", 99);
    if (Node* markers = layout.optional("Panel_Location"))
        markers->setLocalZOrder(-1);
    _panelGame = layout.node("Panel_Game");
    // These names are the drop targets of steps 4 and 2, so they start hidden and the chair looks
    // unrepaired.
    if (Node* chair = layout.node("Img_Chair"))
        for (const char* name : {"Img_Leg_Cover", "Img_Nail"})
            if (Node* part = layout.node(name, chair))
                part->setVisible(false);
    prepareTools1();
}

// Names such as "Img_Leg" and "Img_Nail" are used for both a chair part and a tray piece.
// Searching from the game panel here, and from the tools panel in toolImage, keeps the two apart.
ui::Widget* KitchenChairForm::gamePart(const std::string& name) const {
    return _kit->layout().widget(name, _panelGame);
}

ui::ImageView* KitchenChairForm::toolImage(const std::string& name) const {
    return _kit->layout().image(name, _kit->toolsPanel());
}

void KitchenChairForm::gestureStep(int step, const std::string& toolName, EGameItemType type, int itemId,
                                   ui::Widget* target, int hits, MiniGameKit::SlideIn timing,
                                   GestureChain::TargetHook hit, std::function<void()> finished) {
    _kit->beginStep(step);
    GestureChain::Config config;
    config.image = toolImage(toolName);
    config.type = type;
    config.itemId = itemId;
    config.hits = hits;
    config.slideIn = timing;
    config.hit = std::move(hit);
    // Kept in the member because prepareTools4 reads the tool back from it after this method
    // returns.
    _gesture = std::make_unique<GestureChain>(*_kit, std::move(config));
    _gesture->settleOn(target, [finished = std::move(finished)](ui::Widget*) { finished(); });
}

void KitchenChairForm::dropStep(int step, const std::string& partName, ui::Widget* target,
                                MiniGameKit::SlideIn timing, std::function<void()> next) {
    _kit->beginStep(step);
    DropStep::Config config;
    config.part = toolImage(partName);
    config.target = target;
    config.timing = timing;
    // Passed on without a delay; callers of dropStep add none either, unlike those of gestureStep.
    config.next = std::move(next);
    _drop = std::make_unique<DropStep>(*_kit, std::move(config));
    _drop->open();
}

void KitchenChairForm::prepareTools1() {
    ui::Widget* broken = _kit->layout().widget("Img_Leg_Broken");
    gestureStep(
        0, "Img_Saw", E_ITEM_SAW, SAW_ITEM, broken, SAW_HITS, {1.0f, 0.5f},
        [](ui::Widget*) { log("_currentWidget->setOnItemHitCallback==============="); },
        [this, broken] {
            // The null test covers only the slide; the next step is scheduled with or without the
            // broken leg.
            if (broken) {
                const float width = Director::getInstance()->getWinSize().width;
                broken->runAction(
                    Sequence::create({MoveBy::create(LEG_AWAY_TIME, Vec2(-width, 0)), Hide::create()}));
            }
            _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools2(); });
        });
}

void KitchenChairForm::prepareTools2() {
    dropStep(1, "Img_Leg", gamePart("Img_Leg"), {1.0f, 1.0f}, [this] { prepareTools3(); });
}

void KitchenChairForm::prepareTools3() {
    dropStep(2, "Img_Nail", gamePart("Img_Nail"), {0.5f, 1.0f}, [this] { prepareTools4(); });
}

void KitchenChairForm::prepareTools4() {
    // The nail of the chair, not the tool of the same name.
    gestureStep(3, "Img_Hammer", E_ITEM_HAMMER, HAMMER_ITEM, gamePart("Img_Nail"), HAMMER_HITS, {0.5f, 0.5f},
                &KitchenChairForm::showNailDepth,
                [this] { _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools5(); }); });
    // gestureStep has no parameter for the collision type, so it is set afterwards, once _gesture
    // holds the hammer's chain.
    if (_gesture && _gesture->tool())
        _gesture->tool()->_collisionType = 1;
}

void KitchenChairForm::showNailDepth(ui::Widget* nail) {
    auto* picture = dynamic_cast<ui::ImageView*>(nail);
    if (!picture)
        return;
    // The tag is read as the number of blows left: 3 gives picture 1, 2 gives 2, 1 gives 3 and 0
    // gives 4. The clamp keeps a stray tag from naming a picture outside 1 to 4.
    const int left = std::clamp(picture->getTag(), 0, HAMMER_HITS);
    picture->loadTexture(RoomLayout::numbered("imgs/kitchen/chair_fix/nail0%d.png", HAMMER_HITS - left + 1));
}

void KitchenChairForm::prepareTools5() {
    dropStep(4, "Img_ChairCover", gamePart("Img_Leg_Cover"), {0.5f, 1.0f}, [this] { prepareTools6(); });
}

void KitchenChairForm::prepareTools6() {
    _kit->beginStep(5);
    auto* cover = dynamic_cast<ui::ImageView*>(gamePart("Img_Leg_Cover"));
    // Painting needs the chair's own cover on show, and createUI had hidden it.
    if (cover)
        cover->setVisible(true);
    PaintStep::Config config;
    config.tray = _kit->layout().node("Img_PaintTools", _kit->toolsPanel());
    config.part = cover;
    config.picture = PAINT_PICTURE;
    config.threshold = PAINT_THRESHOLD;
    config.parameterKey = PAINT_PARAMETER;
    config.pickUpSound = SOUND_PAINT_TAKE;
    config.putDownSound = SOUND_PAINT_DROP;
    config.finished = [this] { _kit->showGameResult(); };
    _paint = std::make_unique<PaintStep>(*_kit, std::move(config));
    _paint->open();
}

// False until prepareTools6 has created _paint, so it can be called during the earlier steps.
bool KitchenChairForm::checkPaintColor() const {
    return _paint && _paint->checkPaintColor();
}

void KitchenChairForm::onScheduleGuide() {
    switch (_kit->stepIndex()) {
    case 4: {
        ItemWidget* cover = _kit->currentWidget();
        ui::Widget* place = gamePart("Img_Leg_Cover");
        if (!cover || !place)
            return;
        // Half the size is added to the place's world point: a place of 100 by 60 shifts the end
        // of the guide by (50, 30).
        const Size size = place->getContentSize();
        RoomServices::get().showSlideGuide(GTools::getInstance()->toWorldPoint(cover->_placeholder),
                                           GTools::getInstance()->toWorldPoint(place) +
                                               Vec2(size.width / 2, size.height / 2));
        break;
    }
    // An empty case keeps the painting step away from the default tool hint.
    case 5:
        break;
    default:
        _kit->toolHint();
        break;
    }
}
