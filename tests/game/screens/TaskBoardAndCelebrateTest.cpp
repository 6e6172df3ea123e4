/*
 * Plays the daily task board and the room-done popup in a running game scene whose hall is a stub
 * form. A test sets the day and the finished rooms in the save first, then opens the board by
 * notification or by a tap on the calendar. Time is moved through the harness, so states can be
 * checked a few frames either side of a due moment. The popup tests share the fixture and read the
 * recorded sounds and the count of built stubs.
 */
#include "Events/NotificationCenter.h"
#include "GUI/Screens/CelebrateForm.h"
#include "game/screens/ScreensTestSupport.h"

namespace {

constexpr float FRAME = engine::TestHarness::FRAME_TIME;

class TaskBoardTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        runGameScene();
        _menu = _gameScene->getNavForm();
        // The callback looks at the menu during the post, so a board closed before posting would
        // be recorded as false.
        engine::NotificationCenter::getInstance()->addObserver(
            &_observer, [this](engine::Ref*) { _finishPosts.push_back(_menu->getTaskBoard() != nullptr); },
            "ENotify_FinishDailyTask");
    }
    void TearDown() override {
        // The callback uses _menu, so it must be gone before the base class ends the scene the
        // menu came from.
        engine::NotificationCenter::getInstance()->removeAllObservers(&_observer);
        ScreensTest::TearDown();
    }
    void openBoard() {
        engine::NotificationCenter::getInstance()->postNotification("ENotify_ShowDailyTaskBoard");
        _harness.step();
    }
    engine::Node* card(int room) const {
        return _menu->getTaskBoard() ? engine::TestHarness::findByName(_menu->getTaskBoard(),
                                                                       "Img_Task_" + std::to_string(room))
                                     : nullptr;
    }
    engine::Node* check(int room) const { return card(room)->getChildByName("Img_Task_Check_Ok"); }

    struct Observer : engine::Ref {
    } _observer;
    // As a member it replaces the hall before SetUp() runs the game scene, and puts the former one
    // back only after TearDown().
    StubWindowForm _hall{WINDOW_ID_HALL};
    NavMenuForm* _menu = nullptr;
    // Whether the board still existed at each post.
    std::vector<bool> _finishPosts;
};

// Day 3 lists the kitchen (3), then the bathroom (5).
TEST_F(TaskBoardTest, CardsOfTheDaysRoomsTakeTheFirstSlotsInListOrder) {
    setDay(3);
    openBoard();
    ASSERT_NE(_menu->getTaskBoard(), nullptr);
    EXPECT_EQ(_menu->getTaskBoard()->getLocalZOrder(), 10);
    EXPECT_EQ(card(3)->getParent()->getName(), "Panel_Content");
    EXPECT_EQ(card(3)->getPosition(), engine::Vec2(110, 200)); // the layout's slot 1
    EXPECT_EQ(card(5)->getPosition(), engine::Vec2(310, 200)); // slot 2
    for (int room : {1, 2, 4, 6})
        EXPECT_EQ(card(room), nullptr) << room;
    // Both unfinished: red cards, no check marks.
    EXPECT_EQ(card(3)->getColor(), engine::Color3B(255, 0, 0));
    // One second is past the moments at which two check marks would show, 0.2 s and 0.4 s, so a
    // hidden mark is not merely late.
    _harness.advance(1.0f);
    EXPECT_FALSE(check(3)->isVisible());
}

