#include "GUI/Rooms/Bathroom/BathroomLampForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Common/GTools.h"
#include "Common/KivUtils.h"
#include "GUI/Kit/TraySlide.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"

#include <algorithm>
#include <vector>

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_BATHROOM_LAMP, BathroomLampForm)

namespace {
constexpr const char* PICTURES = "imgs/bathroom/lamp/";
constexpr int SOUND_SWITCH = 501;
constexpr int PARTS = 4;
constexpr int WIRES = 4;
constexpr float TOOL_TOUCH_SCALE = 1.5f;
constexpr float SCREWS_BACK_DELAY = 0.5f;

std::string picture(const std::string& file) {
    return std::string(PICTURES) + file;
}
} // namespace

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
    KivSDK::getInstance()->hideBannerAD();
    return true;
}

void BathroomLampForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    _kit->layout().setZOrder("Panel_Puzzle", 90);
    _kit->layout().setZOrder("Panel_Tools", 99);
    _imgLamp = _kit->layout().image("Img_Lamp", _kit->itemPanel());
    _imgWireBox = _kit->layout().image("Img_WireBox", _kit->itemPanel());
    _wireBoxCover = _imgWireBox ? _kit->layout().image("Img_WireBox_Cover", _imgWireBox) : nullptr;
    if (Node* puzzle = _kit->layout().node("Panel_Puzzle"))
        puzzle->setVisible(false);
    hideWidgetItem(_imgLamp);
    prepareTools1();
}

ui::Widget* BathroomLampForm::wireBoxPart(const std::string& name) const {
    return _imgWireBox ? _kit->layout().widget(name, _imgWireBox) : nullptr;
}

std::unique_ptr<GestureChain> BathroomLampForm::gestureTool(const std::string& imageName, int itemId,
                                                            int hits, GestureChain::TargetHook hit) {
    GestureChain::Config config;
    config.image = _kit->layout().image(imageName, _kit->toolsPanel());
    config.itemId = itemId;
    config.targets = 2;
    config.hits = hits;
    config.touchScale = TOOL_TOUCH_SCALE;
    config.hit = std::move(hit);
    return std::make_unique<GestureChain>(*_kit, std::move(config));
}

void BathroomLampForm::setWireBoxPicture(int state) const {
    if (_imgWireBox)
        _imgWireBox->loadTexture(picture(RoomLayout::numbered("lamp_wire_box_%d.png", state)));
}

void BathroomLampForm::showScrewPicture(ui::Widget* screw) {
    auto* image = dynamic_cast<ui::ImageView*>(screw);
    if (!image)
        return;
    const int left = std::clamp(image->getTag(), 0, SCREW_HITS);
    image->loadTexture(picture(RoomLayout::numbered("lamp_screw_%d.png", left + 1)));
}

void BathroomLampForm::prepareTools1() {
    _kit->beginStep(0);
    _screwdriver = gestureTool("Img_Screwdriver", SCREWDRIVER_ITEM, SCREW_HITS, &showScrewPicture);
    _screwdriver->settleOn(wireBoxPart("Img_WireBox_Screw_1"), [this](ui::Widget* screw) {
        screw->setVisible(false);
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools2(); });
    });
}

void BathroomLampForm::prepareTools2() {
    _kit->beginStep(1);
    _screwdriver->settleOn(wireBoxPart("Img_WireBox_Screw_2"), [this](ui::Widget* screw) {
        screw->setVisible(false);
        if (_wireBoxCover) {
            const std::string home = kiv::KivUtils::pointToString(_wireBoxCover->getPosition());
            _wireBoxCover->setTagData(home);
            log("cover->setTagData=%s", home.c_str());
            const float width = Director::getInstance()->getWinSize().width;
            _wireBoxCover->runAction(MoveBy::create(0.5f, Vec2(-width, 0)));
        }
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools3(); });
    });
}

void BathroomLampForm::prepareTools3() {
    _kit->beginStep(2);
    _pliers = gestureTool("Img_Pliers", PLIERS_ITEM, 1, nullptr);
    _pliers->settleOn(wireBoxPart("Panel_Block_1"), [this](ui::Widget*) {
        setWireBoxPicture(2);
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools4(); });
    });
}

void BathroomLampForm::prepareTools4() {
    _kit->beginStep(3);
    _pliers->settleOn(wireBoxPart("Panel_Block_2"), [this](ui::Widget*) {
        setWireBoxPicture(1);
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools5(); });
    });
}

