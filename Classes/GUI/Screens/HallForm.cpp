/*
 * Shows the house for the current day and leads from it into a room or into the night. createUI
 * reads the saved day and room progress once and builds badges, room pictures, waiting children
 * and touch panels from them; runDayLogic then decides between the task board, the rating offer
 * and the reveal of a new room. A touched panel locks the others, zooms in and asks the game scene
 * for the room's form. When the finish-day notification arrives, the next day is saved and the
 * night scene replaces this one. Timed steps are actions of the hall, so stopping its actions
 * cancels them all.
 */
#include "GUI/Screens/HallForm.h"

#include "Actions/Actions.h"
#include "Common/GTools.h"
#include "Data/SaveManage.h"
#include "Entity/DailyTask.h"
#include "Entity/ItemList.h"
#include "Entity/Module.h"
#include "Entity/Player.h"
#include "Entity/Window.h"
#include "Events/NotificationCenter.h"
#include "GUI/RoleArmature.h"
#include "GUI/Screens/AlertDialog.h"
#include "GUI/Screens/GameScene.h"
#include "GUI/Screens/NightSceneForm.h"
#include "GUI/Screens/WindowForms.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Skeleton/SkeletonNode.h"
#include "Sound/SoundManage.h"

#include "Platform/Random.h"
#include <algorithm>
#include <cstdio>

using engine::Node;
using engine::ui::Widget;

REGISTER_WINDOW_FORM(WINDOW_ID_HALL, HallForm)

namespace {

constexpr RES_SOUND_ID ROOM_CHOSEN_SOUND = 11;
constexpr RES_SOUND_ID HERO_ENTRANCE_SOUND = 21;
constexpr RES_SOUND_ID NEW_ROOM_SOUND = 30;
constexpr int ROOM_SKELETON_Z = 5;
constexpr int WAITING_CHILD_Z = 8;
constexpr int SIGN_Z = 15;
constexpr int HERO_Z = 90;
constexpr int LOOK_COUNT = 4;
// Ordered by module number, with module 1 at index 0: module 3 is Panel_Kitchen.
constexpr const char* ROOM_PANELS[HallForm::ROOM_COUNT] = {
    "Panel_Parlour", "Panel_Toilet", "Panel_Kitchen", "Panel_Livingroom", "Panel_Bathroom", "Panel_Basement"};
constexpr const char* CHILD_LOOKS[LOOK_COUNT] = {"heirennvhai", "nvhai", "pangnanhai", "yanjingnanhai"};
// Shares its index with CHILD_LOOKS, so each child look has its own bubble; the two lists must
// keep the same order and length.
constexpr const char* BUBBLE_LOOKS[LOOK_COUNT] = {"animation", "animation2", "animation3", "animation4"};

// The pattern must take exactly one int. The result is cut at 63 characters, far more than the
// node names used here need.
std::string numbered(const char* pattern, int number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

engine::SkeletonNode* loopingSkeleton(const std::string& json, const std::string& atlas,
                                      const std::string& animation) {
    engine::SkeletonNode* skeleton = engine::SkeletonNode::createWithFile(json, atlas, 1.0f);
    if (skeleton)
        skeleton->setAnimation(0, animation, true);
    return skeleton;
}

// Gives an action that waits and then runs the step once; the node that runs it decides how long
// it can survive.
engine::FiniteTimeAction* after(float seconds, std::function<void()> step) {
    return engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(step))});
}

} // namespace

// Counts the rooms chosen since the day's board was first put up. It is static because a new hall
// is built after each visit to a room, and a member would start again at 0.
int HallForm::_taskCount = 0;

HallForm::HallForm() : Form(WINDOW_ID_HALL) {
    // Registered for the object's whole life and removed in the destructor; the handler captures
    // this, so the two must stay paired.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { finishDailyTask(sender); }, FINISH_DAY_NOTIFICATION);
}

HallForm::~HallForm() {
    engine::NotificationCenter::getInstance()->removeObserver(this, FINISH_DAY_NOTIFICATION);
}

void HallForm::onEnter() {
    Form::onEnter();
    createUI();
    delayExecute(this, 0.2f, [] {
        KivSDK::getInstance()->hideNativeAd();
        KivSDK::getInstance()->hideBannerAD();
    });
}

int HallForm::currentDay() {
    const int saved = SaveManage::getInstance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0);
    // Maps the saved number to a day that can be looked up: 0 and 1 both mean day 1, and larger
    // values stop at LAST_DAY.
    return saved < 2 ? 1 : std::min(saved, LAST_DAY);
}

