#pragma once

#include "Base/Ref.h"
#include "Events/EventListener.h"
#include "GUI/Form.h"
#include "GUI/LayoutNodes.h"
#include "GUI/Screens/AlertDialog.h"

#include <array>
#include <functional>

namespace engine::ui {
class Widget;
}

// The menu overlay of the game scene (window 3, z 3). Variants: the hall menu (a fold-out column
// under an open/close button and the calendar of the daily task board), the game menu (one Back
// button) and none. It answers every back request (its Back button and "ENotify_Finish_GoBackMenu")
// with a confirmation and then leaves for the title screen, the room hub or the hall. It hosts the
// daily task board and the object-done popups (z 10). It has no back-key listener of its own.
class NavMenuForm : public Form {
public:
    static constexpr const char* NOTIFY_SHOW_DAILY_TASK_BOARD = "ENotify_ShowDailyTaskBoard";
    static constexpr const char* NOTIFY_FINISH_DAILY_TASK = "ENotify_FinishDailyTask";
    static constexpr const char* NOTIFY_DIALOG_TIP = "ENotify_Dialog_Tip";
    static constexpr int POPUP_Z = 10;
    static constexpr const char* TASK_BOARD_LAYOUT = "ui/UI_Task.csb";

    static NavMenuForm* create() { return initOrRelease(new NavMenuForm()); }
    ~NavMenuForm() override;
    bool init() override;

    void showHallMenu();
    void showGameMenu();
    void showNoneMenu();
    // Folds the hall menu in at once.
    void restoreDefualtStatus();
    void showMenu();
    void hideMenu();
    void menuItemMoveTo(engine::Node* node, const engine::Vec2& target, bool startsOpaque, bool fadesIn,
                        bool elasticOut);

    void goBackFrom(engine::Ref* sender);
    void onGameExitHallCallback(AlertDialogButtonEnum button);
    void onGameExitAlertCallback(AlertDialogButtonEnum button);
    // An OK dialog of the message id the notification carries (an engine::Value); none without one.
    void showTipDialog(engine::Ref* sender);
    void showCaptureForm();
    // Removes an open task board at once.
    void clearPopLayer();
    // The popup layer and any object-done popup: what a form leaves behind when another replaces it.
    void clearPopups();
    // Does nothing: the menu keeps its variant.
    void hideMoreGameIcon() {}

    // The daily task board (NavMenuTaskBoard.cpp).
    void onDailyTaskTouchCallback(engine::Ref* sender);
    void closeDailyTaskBoard();

    engine::Node* getTaskBoard() const { return _taskBoard; }
    int getMenuState() const { return _menuState; }
    bool isMenuMoving() const { return _isMenuMoving; }
    bool isBackReady() const { return _isBackReady; }

    // The day the board and the calendar show: SAVE_ID_INT_GAME_DAYS within 1 to 7.
    static int currentDay();

private:
    NavMenuForm();

    void createUI();
    void bindButtons();
    // Press feedback and `sound` on began; on ended `ended` runs (the button's release).
    void onButton(engine::ui::Widget* button, int sound, bool press, std::function<void()> ended);
    // The release step runs 0.5 s later, the button ignoring touches until then.
    void locked(engine::ui::Widget* button, std::function<void()> step);
    static void scaleBack(engine::ui::Widget* button);
    void setSoundButtons(bool soundOn);
    static void goHome();
    bool onScreenTouchBegan();
    // Starts the 1.0 s during which the open and close buttons ignore their release.
    void startMenuMove();

    // Task board steps.
    void flyBoardOut(engine::Node* center);
    void placeTaskCards(engine::Node* boardUp, engine::Node* content);
    void armOkButton(engine::Node* board);
    void placeNativeAdOnBoard();
    static bool allTasksFinished();

    LayoutNodes _layout;
    engine::Node* _rootNode = nullptr;
    engine::ui::Widget* _btnBack = nullptr;
    engine::ui::Widget* _btnOpen = nullptr;
    engine::ui::Widget* _btnClose = nullptr;
    engine::ui::Widget* _btnHome = nullptr;
    engine::ui::Widget* _btnCapture = nullptr;
    engine::ui::Widget* _btnSoundOn = nullptr;
    engine::ui::Widget* _btnSoundOff = nullptr;
    engine::Node* _panelGameMenu = nullptr;
    engine::Node* _panelHallMenu = nullptr;
    engine::ui::Widget* _calendar = nullptr;
    engine::Node* _taskBoard = nullptr;
    // The exit dialog while it is shown: one at a time.
    engine::RefPtr<AlertDialog> _exitDialog;
    LayoutNodes _taskLayout;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    int _menuState = 0;
    bool _isMenuMoving = false;
    bool _isBackReady = false;
};
