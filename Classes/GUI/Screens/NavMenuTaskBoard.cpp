// The daily task board of the navigation menu: the rooms the day lists, flown out of the calendar,
// with a check mark on each finished room; OK flies it back and, with every listed room finished,
// ends the day ("ENotify_FinishDailyTask").
#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Common/GTools.h"
#include "Common/KivUtils.h"
#include "Data/SaveManage.h"
#include "Entity/ItemList.h"
#include "Events/NotificationCenter.h"
#include "GUI/Screens/NavMenuForm.h"
#include "GUI/Screens/WelldoneForm.h"
#include "SDK/KivSDK.h"
#include "Sound/SoundManage.h"
#include "UI/ImageView.h"
#include "UI/Widget.h"

#include <array>
#include <vector>

using namespace engine;

namespace {
constexpr const char* LAYOUT = NavMenuForm::TASK_BOARD_LAYOUT;
constexpr int ROOM_COUNT = 6;
constexpr int OPEN_SOUND = 20;
constexpr int CLOSE_SOUND = 21;
constexpr int BUTTON_SOUND = 11;

// A day without an entry in the item list yields an empty vector, so callers can loop over the
// result without a null check.
std::vector<int> dayTasks() {
    const DailyTask* day = ItemList::getInstance()->getDailyTaskByID(NavMenuForm::currentDay());
    return day ? day->Tasks : std::vector<int>{};
}

// The finish flag sits four keys above the room number: room 1 reads key 5 and room 6 reads key
// 10. A key that was never written reads as 0 and counts as unfinished; any other value counts as
// finished.
bool isRoomFinished(int moduleId) {
    return SaveManage::getInstance()->getIntSave(static_cast<SAVE_ID>(moduleId + 4), 0) != 0;
}

// The calendar's place in the board centre's parent space.
Vec2 calendarPoint(const Node* calendar, const Node* center) {
    // Without a calendar or a parent space to convert into, the board's own position comes back,
    // so the board then grows and shrinks on the spot.
    if (!calendar || !center->getParent())
        return center->getPosition();
    const Size& size = calendar->getContentSize();
    // The calendar's middle goes through world space because the calendar and the board centre can
    // have different parents.
    Vec2 world = calendar->convertToWorldSpace({size.width / 2, size.height / 2});
    return center->getParent()->convertToNodeSpace(world);
}
} // namespace

// Reads the saved flags afresh on each call. An empty task list counts as finished, because all_of
// is true for no elements.
bool NavMenuForm::allTasksFinished() {
    const std::vector<int> tasks = dayTasks();
    return std::all_of(tasks.begin(), tasks.end(), isRoomFinished);
}

void NavMenuForm::onDailyTaskTouchCallback(Ref*) {
    // A board that is still open goes first, so a second touch on the calendar builds a new board
    // instead of stacking two.
    clearPopLayer();
    _taskLayout = LayoutNodes::loadInto(this, LAYOUT, POPUP_Z);
    if (!(_taskBoard = _taskLayout.root()))
        return;
    if (Node* center = _taskLayout.find("Img_Center"))
        flyBoardOut(center);
    SoundManage::getInstance()->playSound(OPEN_SOUND, false, false);
    KivSDK::getInstance()->hideNativeAd();
    if (Node* boardUp = _taskLayout.find("Panel_Board_Up")) {
        if (auto* title = _taskLayout.findIn<ui::ImageView>(boardUp, "Img_Task_Board_0"))
            title->loadTexture(formatString("imgs/task/day%d.png", currentDay()));
        if (Node* content = _taskLayout.findIn(boardUp, "Panel_Content"))
            placeTaskCards(boardUp, content);
    }
    armOkButton(_taskBoard);
    delayExecute(this, 0.7f, [this] {
        _isBackReady = true;
        if (KivSDK::getInstance()->haveNativeAd())
            placeNativeAdOnBoard();
    });
    KivSDK::getInstance()->hideBannerAD();
}

void NavMenuForm::flyBoardOut(Node* center) {
    center->setCascadeOpacityEnabled(false);
    // Cascading is switched off before the opacity drops to 0, so only the centre node itself
    // turns invisible and its children stay visible.
    center->setOpacity(0);
    // The layout position is read before the node moves to the calendar, since it is the end point
    // of the flight. The tag data keeps it as text too.
    const Vec2 target = center->getPosition();
    center->setTagData(kiv::KivUtils::pointToString(target));
    center->setPosition(calendarPoint(_calendar, center));
    center->setScale(0);
    center->runAction(Spawn::create({ScaleTo::create(0.1f, 1.0f), MoveTo::create(0.1f, target)}));
}

