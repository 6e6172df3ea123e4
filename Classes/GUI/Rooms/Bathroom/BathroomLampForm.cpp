/*
 * Puts a lamp repair on screen by configuring a shared LampRepair and passing each step on to it.
 * The form adds two things of its own through hooks: it changes the pictures of neighbouring lamp
 * parts when one is placed, and it shows the light when the switch is turned on. LampRepair owns
 * the kit, the layout and the lamp image that both hooks work with.
 */
#include "GUI/Rooms/Bathroom/BathroomLampForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Common/GTools.h"
#include "SDK/KivSDK.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_BATHROOM_LAMP, BathroomLampForm)

BathroomLampForm::BathroomLampForm() : Form(WINDOW_ID_BATHROOM_LAMP) {
    KivSDK::getInstance()->hideBannerAD();
}

BathroomLampForm::~BathroomLampForm() = default;

BathroomLampForm* BathroomLampForm::create() {
    return initOrRelease(new BathroomLampForm());
}

bool BathroomLampForm::init() {
    if (!Form::init())
        return false;
    createUI();
    // Repeated after createUI(), which also covers a banner that came up while the form was being
    // built.
    KivSDK::getInstance()->hideBannerAD();
    return true;
}

void BathroomLampForm::createUI() {
    LampRepair::Config config;
    config.layout = LAYOUT;
    config.lampName = "Img_Lamp";
    config.lampStep = LampRepair::LampStep::PART_TRAY;
    // Both hooks use _lamp, which is set only two lines further on, so they must not run before
    // LampRepair has been built.
    config.partPlaced = [this] { joinNeighbourParts(); };
    config.switchedOn = [this] { lightTheLamp(); };
    _lamp = std::make_unique<LampRepair>(this, std::move(config));
    prepareTools1();
}

// Looks at all pairs each time, so the order of placing does not matter. With parts 1 and 3 in
// place nothing changes; when part 2 arrives, parts 3 and 2 both get their joined pictures.
void BathroomLampForm::joinNeighbourParts() const {
    const RoomLayout& layout = _lamp->kit().layout();
    auto part = [&](int number) {
        return dynamic_cast<ui::ImageView*>(
            layout.optional(RoomLayout::numbered("Img_Part_%d", number), _lamp->lamp()));
    };
    // A part that is missing or is no image counts as not shown, so the pictures below are loaded
    // only on parts that exist.
    auto shown = [&](int number) { return part(number) && part(number)->isVisible(); };
    if (shown(3) && shown(2))
        part(3)->loadTexture(LampRepair::picture("zujian_02_final.png"));
    if (shown(2) && shown(1))
        part(2)->loadTexture(LampRepair::picture("zujian_03_final.png"));
}

void BathroomLampForm::lightTheLamp() const {
    ui::ImageView* lamp = _lamp->lamp();
    if (!lamp)
        return;
    _lamp->kit().starAt(GTools::getInstance()->toWorldPoint(lamp));
    if (Node* light = _lamp->kit().layout().node("Img_WireBox_LightCover", lamp))
        light->setVisible(true);
}

// The only step that createUI() opens itself; this method and the other prepareTools methods keep
// no state and just name a LampRepair step.
void BathroomLampForm::prepareTools1() {
    _lamp->unscrewFirst();
}

void BathroomLampForm::prepareTools2() {
    _lamp->unscrewSecond();
}

void BathroomLampForm::prepareTools3() {
    _lamp->pullFirstBlock();
}

void BathroomLampForm::prepareTools4() {
    _lamp->pullSecondBlock();
}

void BathroomLampForm::prepareTools5() {
    _lamp->lampStep();
}

void BathroomLampForm::prepareTools6() {
    _lamp->fitNewWire();
}

void BathroomLampForm::prepareTools7() {
    _lamp->linkWires();
}

void BathroomLampForm::finishUsingTools7() {
    _lamp->wiresLinked();
}

void BathroomLampForm::prepareTools8() {
    _lamp->fitNewCover();
}

void BathroomLampForm::prepareTools9() {
    _lamp->waitForSwitch();
}

// The choice of hint is left to LampRepair, which knows the step being played.
void BathroomLampForm::onScheduleGuide() {
    _lamp->showHint();
}
