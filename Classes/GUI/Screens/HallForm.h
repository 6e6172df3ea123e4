#pragma once

#include "GUI/Form.h"
#include "GUI/LayoutNodes.h"
#include "UI/Widget.h"

#include <array>

namespace engine {
class SkeletonNode;
}
class DailyTask;
class RoleArmature;

// The house seen from outside and the day it runs. The six rooms show broken or repaired, the
// day's new room wears a badge, a child waits in front of each room the day still asks for, and the
// hero walks in. A room tap zooms into the room and opens its hub. Day logic, on every build: on the
// day's first hall the new room is revealed and the task board follows; on later halls the rate
// prompt may follow; once the day's rooms are all done the board opens at once, and when the board
// reports the day done the day count goes up (at most 7) and the night follows.
//
// Days, rooms and looks come from config/DailyTask.json, config/Module.json and config/Window.json;
// a missing row is logged and the hall goes on without that part.
class HallForm : public Form {
public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Hall.csb";
    static constexpr const char* SHOW_BOARD_NOTIFICATION = "ENotify_ShowDailyTaskBoard";
    static constexpr const char* FINISH_DAY_NOTIFICATION = "ENotify_FinishDailyTask";
    static constexpr int ROOM_COUNT = 6;
    static constexpr int LAST_DAY = 7;

    HallForm();
    ~HallForm() override;

    void onEnter() override;
    void createUI();
    void onTouchModuleItemCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    bool checkFinishDailyTask() const;
    void showTaskBoard();
    void showRateAppDialog();
    void finishDailyTask(engine::Ref* sender);

    // The saved day clamped to 1..7.
    static int currentDay();
    static bool isRoomFinished(int module);

    // Rooms entered from the hall since the day's first hall.
    static int _taskCount;

private:
    void buildRooms();
    void prepareBadges(const DailyTask* day);
    void addWaitingChildren(const DailyTask* day);
    void prepareRoomPanels();
    // False when the build ends with the board (the finished day's last hall).
    bool runDayLogic(const DailyTask* day);
    void revealNewRoom(int module);
    void enterHero();
    void addSign();
    void lockRoomPanels();
    void zoomInto(engine::ui::Widget* panel);
    bool offersRating() const;
    engine::Node* locationDot(const std::string& name) const;

    LayoutNodes _rootNode;
    std::array<engine::SkeletonNode*, ROOM_COUNT> _roomSkeletons{};
    RoleArmature* _hero = nullptr;
    int _selectedModule = 0;
};