// Works in two passes: it detaches the cards and notes their places, then puts back only the
// listed rooms, filling the places in list order. With tasks {4, 2}, card 4 takes the place of
// card 1 and card 2 keeps the second place; the other cards stay detached and are let go when the
// array ends.
void NavMenuForm::placeTaskCards(Node* boardUp, Node* content) {
    std::array<RefPtr<Node>, ROOM_COUNT> cards;
    std::array<Vec2, ROOM_COUNT> slots;
    for (int i = 0; i < ROOM_COUNT; ++i) {
        Node* card = _taskLayout.findIn(boardUp, formatString("Img_Task_%d", i + 1));
        if (!card)
            continue;
        slots[i] = card->getPosition();
        // The RefPtr must take the card before it leaves its parent, or the removal could drop the
        // last reference.
        cards[i] = card;
        card->removeFromParentAndCleanup(false);
        card->setCascadeColorEnabled(false);
    }
    const std::vector<int> tasks = dayTasks();
    int slot = 0;
    for (int room : tasks) {
        if (room < 1 || room > ROOM_COUNT || slot >= ROOM_COUNT) {
            log("%s: day %d lists room %d, which has no card or no free slot", LAYOUT, currentDay(), room);
            continue;
        }
        Node* card = cards[room - 1].get();
        // The first pass detached each card it found, so a card with a parent here was already
        // placed by an earlier entry.
        if (!card || card->getParent())
            continue; // missing in the layout (logged), or listed twice
        card->setPosition(slots[slot]);
        content->addChild(card);
        Node* check = _taskLayout.findIn(card, "Img_Task_Check_Ok");
        if (check)
            check->setVisible(false);
        if (isRoomFinished(room)) {
            // The check marks appear one after another: the card in slot 0 gets its mark after 0.2
            // s, the one in slot 2 after 0.6 s.
            if (check)
                check->runAction(Sequence::create({DelayTime::create(0.2f * slot + 0.2f), Show::create()}));
        } else {
            card->setColor(Color3B(255, 0, 0));
        }
        // Only a placed card uses up a slot, so skipped entries leave no gap.
        ++slot;
    }
}

void NavMenuForm::armOkButton(Node* board) {
    auto* ok = _taskLayout.findIn<ui::Widget>(board, "Btn_Ok");
    if (!ok)
        return;
    // OK stays hidden for 0.5 s, well past the 0.1 s flight, so the board has arrived before it
    // can be closed.
    ok->setVisible(false);
    ok->addTouchEventListener([this, ok](Ref*, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::BEGAN) {
            ButtonAction(ok);
            SoundManage::getInstance()->playSound(BUTTON_SOUND, false, false);
        } else if (type == ui::Widget::TouchEventType::ENDED) {
            // The board closes once: a second release would end the day twice.
            ok->setTouchEnabled(false);
            closeDailyTaskBoard();
        }
    });
    delayExecuteWithNode(ok, 0.5f, [](Node* button) { button->setVisible(true); });
}

void NavMenuForm::placeNativeAdOnBoard() {
    Node* board = _taskLayout.find("Panel_Board");
    if (!board)
        return;
    if (Node* up = _taskLayout.find("Panel_Board_Up"))
        up->setPositionY(board->getContentSize().height);
    if (Node* down = _taskLayout.find("Panel_Board_Down"))
        down->setPositionY(-5);
    GTools::getInstance()->showNativeWithRect(GTools::getInstance()->toWorldRect(board));
}

void NavMenuForm::closeDailyTaskBoard() {
    KivSDK::getInstance()->hideNativeAd();
    if (!_taskBoard)
        return;
    Node* center = _taskLayout.find("Img_Center");
    // Runs as the last step, after the flight. The notification goes out while the board still
    // exists, and the board is removed afterwards.
    auto finish = CallFunc::create([this] {
        if (allTasksFinished())
            NotificationCenter::getInstance()->postNotification(NOTIFY_FINISH_DAILY_TASK);
        clearPopLayer();
    });
    SoundManage::getInstance()->playSound(CLOSE_SOUND, false, false);
    // The flight runs on the centre node; without one, the form itself runs the closing step.
    // Removing the board during the flight stops the sequence, and its closing step with it.
    if (!center) {
        runAction(finish);
        return;
    }
    center->runAction(Sequence::create(
        {Spawn::create({ScaleTo::create(0.2f, 0.0f), MoveTo::create(0.2f, calendarPoint(_calendar, center))}),
         finish}));
}

void NavMenuForm::clearPopups() {
    clearPopLayer();
    // The popups are collected first, because removing a child inside the loop would change the
    // list being walked.
    std::vector<Node*> popups;
    for (Node* child : getChildren())
        if (dynamic_cast<WelldoneForm*>(child))
            popups.push_back(child);
    for (Node* popup : popups)
        popup->removeFromParentAndCleanup(true);
}

void NavMenuForm::clearPopLayer() {
    if (!_taskBoard)
        return;
    Node* board = _taskBoard;
    // The members are reset before the removal, so code that runs during it already finds no open
    // board.
    _taskBoard = nullptr;
    _taskLayout = LayoutNodes();
    board->removeFromParentAndCleanup(true);
}