void BathroomLampForm::prepareTools5() {
    _kit->beginStep(4);
    Node* tray = _kit->layout().node("Img_Tools_Bg", _kit->toolsPanel());
    TraySlide::slideIn(tray, _kit->markerPosition(3), [this] {
        _kit->setCurrentWidget(nullptr);
        _kit->rearmHint();
    });
    SlotTray::Config config;
    config.tray = tray;
    config.partPattern = "Img_Tools%d";
    config.parts = PARTS;
    for (int i = 1; i <= PARTS; ++i)
        if (ui::Widget* slot = _kit->layout().widget(RoomLayout::numbered("Img_Part_%d", i), _imgLamp)) {
            slot->setVisible(false);
            config.slots.push_back(slot);
        }
    config.placed = [this](ItemWidget*, ui::Widget*) { onPartPlaced(); };
    config.done = [this, tray] { TraySlide::slideOut(tray, [this] { prepareTools6(); }, {0.5f, 1.0f, 25}); };
    // The fourth part waits until the first three are in.
    config.heldBack = {{PARTS, {1, 2, 3}}};
    _parts = std::make_unique<SlotTray>(*_kit, std::move(config));
    _parts->build();
}

void BathroomLampForm::onPartPlaced() {
    auto shown = [this](int part) {
        Node* slot = _kit->layout().optional(RoomLayout::numbered("Img_Part_%d", part), _imgLamp);
        return slot && slot->isVisible();
    };
    auto join = [this](int part, const std::string& file) {
        if (auto* slot = _kit->layout().image(RoomLayout::numbered("Img_Part_%d", part), _imgLamp))
            slot->loadTexture(picture(file));
    };
    if (shown(3) && shown(2))
        join(3, "zujian_02_final.png");
    if (shown(2) && shown(1))
        join(2, "zujian_03_final.png");
}

void BathroomLampForm::prepareTools6() {
    _kit->beginStep(5);
    DropStep::Config config;
    config.part = _kit->layout().image("Img_Wire", _kit->toolsPanel());
    config.target = _imgWireBox;
    config.touchScale = TOOL_TOUCH_SCALE;
    config.hintAtOnce = true;
    config.placed = [this](ItemWidget*) { setWireBoxPicture(3); };
    config.next = [this] { prepareTools7(); };
    _drop = std::make_unique<DropStep>(*_kit, std::move(config));
    _drop->open();
}

void BathroomLampForm::prepareTools7() {
    _kit->beginStep(6);
    LinkPuzzle::Config config;
    config.itemPattern = "Img_Wire_%d";
    config.count = WIRES;
    config.sparkFile = "effect/wire/effect_dianliu_lanse.plist";
    config.entrance = LinkPuzzle::Motion::NODE;
    config.exit = LinkPuzzle::Motion::NODE;
    config.anchorName = "Img_WireBox";
    config.done = [this] { finishUsingTools7(); };
    _puzzle = std::make_unique<LinkPuzzle>(*_kit, std::move(config));
    _puzzle->open();
}

void BathroomLampForm::finishUsingTools7() {
    setWireBoxPicture(3);
    prepareTools8();
}

void BathroomLampForm::prepareTools8() {
    _kit->beginStep(7);
    _kit->setCurrentWidget(nullptr);
    if (_wireBoxCover) {
        _wireBoxCover->stopAllActions();
        _wireBoxCover->setPosition(kiv::KivUtils::toPoint(_wireBoxCover->getTagData()));
        _wireBoxCover->setVisible(false);
    }
    DropStep::Config config;
    config.part = _kit->layout().image("Img_WireBox_Cover", _kit->toolsPanel());
    config.target = _wireBoxCover;
    config.touchScale = TOOL_TOUCH_SCALE;
    config.placed = [this](ItemWidget*) {
        hideWidgetItem(_wireBoxCover);
        for (const char* name : {"Img_WireBox_Screw_1", "Img_WireBox_Screw_2"})
            if (auto* screw = dynamic_cast<ui::ImageView*>(wireBoxPart(name))) {
                screw->loadTexture(picture("lamp_screw_3.png"));
                _kit->after(SCREWS_BACK_DELAY, [screw] { screw->setVisible(true); });
            }
    };
    config.next = [this] { prepareTools9(); };
    _drop = std::make_unique<DropStep>(*_kit, std::move(config));
    _drop->open();
}

void BathroomLampForm::prepareTools9() {
    _kit->beginStep(8);
    TapOnce::Config config;
    config.node = _imgWireBox;
    config.sound = SOUND_SWITCH;
    config.tapped = [this] {
        if (_imgLamp)
            _kit->starAt(GTools::getInstance()->toWorldPoint(_imgLamp));
        if (_wireBoxCover)
            _wireBoxCover->loadTexture(picture("lamp_switch_1.png"));
        if (Node* light = _imgLamp ? _kit->layout().node("Img_WireBox_LightCover", _imgLamp) : nullptr)
            light->setVisible(true);
    };
    config.next = [this] { _kit->showGameResult(); };
    _switch = std::make_unique<TapOnce>(*_kit, std::move(config));
    _switch->open();
}

void BathroomLampForm::onScheduleGuide() {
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