TEST_F(TaskBoardTest, CheckMarksOfFinishedRoomsAppearOneAfterAnother) {
    setDay(7); // all six rooms
    for (int room : {1, 2, 3})
        finishRoom(room);
    openBoard();
    // Frames since the board opened; the marks show at 0.2 s, 0.4 s and 0.6 s (12, 24, 36 frames).
    int frames = 0;
    for (int listed = 0; listed < 3; ++listed) {
        const int due = 12 * (listed + 1);
        // Each mark is checked two frames before and two after it is due. For the second, due is
        // 24 and 14 frames have passed, so 8 steps lead to frame 22 and 4 more to frame 26.
        _harness.step(due - 2 - frames);
        EXPECT_FALSE(check(listed + 1)->isVisible()) << listed;
        _harness.step(4);
        frames = due + 2;
        EXPECT_TRUE(check(listed + 1)->isVisible()) << listed;
    }
    EXPECT_NE(card(1)->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(card(4)->getColor(), engine::Color3B(255, 0, 0));
}

TEST_F(TaskBoardTest, OkIsHiddenAndUntouchableForHalfASecond) {
    setDay(1);
    openBoard();
    engine::Node* ok = engine::TestHarness::findByName(_menu->getTaskBoard(), "Btn_Ok");
    EXPECT_FALSE(ok->isVisible());
    EXPECT_FALSE(static_cast<engine::ui::Widget*>(ok)->isTouchEnabled());
    _harness.advance(0.5f + 2 * FRAME);
    EXPECT_TRUE(ok->isVisible());
}

TEST_F(TaskBoardTest, OpeningAgainReplacesTheBoard) {
    setDay(1);
    openBoard();
    engine::Node* first = _menu->getTaskBoard();
    // Keeps the first board alive after it is replaced, so its parent can still be read and its
    // address cannot be reused by the new board.
    engine::RefPtr<engine::Node> held(first);
    openBoard();
    EXPECT_NE(_menu->getTaskBoard(), first);
    EXPECT_EQ(first->getParent(), nullptr);
}

struct CloseCase {
    int day;
    std::vector<int> finished;
    bool ends;
};

class TaskBoardClose : public TaskBoardTest, public ::testing::WithParamInterface<CloseCase> {};

// A single post of true means the day ended once and while the board still stood, even with two
// taps. Day 3 with only room 3 finished still closes the board but posts nothing.
TEST_P(TaskBoardClose, EndsTheDayOnlyWithEveryListedRoomFinished) {
    const CloseCase& c = GetParam();
    setDay(c.day);
    for (int room : c.finished)
        finishRoom(room);
    openBoard();
    _harness.advance(0.6f);
    tapNode("Panel_Board_Down/Btn_Ok");
    tapNode("Panel_Board_Down/Btn_Ok"); // a second release while it flies back
    _harness.advance(0.2f + 3 * FRAME);
    EXPECT_EQ(_finishPosts, c.ends ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(_menu->getTaskBoard(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Days, TaskBoardClose,
                         ::testing::Values(CloseCase{3, {3, 5}, true}, CloseCase{3, {3}, false},
                                           CloseCase{1, {}, false}, CloseCase{1, {6}, true}));

// The calendar is the player's only way back to the board once it is closed.
TEST_F(TaskBoardTest, TappingTheCalendarOpensTheBoard) {
    setDay(3);
    tapNode("Panel_HallMenu/Img_Calendar");
    _harness.step();
    ASSERT_NE(_menu->getTaskBoard(), nullptr);
    EXPECT_NE(card(3), nullptr);
}

TEST_F(TaskBoardTest, BackRequestsWaitWhileTheBoardIsOpen) {
    setDay(1);
    _harness.advance(1.1f);
    openBoard();
    engine::NotificationCenter::getInstance()->postNotification("ENotify_Finish_GoBackMenu");
    _harness.advance(0.3f);
    EXPECT_FALSE(isShown("Panel_Dialog"));
}

TEST_F(TaskBoardTest, ASwitchToAnotherFormClearsTheBoard) {
    StubWindowForm room(WINDOW_ID_PARLOUR);
    openBoard();
    _gameScene->showWinForm(WINDOW_ID_PARLOUR);
    // No frame is stepped in between, so the board has to be gone when showWinForm() returns.
    EXPECT_EQ(_menu->getTaskBoard(), nullptr);
    EXPECT_TRUE(_finishPosts.empty());
}

// --- room-done popup

class CelebrateTest : public TaskBoardTest {};

TEST_F(CelebrateTest, VictorySoundAndNarratorComeHalfASecondAfterTheScreen) {
    _audio->clearCalls();
    _gameScene->showWinForm(WINDOW_ID_CELEBRATE);
    auto* form = dynamic_cast<CelebrateForm*>(currentForm());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(isShown("Panel_HallMenu"));
    // Stops three frames short of the half second; the four frames after the first check lead one
    // frame past it.
    _harness.advance(0.5f - 3 * FRAME);
    EXPECT_EQ(played(27), 0);
    _harness.advance(4 * FRAME);
    EXPECT_EQ(played(27), 1);
    // The sum accepts whichever of the three ids was played, but only one of them, once.
    EXPECT_EQ(played(1017) + played(1018) + played(1019), 1);
    EXPECT_EQ(hostCalls("showNativeAdWithRect"), 0);
}

TEST_F(CelebrateTest, TwoQuickReleasesOfCloseBuildTheHallOnce) {
    _gameScene->showWinForm(WINDOW_ID_CELEBRATE);
    _harness.step();
    // The running scene may already have built the hall, so only the increase is checked.
    const int hallsBefore = StubForm::built()[WINDOW_ID_HALL];
    tapNode("Panel_Board_Down/Btn_Close");
    tapNode("Panel_Board_Down/Btn_Close");
    _harness.advance(0.2f + 3 * FRAME);
    EXPECT_EQ(StubForm::built()[WINDOW_ID_HALL], hallsBefore + 1);
    EXPECT_EQ(currentFormName(), "Form_Stub_5");
}

} // namespace
