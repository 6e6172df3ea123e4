/*
 * Sets up the parlour hub by describing its objects, panels and callbacks to HubCore, which runs
 * the room. On a fresh entry startControllerTask shows the loose controller, and the entry task
 * leads on to the hero's entrance; otherwise showControllerPlaced sets the finished look directly.
 * showFixed and onFixedTapped add what is special to a repaired object, such as silencing the
 * piano's notes or filling the bowl. createUI looks up the nodes these callbacks share before it
 * calls build().
 */
#include "GUI/Rooms/Parlour/ParlourForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Entity/Player.h"
#include "GUI/Kit/EntryTask.h"
#include "GUI/Rooms/Parlour/ParlourFish.h"
#include "GUI/Rooms/Parlour/ParlourFishBowlForm.h"
#include "Sound/SoundManage.h"
#include "UI/ImageView.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_PARLOUR, ParlourForm)

ParlourForm::ParlourForm() : Form(WINDOW_ID_PARLOUR) {
    hideBanner();
}

ParlourForm::~ParlourForm() = default;

ParlourForm* ParlourForm::create() {
    return initOrRelease(new ParlourForm());
}

bool ParlourForm::init() {
    if (!Form::init())
        return false;
    createUI();
    hideBanner();
    return true;
}

void ParlourForm::createUI() {
    HubCore::Config config;
    config.layoutFile = LAYOUT;
    config.objects = {{{WINDOW_ID_PARLOUR_PIANO, "Panel_Piano"},
                       {WINDOW_ID_PARLOUR_TV, "Panel_Tv"},
                       {WINDOW_ID_PARLOUR_FISH_BOWL, "Panel_FishBowl"}}};
    config.zOrders = {{"Panel_FishBowl_Deco", 9}, {"Panel_Location", 90}, {"Panel_Tools", 99}};
    config.finishKey = SAVE_ID_MODULE_SALOON_FINISH;
    config.heroSoundAtPlacement = true;
    config.startEntryTask = [this] { startControllerTask(); };
    config.showEntryDone = [this] { showControllerPlaced(); };
    config.showFixed = [this](int id, SkeletonNode*, bool) { return showFixed(id); };
    config.fixedTap = [this](int id, SkeletonNode*, ui::Widget* panel) { return onFixedTapped(id, panel); };
    _hub = std::make_unique<HubCore>(this, std::move(config));
    const RoomLayout& layout = _hub->layout();
    // The notes have to be a direct child of Panel_Item. The second lookup does not fill
    // _pianoNotes, so after a miss the later code leaves the notes alone.
    Node* items = layout.node("Panel_Item");
    _pianoNotes = items ? items->getChildByName("Particle_Toilet") : nullptr;
    if (!_pianoNotes)
        layout.node("Particle_Toilet", items);
    // Two nodes carry the name Img_Controller and are told apart by their panel: the loose one
    // lies in Panel_Tools, the placed one in Panel_Item.
    _looseController = layout.image("Img_Controller", layout.node("Panel_Tools"));
    _placedController = layout.widget("Img_Controller", items);
    layout.node("Img_Bg");
    if (Node* inside = layout.node("Panel_FishBowl_Deco"))
        inside->setVisible(false);
    if (_pianoNotes)
        _pianoNotes->setVisible(!Player::getInstance()->isFixedSubModule(WINDOW_ID_PARLOUR_PIANO));
    // Comes last, so that a callback fired while building finds _hub, the controllers and the
    // notes already set.
    _hub->build();
}

// The placed controller is hidden but still serves as the destination of the drag; the done
// callback makes it visible.
void ParlourForm::startControllerTask() {
    if (_looseController)
        _looseController->setVisible(true);
    if (_placedController)
        _placedController->setVisible(false);
    EntryTask::Config config;
    config.node = _looseController;
    config.destination = _placedController;
    config.hintTimes = {0.0f, CONTROLLER_HINT_DELAY};
    config.done = [this] {
        if (_placedController)
            _placedController->setVisible(true);
    };
    config.heroEntrance = [this] { _hub->heroEntrance(); };
    _controllerTask = std::make_unique<EntryTask>(this, std::move(config));
    _controllerTask->start();
}

void ParlourForm::showControllerPlaced() const {
    if (_looseController)
        _looseController->setVisible(false);
    if (_placedController)
        _placedController->setVisible(true);
}

// Gives the same result for every object; what differs is the change made to the room on the way.
bool ParlourForm::showFixed(int windowId) const {
    if (windowId == WINDOW_ID_PARLOUR_PIANO && _pianoNotes)
        _pianoNotes->setVisible(false);
    if (windowId == WINDOW_ID_PARLOUR_FISH_BOWL)
        showFishBowlInside();
    return false;
}

// The piano plays its sound, and the television's panel goes through a pause of 1 second. The fish
// bowl has no reaction of its own here.
bool ParlourForm::onFixedTapped(int windowId, ui::Widget* panel) {
    if (windowId == WINDOW_ID_PARLOUR_PIANO)
        SoundManage::getInstance()->playSound(SOUND_PIANO, false, false);
    if (windowId == WINDOW_ID_PARLOUR_TV)
        delayEnableWidget(panel, TV_TAP_PAUSE);
    return false;
}

void ParlourForm::showFishBowlInside() const {
    const RoomLayout& layout = _hub->layout();
    Node* inside = layout.node("Panel_FishBowl_Deco");
    if (!inside)
        return;
    inside->setVisible(true);
    // The fish bowl's repair stores this picture path. When it is empty, the picture set in the
    // layout stays.
    const std::string treasure = Player::getInstance()->getParameter(ParlourFishBowlForm::TREASURE_PARAMETER);
    if (ui::ImageView* picture = layout.image("Img_Treasure", inside); picture && !treasure.empty())
        picture->loadTexture(treasure);
    // addTo does not look for an earlier fish, so a second call would put another one into the
    // bowl.
    ParlourFish::addTo(inside, layout.node("Img_Fish", inside));
}