bool HallForm::isRoomFinished(int module) {
    // Room progress lies in consecutive save ids starting at 5 for module 1, so module 6 uses id
    // 10. Changing the order of those ids would mix up the rooms; a value other than 0 counts as
    // finished.
    return SaveManage::getInstance()->getIntSave(static_cast<SAVE_ID>(module + 4), 0) != 0;
}

void HallForm::createUI() {
    // The hall is built once; a second entry of the same hall keeps what it shows.
    if (_rootNode.root())
        return;
    ItemList* catalogue = ItemList::getInstance();
    _rootNode = LayoutNodes::loadInto(this, LAYOUT_FILE);
    GTools* tools = GTools::getInstance();
    tools->setWidgetZOrder(_rootNode.root(), "Img_Bg", 0);
    tools->setWidgetZOrder(_rootNode.root(), "Panel_Room", 1);
    tools->setWidgetZOrder(_rootNode.root(), "Img_House", 10);
    if (Node* house = _rootNode.find("Img_House"))
        for (Node* child : house->getChildren())
            child->setLocalZOrder(-1);

    const int dayNumber = currentDay();
    const DailyTask* day = catalogue->getDailyTaskByID(dayNumber);
    if (!day)
        engine::log("HallForm: config/DailyTask.json has no day %d; the hall shows no tasks", dayNumber);
    // A null day is passed on from here: no badge shows, no child waits, and the day's tasks count
    // as finished.
    prepareBadges(day);
    tools->setWidgetZOrder(_rootNode.root(), "Panel_Location", 90);
    tools->setWidgetZOrder(_rootNode.root(), "Panel_Touch", 99);
    buildRooms();
    addWaitingChildren(day);
    prepareRoomPanels();
    // False means the day is already complete and its board is up, so neither hero nor sign is
    // added.
    if (!runDayLogic(day))
        return;
    delayExecute(this, 0.5f, [this] { enterHero(); });
    addSign();
}

void HallForm::prepareBadges(const DailyTask* day) {
    Node* house = _rootNode.find("Img_House");
    for (int module = 1; module <= ROOM_COUNT; ++module) {
        Node* badge = _rootNode.findIn(house, numbered("Img_NewTask_%d", module));
        if (!badge)
            continue;
        badge->setLocalZOrder(1);
        RepeatButtonAction(badge);
        // At most one badge shows: that of the room the day unlocks, until that room is finished.
        badge->setVisible(day && module == day->NewUnlockID && !isRoomFinished(module));
    }
}

// Follows each module to its window entry, which names the skeleton files and the two animations.
// A gap in either table is logged and skips that room only, leaving its slot in _roomSkeletons
// untouched.
void HallForm::buildRooms() {
    ItemList* catalogue = ItemList::getInstance();
    for (int module = 1; module <= ROOM_COUNT; ++module) {
        const Module* room = catalogue->getModuleByID(module);
        const Window* look = room ? catalogue->getWindowByID(room->WindowID) : nullptr;
        if (!room)
            engine::log("HallForm: config/Module.json has no room %d", module);
        else if (!look)
            engine::log("HallForm: config/Window.json has no window %d for room %d", room->WindowID, module);
        if (!look)
            continue;
        engine::SkeletonNode* skeleton =
            loopingSkeleton(look->Json, look->Atlas,
                            isRoomFinished(module) ? look->FixedStatusAnimation : look->BadStatusAnimation);
        if (!skeleton || !_rootNode.root())
            continue;
        // Sits at the layout's origin, so the placing of each room within the house comes from the
        // skeleton itself.
        skeleton->setPosition(0, 0);
        _rootNode.root()->addChild(skeleton, ROOM_SKELETON_Z);
        _roomSkeletons[static_cast<std::size_t>(module - 1)] = skeleton;
    }
}

Node* HallForm::locationDot(const std::string& name) const {
    return _rootNode.findIn(_rootNode.find("Panel_Location"), name);
}

