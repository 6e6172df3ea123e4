/*
 * Sets up the bathroom hub by filling a HubCore config with its three objects and with hooks for
 * what is special to this room. HubCore calls back for the door task, for showing a repaired
 * object and for a tap on one. The bathtub is the one object with its own look and animations: its
 * colour index is read from the player's parameters and turned into a skin. The door is a separate
 * EntryTask that opens the way for the hero's entrance.
 */
#include "GUI/Rooms/Bathroom/BathroomForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Entity/Player.h"
#include "Scene/Scene.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_BATHROOM, BathroomForm)

namespace {
constexpr int SOUND_DOOR = 507;
constexpr float LAMP_TAP_PAUSE = 1.0f;
// The skin lookup takes the highest index and not the count, so 5 skins are passed as 4.
constexpr int SKINS = 5;
} // namespace

BathroomForm::BathroomForm() : Form(WINDOW_ID_BATHROOM) {}

BathroomForm::~BathroomForm() = default;

Scene* BathroomForm::scene() {
    Scene* scene = Scene::create();
    // If the hub cannot be made, the caller still gets a scene, only an empty one.
    if (BathroomForm* hub = create())
        scene->addChild(hub);
    return scene;
}

BathroomForm* BathroomForm::create() {
    return initOrRelease(new BathroomForm());
}

bool BathroomForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void BathroomForm::createUI() {
    HubCore::Config config;
    config.layoutFile = LAYOUT;
    config.objects = {{{WINDOW_ID_BATHROOM_LAMP, "Panel_Lamp"},
                       {WINDOW_ID_BATHROOM_SINK, "Panel_Sink"},
                       {WINDOW_ID_BATHROOM_BATHTUB, "Panel_Bathtub"}}};
    config.zOrders = {{"Panel_Tools", 90}};
    config.finishKey = SAVE_ID_MODULE_BATHROOM_FINISH;
    config.moduleFinishNarrator = true;
    config.heroSoundAtPlacement = true;
    // Reads _hub when it is called, not now: the member is still empty while the config is being
    // filled.
    config.heroParent = [this]() -> Node* { return _hub->layout().root(); };
    config.heroZ = HERO_Z;
    config.startEntryTask = [this] { startDoorTask(); };
    config.showFixed = [this](int id, SkeletonNode* skeleton, bool celebrating) {
        return showFixed(id, skeleton, celebrating);
    };
    config.fixedTap = [this](int id, SkeletonNode* skeleton, ui::Widget* panel) {
        return onFixedTapped(id, skeleton, panel);
    };
    _hub = std::make_unique<HubCore>(this, std::move(config));
    // Both door nodes are fetched before build(), so that a door task started from there finds
    // them set.
    _door = _hub->layout().widget("Panel_Door");
    _doorClosed = _hub->layout().node("Img_Door_Close", _hub->layout().node("Panel_Item"));
    _hub->build();
    // Also on a return: the door was shut behind the hero.
    if (_doorClosed)
        _doorClosed->setVisible(true);
}

void BathroomForm::startDoorTask() {
    EntryTask::Config door;
    door.node = _door;
    door.sound = SOUND_DOOR;
    // Opening the door means hiding its closed picture, which createUI() shows on every visit.
    door.done = [this] {
        if (_doorClosed)
            _doorClosed->setVisible(false);
    };
    door.heroEntrance = [this] { _hub->heroEntrance(); };
    _doorTask = std::make_unique<EntryTask>(this, std::move(door));
    _doorTask->start();
}

// True tells the hub that the object was shown here; false leaves the lamp and the sink to it.
bool BathroomForm::showFixed(int windowId, SkeletonNode* skeleton, bool celebrating) const {
    if (windowId != WINDOW_ID_BATHROOM_BATHTUB)
        return false;
    // The skin goes on whether or not there is a celebration, so a tub repaired earlier keeps its
    // colour.
    applyBathtubSkin(skeleton);
    if (celebrating)
        playBathtubChain(skeleton, "Click_yugang_meishui_good");
    return true;
}

bool BathroomForm::onFixedTapped(int windowId, SkeletonNode* skeleton, ui::Widget* panel) {
    // The lamp's panel rests for a second after a tap, yet the result is still false, so only the
    // bathtub counts as handled.
    if (windowId == WINDOW_ID_BATHROOM_LAMP)
        delayEnableWidget(panel, LAMP_TAP_PAUSE);
    if (windowId != WINDOW_ID_BATHROOM_BATHTUB)
        return false;
    playBathtubChain(skeleton, "Click_yugang_fangshui_good");
    return true;
}

// The first call replaces what plays on track 0 and the other two queue behind it. Only the last
// one loops, so the tub stays in it until the next tap or celebration.
void BathroomForm::playBathtubChain(SkeletonNode* skeleton, const std::string& first) {
    skeleton->setAnimation(0, first, false);
    skeleton->addAnimation(0, "Click_yugang_chushui_good", false);
    skeleton->addAnimation(0, "Click_yugang_good", true);
}

void BathroomForm::applyBathtubSkin(SkeletonNode* skeleton) {
    const std::string skin =
        HubCore::skinFor(Player::getInstance()->getParameter(BATHTUB_PARAMETER), SKINS - 1);
    // With no skin name the skeleton keeps the skin it has.
    if (!skin.empty())
        skeleton->setSkin(skin);
}
