/*
 * Links five steps by callbacks, from prepareTools1 to the result. Nail, mirror and cover go
 * through dropStep, the hammer through a GestureChain, and the glue is bound directly on the kit.
 * _drop holds just the current part; as a hammer or glue step lies between two drops, it is not
 * replaced from inside its own callback.
 */
#include "GUI/Rooms/Toilet/ToiletMirrorForm.h"
#include "GUI/Screens/WindowForms.h"

#include "GUI/Kit/RubReactions.h"
#include "SDK/KivSDK.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_TOILET_MIRROR, ToiletMirrorForm)

namespace {
constexpr MiniGameKit::SlideIn QUICK_SLIDE{1.0f, 0.5f};
// Differs from the quick slide only in the second value, 1.0 against 0.5.
constexpr MiniGameKit::SlideIn SLOW_SLIDE{1.0f, 1.0f};
} // namespace

ToiletMirrorForm::ToiletMirrorForm() : Form(WINDOW_ID_TOILET_MIRROR) {
    KivSDK::getInstance()->hideBannerAD();
}

ToiletMirrorForm::~ToiletMirrorForm() = default;

ToiletMirrorForm* ToiletMirrorForm::create() {
    return initOrRelease(new ToiletMirrorForm());
}

bool ToiletMirrorForm::init() {
    if (!Form::init())
        return false;
    createUI();
    KivSDK::getInstance()->hideBannerAD();
    return true;
}

void ToiletMirrorForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    _imgMirror = _kit->layout().image("Img_Mirror", _kit->itemPanel());
    // Must run before prepareTools1, which makes the nail hole visible; in the other order the
    // hole could be hidden again.
    hideWidgetItem(_kit->itemPanel());
    prepareTools1();
}

void ToiletMirrorForm::dropStep(int step, const std::string& partName, const std::string& targetName,
                                MiniGameKit::SlideIn timing, std::function<void()> next) {
    _kit->beginStep(step);
    DropStep::Config config;
    config.part = _kit->layout().image(partName, _kit->toolsPanel());
    config.target = _kit->layout().widget(targetName, _kit->itemPanel());
    config.timing = timing;
    config.next = std::move(next);
    _drop = std::make_unique<DropStep>(*_kit, std::move(config));
    _drop->open();
    // Its point, not its box, must reach the spot: the mirror's parts lie close together.
    if (_drop->part())
        _drop->part()->_collisionType = 1;
}

void ToiletMirrorForm::prepareTools1() {
    if (Node* hole = _kit->layout().node("Img_Nail_Hole", _kit->itemPanel()))
        hole->setVisible(true);
    // Both names are the same, but the part is looked up in the tools panel and the target in the
    // item panel.
    dropStep(0, "Img_Nail", "Img_Nail", QUICK_SLIDE, [this] { prepareTools2(); });
}

void ToiletMirrorForm::prepareTools2() {
    _kit->beginStep(1);
    GestureChain::Config config;
    config.image = _kit->layout().image("Img_Hammer", _kit->toolsPanel());
    config.type = E_ITEM_HAMMER;
    config.itemId = HAMMER_ITEM;
    config.hits = NAIL_HITS;
    config.slideIn = SLOW_SLIDE;
    // The nail's tag picks the picture: 1 gives the half-driven nail, another value such as 0 the
    // driven one. A nail that is not an image keeps its look.
    config.hit = [](ui::Widget* nail) {
        if (auto* picture = dynamic_cast<ui::ImageView*>(nail))
            picture->loadTexture(nail->getTag() == 1 ? NAIL_HALF_IN : NAIL_IN);
    };
    _hammer = std::make_unique<GestureChain>(*_kit, std::move(config));
    _hammer->settleOn(_kit->layout().widget("Img_Nail", _kit->itemPanel()), [this](ui::Widget* nail) {
        _hammer->tool()->_placeholder->setVisible(false);
        nail->setVisible(true);
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools3(); });
    });
}

// The mirror's own children are hidden before it is hung, so that its strips do not appear with it
// and are left for the glue. Part and target have different names here: Img_MirrorBg is dragged,
// Img_Mirror receives it.
void ToiletMirrorForm::prepareTools3() {
    if (_imgMirror)
        hideWidgetItem(_imgMirror);
    dropStep(2, "Img_MirrorBg", "Img_Mirror", SLOW_SLIDE, [this] { prepareTools4(); });
}

void ToiletMirrorForm::prepareTools4() {
    _kit->beginStep(3);
    ItemWidget* glue =
        _kit->makeTool(_kit->layout().image("Img_GlueWater", _kit->toolsPanel()), E_ITEM_GLUE, GLUE_ITEM);
    _kit->setCurrentWidget(glue);
    if (!glue || !_imgMirror)
        return;
    // The same 255 sets the work for a strip and scales its opacity, so the two must stay equal
    // for a strip to be full when its work is done. onScheduleGuide points at these targets too.
    _kit->stepTargets() = RubReaction::unseenTargets(_imgMirror, GLUE_WORK);
    _kit->bindWork(
        glue, [](ui::Widget* strip) { RubReaction::opacityGrowsWithWork(strip, GLUE_WORK); },
        [this, glue] {
            _kit->endToolStep(
                glue, [this] { prepareTools5(); }, _imgMirror);
        },
        true);
    _kit->slideIn(glue, SLOW_SLIDE);
}

void ToiletMirrorForm::prepareTools5() {
    dropStep(4, "Img_Mirror_Cover", "Img_Mirror_Cover", QUICK_SLIDE, [this] { showGameResult(); });
}

void ToiletMirrorForm::onScheduleGuide() {
    // Only the glue step fills stepTargets here, so it alone hints at the places to rub; the
    // others hint at the tool.
    if (_kit->stepIndex() == 3)
        _kit->indicatorHint(_kit->stepTargets());
    else
        _kit->toolHint();
}

void ToiletMirrorForm::showGameResult() {
    _kit->showGameResultWithoutPopup();
}
