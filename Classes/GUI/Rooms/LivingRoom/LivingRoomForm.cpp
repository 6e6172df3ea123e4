/*
 * Sets up the living room as a hub with three objects that lead to their own windows, and leaves
 * the running of it to HubCore. What is particular to this room goes in as callbacks: the entry
 * task of putting a chair in place, and the bed's painted skin. The chair exists as two nodes, one
 * loose and one in place, and showChairInPlace switches between them.
 */
#include "GUI/Rooms/LivingRoom/LivingRoomForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Entity/Player.h"
#include "SDK/KivSDK.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_LIVING_ROOM, LivingRoomForm)

namespace {
// Five colours give the indexes 0 to 4, which is why showFixed passes SKINS - 1 as the limit.
constexpr int SKINS = 5;
} // namespace

LivingRoomForm::LivingRoomForm() : Form(WINDOW_ID_LIVING_ROOM) {
    KivSDK::getInstance()->hideBannerAD();
}

LivingRoomForm::~LivingRoomForm() = default;

LivingRoomForm* LivingRoomForm::create() {
    return initOrRelease(new LivingRoomForm());
}

bool LivingRoomForm::init() {
    if (!Form::init())
        return false;
    KivSDK::getInstance()->hideBannerAD();
    createUI();
    return true;
}

void LivingRoomForm::createUI() {
    HubCore::Config config;
    config.layoutFile = LAYOUT;
    config.objects = {{{WINDOW_ID_LIVING_ROOM_BED, "Panel_Bed"},
                       {WINDOW_ID_LIVING_ROOM_LAMP, "Panel_Lamp"},
                       {WINDOW_ID_LIVING_ROOM_CLOSET, "Panel_Closet"}}};
    config.finishKey = SAVE_ID_MODULE_LIVINGROOM_FINISH;
    config.heroSoundAtPlacement = true;
    config.startEntryTask = [this] { startChairTask(); };
    config.showEntryDone = [this] { showChairInPlace(true); };
    config.showFixed = [](int id, SkeletonNode* skeleton, bool) { return showFixed(id, skeleton); };
    _hub = std::make_unique<HubCore>(this, std::move(config));
    const RoomLayout& layout = _hub->layout();
    // Both chairs are found before build(), because the callbacks handed to the hub use these
    // members and would otherwise meet them unset.
    _looseChair = layout.widget("Img_Chair", layout.node("Panel_Item"));
    _placedChair = layout.widget("Img_Chair", layout.node("Img_Bg"));
    _hub->build();
}

// The placed chair is hidden at the start but still serves as the destination. When the task is
// done the two chairs swap, and the hero's entrance is handed back to the hub.
void LivingRoomForm::startChairTask() {
    showChairInPlace(false);
    EntryTask::Config config;
    config.node = _looseChair;
    config.destination = _placedChair;
    config.hintTimes = {0.0f, 1.0f};
    config.done = [this] { showChairInPlace(true); };
    config.heroEntrance = [this] { _hub->heroEntrance(); };
    _chairTask = std::make_unique<EntryTask>(this, std::move(config));
    _chairTask->start();
}

void LivingRoomForm::showChairInPlace(bool inPlace) const {
    if (_looseChair)
        _looseChair->setVisible(!inPlace);
    if (_placedChair)
        _placedChair->setVisible(inPlace);
}

// Only the bed has a look that depends on an earlier choice; its stored parameter selects the
// skin. An empty skin name leaves the skeleton as it is.
bool LivingRoomForm::showFixed(int windowId, SkeletonNode* skeleton) {
    if (windowId != WINDOW_ID_LIVING_ROOM_BED)
        return false;
    const std::string skin = HubCore::skinFor(Player::getInstance()->getParameter(BED_PARAMETER), SKINS - 1);
    if (!skin.empty())
        skeleton->setSkin(skin);
    // The fixed loop follows, as for every object.
    return false;
}