void HallForm::addWaitingChildren(const DailyTask* day) {
    if (!day || !_rootNode.root())
        return;
    for (int module = 1; module <= ROOM_COUNT; ++module) {
        // A child waits only for a room that the day asks for and that is still undone. With tasks
        // 1 and 3 and room 3 finished, one child stands at Img_Dot_Hero_1.
        const bool asked = std::find(day->Tasks.begin(), day->Tasks.end(), module) != day->Tasks.end();
        Node* dot =
            asked && !isRoomFinished(module) ? locationDot(numbered("Img_Dot_Hero_%d", module)) : nullptr;
        if (!dot)
            continue;
        // An empty node takes the marker's position, so child and bubble can be placed relative to
        // it and moved together.
        Node* place = Node::create();
        _rootNode.root()->addChild(place, WAITING_CHILD_Z);
        place->setPosition(dot->getPosition());
        // One draw serves both lists, which keeps child and bubble matched.
        const int look = engine::random() % LOOK_COUNT;
        if (auto* child =
                loopingSkeleton("skeleton/boys/juese.json", "skeleton/boys/juese.atlas", CHILD_LOOKS[look])) {
            place->addChild(child, 1);
            child->setScale(0.15f);
        }
        if (auto* bubble = loopingSkeleton("skeleton/help/skeleton.json", "skeleton/help/skeleton.atlas",
                                           BUBBLE_LOOKS[look])) {
            bubble->setPosition(30, 70);
            bubble->setScale(0.7f);
            place->addChild(bubble, 2);
        }
    }
}

void HallForm::prepareRoomPanels() {
    for (const char* name : {"Panel_Kitchen", "Panel_Livingroom", "Panel_Toilet", "Panel_Parlour",
                             "Panel_Bathroom", "Panel_Basement"})
        if (auto* panel = _rootNode.find<Widget>(name)) {
            panel->setTouchEnabled(true);
            panel->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
                onTouchModuleItemCallback(sender, type);
            });
        }
}

// Chooses among three states of the day. Board seen and tasks done: the board returns at once and
// the hall stays bare. Board seen but tasks open: the rating offer may follow after a second.
// Board not yet seen: the new room is revealed, the board follows half a second later and the
// count of chosen rooms restarts.
bool HallForm::runDayLogic(const DailyTask* day) {
    const bool boardShown = SaveManage::getInstance()->getBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, false);
    if (boardShown && checkFinishDailyTask()) {
        showTaskBoard();
        return false;
    }
    if (boardShown) {
        delayExecute(this, 1.0f, [this] { showRateAppDialog(); });
        return true;
    }
    revealNewRoom(day ? day->NewUnlockID : 0);
    delayExecute(this, 0.5f, [this] { showTaskBoard(); });
    _taskCount = 0;
    return true;
}

void HallForm::revealNewRoom(int module) {
    // Keeps the table lookup below in range; it also catches the 0 passed when there is no day.
    if (module < 1 || module > ROOM_COUNT)
        return;
    Node* panel = _rootNode.find(ROOM_PANELS[module - 1]);
    if (!panel)
        return;
    SoundManage::getInstance()->playSound(NEW_ROOM_SOUND, false, false);
    Node* stars = Node::create();
    stars->setScale(0.6f);
    addChild(stars, 0);
    stars->setPosition(GTools::getInstance()->toWorldPoint(panel));
    addParticleOnNode("animation/effect_huodedaoju_star1.plist", stars, {0, 0}, 100);
    // The node runs its own removal, so the captured pointer is valid whenever the step fires.
    stars->runAction(after(1.0f, [stars] { stars->removeFromParentAndCleanup(true); }));
}

void HallForm::enterHero() {
    if (!_rootNode.root())
        return; // without its layout the hall has nowhere for the hero to walk
    // The look is stored in the player, from where CelebrateForm also takes its hero.
    Player::getInstance()->roleId = engine::random() % LOOK_COUNT;
    _hero = RoleArmature::create(Player::getInstance()->roleId);
    Node* from = locationDot("Img_Dot_1");
    Node* to = locationDot("Img_Dot_2");
    if (!_hero) {
        engine::log("HallForm: config/Role.json gives no hero for look %d", Player::getInstance()->roleId);
        return;
    }
    _hero->playStandAnimation();
    if (from)
        _hero->setPosition(from->getPosition());
    _hero->setScale(0.75f);
    _rootNode.root()->addChild(_hero, HERO_Z);
    // Without the second marker the hero stays where it was put.
    if (to)
        _hero->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, to->getPosition())}));
    SoundManage::getInstance()->playSound(HERO_ENTRANCE_SOUND, false, false);
}

void HallForm::addSign() {
    if (auto* sign =
            loopingSkeleton("skeleton/home/fengmian.json", "skeleton/home/fengmian.atlas", "jingshipai")) {
        sign->setPosition(0, 0);
        addChild(sign, SIGN_Z);
    }
}

void HallForm::onTouchModuleItemCallback(engine::Ref* sender, Widget::TouchEventType type) {
    auto* panel = dynamic_cast<Widget*>(sender);
    if (type != Widget::TouchEventType::ENDED || !panel)
        return;
    // The tag set in the layout is the module number, and zoomInto turns it into a window id.
    _selectedModule = panel->getTag();
    // Comes before the zoom, so no second room can be chosen during the second it takes.
    lockRoomPanels();
    SoundManage::getInstance()->playSound(ROOM_CHOSEN_SOUND, false, false);
    Player::getInstance()->reset();
    addParticleOnWidget("effect/clickFixTarget/effect_xiuliduixiang.plist", panel);
    zoomInto(panel);
    ++_taskCount;
}

