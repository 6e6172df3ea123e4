/*
 * Describes the room to a HubCore as settings and callbacks; the hub then calls back here for the
 * towel task and for the look of repaired objects. What remains in this class is mostly the
 * switching of a few nodes: the smell, the two holders and the loose towel. Their pointers are
 * looked up once in createUI, and a missing node stays null and is passed over when it would be
 * shown or hidden.
 */
#include "GUI/Rooms/Toilet/ToiletForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Base/Log.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "SDK/KivSDK.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_TOILET, ToiletForm)

namespace {
constexpr int SKINS = 6;
} // namespace

ToiletForm::ToiletForm() : Form(WINDOW_ID_TOILET) {
    KivSDK::getInstance()->hideBannerAD();
}

ToiletForm::~ToiletForm() = default;

ToiletForm* ToiletForm::create() {
    return initOrRelease(new ToiletForm());
}

bool ToiletForm::init() {
    if (!Form::init())
        return false;
    createUI();
    KivSDK::getInstance()->hideBannerAD();
    return true;
}

void ToiletForm::createUI() {
    HubCore::Config config;
    config.layoutFile = LAYOUT;
    config.objects = {{{WINDOW_ID_TOILET_FLUSH_TOILET, "Panel_FlushToilet"},
                       {WINDOW_ID_TOILET_MIRROR, "Panel_Mirror"},
                       {WINDOW_ID_TOILET_SINK, "Panel_Sink"}}};
    config.zOrders = {{"Panel_Tools", 90}};
    config.finishKey = SAVE_ID_MODULE_TOILET_FINISH;
    config.moduleFinishNarrator = true;
    config.heroSoundAtPlacement = true;
    config.startEntryTask = [this] { startTowelTask(); };
    config.showEntryDone = [this] { showTowelHung(); };
    config.showFixed = [this](int id, SkeletonNode* skeleton, bool celebrating) {
        return showFixed(id, skeleton, celebrating);
    };
    // The hub must exist before the lookups, which use its layout, but it is built only after
    // them, so the callbacks find the node pointers already set.
    _hub = std::make_unique<HubCore>(this, std::move(config));
    const RoomLayout& layout = _hub->layout();
    Node* items = layout.node("Panel_Item");
    _smell = items ? items->getChildByName("Particle_Toilet") : nullptr;
    if (items && !_smell)
        log("%s: no node \"Particle_Toilet\" in \"Panel_Item\"", LAYOUT);
    _holderEmpty = layout.node("Img_Holder_Towel_1", items);
    _holderHung = layout.node("Img_Holder_Towel_2", items);
    _looseTowel = layout.image("Img_Holder_Towel", layout.node("Panel_Tools"));
    // Takes the smell from the saved state; showFixed turns it off later if the toilet is shown as
    // repaired.
    setSmellShown(!Player::getInstance()->isFixedSubModule(WINDOW_ID_TOILET_FLUSH_TOILET));
    _hub->build();
}

// Sets the three towel nodes to the exact reverse of showTowelHung, then starts the task whose end
// calls that method.
void ToiletForm::startTowelTask() {
    if (_holderEmpty)
        _holderEmpty->setVisible(true);
    if (_holderHung)
        _holderHung->setVisible(false);
    if (_looseTowel)
        _looseTowel->setVisible(true);
    EntryTask::Config config;
    config.node = _looseTowel;
    // The holder is kept as a plain node; if it is not a widget, the cast gives null.
    config.destination = dynamic_cast<ui::Widget*>(_holderEmpty);
    config.done = [this] { showTowelHung(); };
    config.heroEntrance = [this] { _hub->heroEntrance(); };
    _towelTask = std::make_unique<EntryTask>(this, std::move(config));
    _towelTask->start();
}

void ToiletForm::showTowelHung() const {
    if (_holderEmpty)
        _holderEmpty->setVisible(false);
    if (_holderHung)
        _holderHung->setVisible(true);
    if (_looseTowel)
        _looseTowel->setVisible(false);
}

// Returns true only for a celebration, after adding the sparkle itself. Smell and sink skin are
// handled before that test, so they also apply when an object is shown as repaired without
// celebrating.
bool ToiletForm::showFixed(int windowId, SkeletonNode* skeleton, bool celebrating) {
    if (windowId == WINDOW_ID_TOILET_FLUSH_TOILET)
        setSmellShown(false);
    if (windowId == WINDOW_ID_TOILET_SINK)
        applySinkSkin(skeleton);
    if (!celebrating)
        return false;
    // The first of the celebration's two sparkles comes before the object is recorded fixed.
    if (const Window* row = ItemList::getInstance()->getWindowByID(windowId))
        skeleton->setAnimation(0, row->FixedStatusAnimation, true);
    addParticleOnWidget(HubCore::PARTICLE_FIXED, _hub->panel(windowId));
    return true;
}

void ToiletForm::setSmellShown(bool shown) const {
    if (_smell)
        _smell->setVisible(shown);
}

void ToiletForm::applySinkSkin(SkeletonNode* skeleton) {
    const std::string skin =
        HubCore::skinFor(Player::getInstance()->getParameter(SINK_TAP_PARAMETER), SKINS - 1);
    // With an empty name the skeleton keeps the skin it has.
    if (!skin.empty())
        skeleton->setSkin(skin);
}
