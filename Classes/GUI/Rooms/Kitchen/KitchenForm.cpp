/*
 * Sets up the kitchen hub by giving HubCore its three repairable objects and a set of callbacks,
 * and adds the room's lamp itself. The hub is created first because its layout supplies the lamp's
 * nodes, and its build call comes last, when the lamp members that the callbacks use are in place.
 * The lamp is lit either by the entry task's tap or directly by showLampOn.
 */
#include "GUI/Rooms/Kitchen/KitchenForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Base/Log.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_KITCHEN, KitchenForm)

namespace {
constexpr int SOUND_LAMP = 501;
constexpr int LAMP_Z = 15;
constexpr int SHADOW_Z = 20;
constexpr float POPUP_DELAY = 2.0f;
constexpr int SKINS = 5;
constexpr const char* LAMP_ON = "deng_open";
constexpr const char* LAMP_CLICK = "deng_Click";
} // namespace

KitchenForm::KitchenForm() : Form(WINDOW_ID_KITCHEN) {}

KitchenForm::~KitchenForm() = default;

KitchenForm* KitchenForm::create() {
    return initOrRelease(new KitchenForm());
}

bool KitchenForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void KitchenForm::createUI() {
    HubCore::Config config;
    config.layoutFile = LAYOUT;
    config.objects = {{{WINDOW_ID_KITCHEN_CHAIR, "Panel_Chair"},
                       {WINDOW_ID_KITCHEN_CLOSET, "Panel_Closet"},
                       {WINDOW_ID_KITCHEN_FRIDGE, "Panel_Fridge"}}};
    config.zOrders = {{"Panel_Lamp_Shadow", SHADOW_Z}};
    config.finishKey = SAVE_ID_MODULE_KITCHEN_FINISH;
    config.popupDelay = POPUP_DELAY;
    config.heroSoundAtPlacement = true;
    config.startEntryTask = [this] { startLampTask(); };
    config.showEntryDone = [this] { showLampOn(); };
    // Only the chair needs extra work, its painted colour; the result is false for every object,
    // the chair included.
    config.showFixed = [](int id, SkeletonNode* skeleton, bool) {
        if (id == WINDOW_ID_KITCHEN_CHAIR)
            applyChairSkin(skeleton);
        return false;
    };
    _hub = std::make_unique<HubCore>(this, std::move(config));
    const RoomLayout& layout = _hub->layout();
    hideWidgetItem(layout.node("Panel_Item"));
    _lampShadow = layout.node("Panel_Lamp_Shadow");
    _lampPanel = layout.widget("Panel_Lamp");
    buildLamp();
    _hub->build();
}

void KitchenForm::buildLamp() {
    const Window* look = ItemList::getInstance()->getWindowByID(LAMP_WINDOW);
    // Without the row no skeleton is made here; the tap callback and showLampOn both test for one
    // before animating it.
    if (!look) {
        log("%s: no Window row %d in config/Window.json; the room goes on without its lamp", LAYOUT,
            LAMP_WINDOW);
        return;
    }
    _lampSkeleton = SkeletonNode::createWithFile(look->Json, look->Atlas, 1.0f);
    _lampSkeleton->setAnimation(0, look->BadStatusAnimation, true);
    if (_hub->layout().root())
        _hub->layout().root()->addChild(_lampSkeleton, LAMP_Z);
}

// Only a fresh visit starts dark: the lamp takes its one tap before the hero walks in.
void KitchenForm::startLampTask() {
    EntryTask::Config lamp;
    lamp.node = _lampPanel;
    lamp.sound = SOUND_LAMP;
    lamp.clickAtCentre = true;
    lamp.done = [this] {
        if (_lampSkeleton) {
            // The click plays once and the lit loop is queued behind it; the reverse order would
            // let setAnimation replace the queued loop.
            _lampSkeleton->setAnimation(0, LAMP_CLICK, false);
            _lampSkeleton->addAnimation(0, LAMP_ON, true);
        }
        if (_lampShadow)
            _lampShadow->setVisible(false);
    };
    lamp.heroEntrance = [this] { _hub->heroEntrance(); };
    // Held in a member so that the task outlives this method while it waits for the tap.
    _lampTask = std::make_unique<EntryTask>(this, std::move(lamp));
    _lampTask->start();
}

// Reaches the same end state as the tap, lamp lit and shadow gone, without the click animation.
void KitchenForm::showLampOn() {
    if (_lampSkeleton)
        _lampSkeleton->setAnimation(0, LAMP_ON, true);
    if (_lampShadow)
        _lampShadow->setVisible(false);
}

void KitchenForm::applyChairSkin(SkeletonNode* skeleton) {
    // SKINS - 1 is 4, the last index when five skins are counted from 0. An empty name leaves the
    // skeleton with the skin it has.
    const std::string skin =
        HubCore::skinFor(Player::getInstance()->getParameter(CHAIR_PARAMETER), SKINS - 1);
    if (!skin.empty())
        skeleton->setSkin(skin);
}