void HallForm::lockRoomPanels() {
    // Reaches only direct children of Panel_Touch that are widgets.
    if (Node* touch = _rootNode.find("Panel_Touch"))
        for (Node* child : touch->getChildren())
            if (auto* widget = dynamic_cast<Widget*>(child))
                widget->setTouchEnabled(false);
}

void HallForm::zoomInto(Widget* panel) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size& size = panel->getContentSize();
    // The anchor is the panel's centre as a fraction of the window, so the scaling grows around
    // the chosen room. A panel at x 300 and 200 wide in a window 1000 wide gives 0.4. This counts
    // the panel's position as its lower left corner.
    setAnchorPoint({(panel->getPositionX() + size.width / 2) / window.width,
                    (panel->getPositionY() + size.height / 2) / window.height});
    panel->setTouchEnabled(false);
    // Also cancels the pending native-ad, board, hero and rate steps.
    stopAllActions();
    // The step works on a copy of the number, not on the hall. Module 1 opens window 20 and module
    // 6 window 70. The new action must start after stopAllActions, which would otherwise cancel it
    // too.
    const int module = _selectedModule;
    runAction(engine::Sequence::create(
        {engine::ScaleTo::create(1.0f, 2.0f), engine::CallFunc::create([module] {
             auto* scene = engine::Director::getInstance()->getRunningSceneAs<GameScene>();
             if (scene && module >= 1 && module <= ROOM_COUNT)
                 scene->showWinForm(module * 10 + 10);
         })}));
}

bool HallForm::checkFinishDailyTask() const {
    const DailyTask* day = ItemList::getInstance()->getDailyTaskByID(currentDay());
    // A day with an empty task list counts as finished, just like a missing day.
    return !day || std::all_of(day->Tasks.begin(), day->Tasks.end(), isRoomFinished);
}

void HallForm::showTaskBoard() {
    // Saved with the showing, so the next hall of the same day takes one of the board-seen
    // branches of runDayLogic.
    SaveManage::getInstance()->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, true);
    engine::NotificationCenter::getInstance()->postNotification(SHOW_BOARD_NOTIFICATION);
}

// Offers a rating from saved day 3 on, until the player has agreed once, and only when the count
// of chosen rooms leaves 1 after division by 5: after the first, sixth and eleventh room of a day,
// not the second.
bool HallForm::offersRating() const {
    SaveManage* save = SaveManage::getInstance();
    return save->getIntSave(SAVE_ID_INT_GAME_DAYS, 0) >= 3 &&
           !save->getBoolSave(SAVE_ID_BOOL_IS_RATE_OK, false) && _taskCount % 5 == 1;
}

void HallForm::showRateAppDialog() {
    if (!offersRating())
        return;
    if (AlertDialog* dialog = AlertDialog::createRateDialog([](AlertDialogButtonEnum button) {
            // Only the rate button sets the flag, so a dialog closed without rating can come back
            // at a later count.
            if (button == ALERT_DIALOG_BUTTON_RATE)
                SaveManage::getInstance()->setBoolSave(SAVE_ID_BOOL_IS_RATE_OK, true);
        }))
        dialog->show();
}

void HallForm::finishDailyTask(engine::Ref* /*sender*/) {
    const int saved = SaveManage::getInstance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0);
    // A saved day 3 becomes 4; anything above 5 goes to LAST_DAY, so the number stops growing
    // there.
    const int newDay = saved > 5 ? LAST_DAY : saved + 1;
    // A room chosen now would stop the hall's actions, the night with them.
    lockRoomPanels();
    engine::logDebug("============ DAY =%d", newDay);
    {
        // The new day and its cleared progress reach the disk together: a kill in between would
        // leave the new day with the old day's rooms done.
        SaveManage::Batch dayChange;
        SaveManage::getInstance()->setIntSave(SAVE_ID_INT_GAME_DAYS, newDay);
        // The night clears the day's progress again at its end; cleared here too, the new day starts
        // clean even when the player leaves for the home screen (or the game ends) before the night.
        NightSceneForm::clearDayProgress();
    }
    // Half a second passes before the night fades in over one second. The wait runs on the hall,
    // which must therefore keep its actions until then.
    runAction(after(
        0.5f, [] { engine::Director::getInstance()->replaceSceneWithFade(NightScene::scene(), 1.0f); }));
}
