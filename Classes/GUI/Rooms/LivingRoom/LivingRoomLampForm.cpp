/*
 * Runs the living room's lamp repair by forwarding to one LampRepair object. createUI describes
 * the repair in a Config, hands it over and starts the first step. The later prepareTools methods,
 * finishUsingTools7 and the hint pass straight through to _lamp, which is set only in createUI, so
 * they need an init that got that far.
 */
#include "GUI/Rooms/LivingRoom/LivingRoomLampForm.h"
#include "GUI/Screens/WindowForms.h"

#include "SDK/KivSDK.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_LIVING_ROOM_LAMP, LivingRoomLampForm)

namespace {
constexpr const char* SHADOW_MASK = "Panel_ShaddowMask";
constexpr int SHADOW_MASK_Z = 100;
} // namespace

LivingRoomLampForm::LivingRoomLampForm() : Form(WINDOW_ID_LIVING_ROOM_LAMP) {
    KivSDK::getInstance()->hideBannerAD();
}

LivingRoomLampForm::~LivingRoomLampForm() = default;

LivingRoomLampForm* LivingRoomLampForm::create() {
    return initOrRelease(new LivingRoomLampForm());
}

bool LivingRoomLampForm::init() {
    if (!Form::init())
        return false;
    createUI();
    KivSDK::getInstance()->hideBannerAD();
    return true;
}

void LivingRoomLampForm::createUI() {
    LampRepair::Config config;
    config.layout = LAYOUT;
    config.lampName = "Img_Fan";
    config.zOrders = {{SHADOW_MASK, SHADOW_MASK_Z}};
    config.lampStep = LampRepair::LampStep::SHADE_CHOICE;
    // The box shows its new wire once the board has closed.
    config.wireShownAtOnce = false;
    // lightTheRoom reads _lamp, which is assigned after the LampRepair constructor returns, so
    // this callback must not run during construction.
    config.switchedOn = [this] { lightTheRoom(); };
    _lamp = std::make_unique<LampRepair>(this, std::move(config));
    // Starts the repair through _lamp, so it has to follow the assignment.
    prepareTools1();
}

void LivingRoomLampForm::lightTheRoom() const {
    // Hiding the mask takes the darkness off the room; a layout without the mask leaves nothing to
    // do.
    if (Node* mask = _lamp->kit().layout().node(SHADOW_MASK))
        mask->setVisible(false);
}

void LivingRoomLampForm::prepareTools1() {
    _lamp->unscrewFirst();
}

void LivingRoomLampForm::prepareTools2() {
    _lamp->unscrewSecond();
}

void LivingRoomLampForm::prepareTools3() {
    _lamp->pullFirstBlock();
}

void LivingRoomLampForm::prepareTools4() {
    _lamp->pullSecondBlock();
}

void LivingRoomLampForm::prepareTools5() {
    _lamp->lampStep();
}

void LivingRoomLampForm::prepareTools6() {
    _lamp->fitNewWire();
}

void LivingRoomLampForm::prepareTools7() {
    _lamp->linkWires();
}

void LivingRoomLampForm::finishUsingTools7() {
    _lamp->wiresLinked();
}

void LivingRoomLampForm::prepareTools8() {
    _lamp->fitNewCover();
}

void LivingRoomLampForm::prepareTools9() {
    _lamp->waitForSwitch();
}

void LivingRoomLampForm::onScheduleGuide() {
    _lamp->showHint();
}
