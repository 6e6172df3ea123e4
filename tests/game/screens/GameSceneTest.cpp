/*
 * Drives a running game scene through window switches and checks which form is attached, which
 * menus show and what the host and the audio were asked for. A switch to a room puts the loading
 * overlay in the form's place and builds the form when the overlay's time is up, so the tests move
 * the clock to just before and just after that moment. Stub forms count how often they are built
 * and carry their window id in their name, such as Form_Stub_20. The window table tests at the end
 * need no scene.
 */
#include "Events/NotificationCenter.h"
#include "GUI/Screens/GameSceneLoadingForm.h"
#include "game/screens/ScreensTestSupport.h"

namespace {

constexpr float OVERLAY_TIME = GameSceneLoadingForm::SHOW_TIME;
constexpr float FRAME = engine::TestHarness::FRAME_TIME;

// A game scene over stub forms for the hall, the parlour hub (20), two of its games (21, 23) and a
// form whose initialisation fails (25).
class GameSceneTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        runGameScene();
    }
    // Through the 3.0 s overlay.
    void switchTo(int id) {
        _gameScene->showWinForm(id);
        // The two spare frames carry the clock past the overlay's end, so that currentForm() is
        // the new form and no longer the overlay.
        _harness.advance(OVERLAY_TIME + 2 * FRAME);
    }
    bool overlaysShown() const {
        return _gameScene->getGuideForm()->isVisible() && _gameScene->getNavForm()->isVisible();
    }

    // The stubs are members because members are constructed before SetUp() runs the scene, whose
    // first form is already the hall.
    StubWindowForm _hall{WINDOW_ID_HALL};
    StubWindowForm _parlour{WINDOW_ID_PARLOUR};
    StubWindowForm _piano{WINDOW_ID_PARLOUR_PIANO};
    StubWindowForm _bowl{WINDOW_ID_PARLOUR_FISH_BOWL};
    StubWindowForm _failing{25, false};
};

TEST_F(GameSceneTest, StartsOnTheHallWithMusicAndNoOverlay) {
    EXPECT_EQ(currentFormName(), "Form_Stub_5");
    EXPECT_EQ(currentForm()->getLocalZOrder(), GameScene::FORM_Z);
    EXPECT_EQ(_gameScene->getGuideForm()->getLocalZOrder(), GameScene::GUIDE_Z);
    EXPECT_EQ(_gameScene->getNavForm()->getLocalZOrder(), GameScene::NAV_MENU_Z);
    EXPECT_EQ(played(1), 1);
    EXPECT_TRUE(isShown("Panel_HallMenu/Btn_Open"));
    EXPECT_FALSE(isShown("Panel_GameMenu"));
}

TEST_F(GameSceneTest, ARoomOpensBehindTheOverlayForThreeSeconds) {
    // Without this call the null getTaskBoard() below would prove nothing about the switch.
    _gameScene->getNavForm()->onDailyTaskTouchCallback(nullptr);
    _audio->clearCalls();
    _gameScene->showWinForm(WINDOW_ID_PARLOUR);
    EXPECT_TRUE(std::any_of(_audio->getCalls().begin(), _audio->getCalls().end(), [](const auto& call) {
        return call.kind == engine::RecordingAudioBackend::Kind::StopAllEffects;
    }));
    // No frame has run since the switch: the old form leaves and the overlay takes its place
    // inside showWinForm() itself.
    EXPECT_EQ(_gameScene->getChildByName("Form_Stub_5"), nullptr);
    EXPECT_NE(dynamic_cast<GameSceneLoadingForm*>(currentForm()), nullptr);
    EXPECT_EQ(currentForm()->getLocalZOrder(), GameScene::FORM_Z);
    EXPECT_FALSE(_gameScene->getGuideForm()->isVisible());
    EXPECT_FALSE(_gameScene->getNavForm()->isVisible());
    EXPECT_EQ(_gameScene->getNavForm()->getTaskBoard(), nullptr);

    // Three frames before the end nothing is built yet; the five frames after that end two frames
    // past it.
    _harness.advance(OVERLAY_TIME - 3 * FRAME);
    EXPECT_EQ(StubForm::built()[WINDOW_ID_PARLOUR], 0);
    _harness.advance(5 * FRAME);
    EXPECT_EQ(currentFormName(), "Form_Stub_20");
    EXPECT_EQ(_gameScene->getChildByName("Form_Stub_20")->getLocalZOrder(), GameScene::FORM_Z);
    EXPECT_EQ(_gameScene->getCurrentForm(), WINDOW_ID_PARLOUR);
    EXPECT_TRUE(overlaysShown());
    EXPECT_TRUE(isShown("Panel_GameMenu/Btn_Back"));
    EXPECT_FALSE(isShown("Panel_HallMenu"));
    EXPECT_EQ(hostCalls("showPopAD"), 1);
}

TEST_F(GameSceneTest, HallAndRoomDonePopupAreBuiltAtOnce) {
    switchTo(WINDOW_ID_PARLOUR);
    // No time passes between the call and the checks: these two ids skip the overlay, and the form
    // is there when showWinForm() returns.
    _gameScene->showWinForm(WINDOW_ID_CELEBRATE);
    EXPECT_EQ(_gameScene->getCurrentForm(), WINDOW_ID_CELEBRATE);
    EXPECT_EQ(currentForm()->getName().rfind("Form_Stub", 0), std::string::npos); // the real popup
    EXPECT_FALSE(isShown("Panel_HallMenu"));
    EXPECT_FALSE(isShown("Panel_GameMenu"));
    // The hall's music was already played once at the start, so the count is cleared to see only
    // the return.
    _audio->clearCalls();
    _gameScene->showWinForm(WINDOW_ID_HALL);
    EXPECT_EQ(currentFormName(), "Form_Stub_5");
    EXPECT_EQ(played(1), 1);
}

TEST_F(GameSceneTest, IdsOutOfRangeChangeNothingAndAnIdWithoutAFormLeavesTheEmptyHouse) {
    engine::Node* hall = currentForm();
    // Both sides of the range are tried. 76 below is still inside it, so it goes through a whole
    // switch although no form belongs to it, while 77 is ignored.
    for (int id : {-1, -7, 77, 80}) {
        _gameScene->showWinForm(id);
        EXPECT_EQ(currentForm(), hall) << id;
    }
    EXPECT_EQ(_gameScene->getCurrentForm(), WINDOW_ID_HALL);
    switchTo(76);
    EXPECT_EQ(currentForm(), nullptr);
    // The guide and the menu come back even when no form could be built; otherwise the player
    // would be left without controls.
    EXPECT_TRUE(overlaysShown());
    switchTo(25); // its initialisation fails
    // The stub was constructed once, so the switch got as far as building it, and the failed
    // initialisation kept it off the scene.
    EXPECT_EQ(StubForm::built()[25], 1);
    EXPECT_EQ(currentForm(), nullptr);
    EXPECT_TRUE(overlaysShown());
}

TEST_F(GameSceneTest, OnlyTheLastOfTwoQuickSwitchesIsBuilt) {
    _gameScene->showWinForm(WINDOW_ID_PARLOUR);
    _harness.advance(1.0f);
    _gameScene->showWinForm(WINDOW_ID_PARLOUR_PIANO);
    // The first overlay would have ended at 3.0 s, and the clock now stands two frames past that.
    // The second one started at 1.0 s and still has almost a second to run.
    _harness.advance(OVERLAY_TIME - 1.0f + 2 * FRAME);
    EXPECT_EQ(StubForm::built()[WINDOW_ID_PARLOUR], 0);
    EXPECT_NE(dynamic_cast<GameSceneLoadingForm*>(currentForm()), nullptr); // the second overlay runs on
    _harness.advance(1.0f);
    EXPECT_EQ(StubForm::built()[WINDOW_ID_PARLOUR], 0);
    EXPECT_EQ(StubForm::built()[WINDOW_ID_PARLOUR_PIANO], 1);
    EXPECT_EQ(currentFormName(), "Form_Stub_21");
}

TEST_F(GameSceneTest, TheFishBowlKeepsTheMenuItsHubChose) {
    switchTo(WINDOW_ID_PARLOUR);
    switchTo(WINDOW_ID_PARLOUR_FISH_BOWL);
    EXPECT_TRUE(isShown("Panel_GameMenu/Btn_Back"));
    // The popup hides both menus. The fish bowl opened after it leaves them hidden, which shows
    // that it makes no choice of its own.
    _gameScene->showWinForm(WINDOW_ID_CELEBRATE);
    switchTo(WINDOW_ID_PARLOUR_FISH_BOWL);
    EXPECT_FALSE(isShown("Panel_GameMenu"));
    EXPECT_EQ(hostCalls("showPopAD"), 1); // the parlour hub's only
}

TEST_F(GameSceneTest, BannerIsHiddenOnlyForTheIdsThatAskForIt) {
    struct Case {
        int id;
        bool hides;
    };
    // Both cases share one scene, so the second switch starts from the parlour.
    for (Case c : {Case{WINDOW_ID_PARLOUR, true}, Case{WINDOW_ID_PARLOUR_PIANO, false}}) {
        _gameScene->showWinForm(c.id);
        _harness.advance(OVERLAY_TIME - FRAME);
        // Cleared one frame before the overlay ends, so that only the calls made while the form is
        // built are counted.
        clearHostCalls();
        _harness.advance(3 * FRAME);
        // The stub form's constructor asks once; the scene asks again for the ids that hide it.
        EXPECT_EQ(hostCalls("hideBannerAD"), c.hides ? 2 : 1) << c.id;
    }
}

TEST_F(GameSceneTest, NotificationIsPostedATenthOfASecondLater) {
    struct Observer : engine::Ref {
    } observer;
    int posts = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        &observer, [&](engine::Ref*) { ++posts; }, "ENotify_Test");
    _gameScene->delaySendNotification("ENotify_Test");
    // Two frames short of 0.1 s nothing may be posted; the next three frames end one frame past
    // it.
    _harness.advance(0.1f - 2 * FRAME);
    EXPECT_EQ(posts, 0);
    _harness.advance(3 * FRAME);
    EXPECT_EQ(posts, 1);
    // The callback writes to a local variable, so it must be unregistered before the test returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
}

// The room-done popup joins the table from its own source, which nothing in this program names: the
// game library's objects are all linked.
TEST(WindowFormTable, FormsRegisteredInTheirOwnSourcesAreLinked) {
    EXPECT_TRUE(WindowForms::hasForm(WINDOW_ID_CELEBRATE));
    EXPECT_FALSE(WindowForms::hasForm(76));
}

// What a form loads, so that its pictures can be made while the loading overlay shows.
TEST(WindowFormTable, EachEntryKnowsTheLayoutItsFormLoads) {
    const std::pair<int, const char*> cases[] = {
        {WINDOW_ID_HALL, "ui/UI_Hall.csb"},
        {WINDOW_ID_CELEBRATE, "ui/UI_Celebrate.csb"},
        {WINDOW_ID_BASEMENT_WALL, "ui/UI_Basement_Wall.csb"},
        {WINDOW_ID_TOILET_MIRROR, "ui/UI_Toliet_Mirror.csb"},
        {WINDOW_ID_HOME, ""}, // a scene of its own, not a form of the game scene
        {76, ""},
    };
    for (const auto& [id, layout] : cases)
        EXPECT_EQ(WindowForms::layoutOf(id), layout) << id;
}

TEST(WindowFormTable, ASecondFormForAnIdIsRefused) {
    engine::LogCapture log;
    // The factories are not called here, so returning null is enough.
    EXPECT_TRUE(WindowForms::addForm(74, [] { return static_cast<Form*>(nullptr); }));
    EXPECT_FALSE(WindowForms::addForm(74, [] { return static_cast<Form*>(nullptr); }));
    EXPECT_TRUE(log.contains("a second form for window id 74"));
    // A null factory takes the entry out again, so that 74 is free for whatever runs next in the
    // same process.
    WindowForms::replaceForm(74, nullptr);
    EXPECT_FALSE(WindowForms::hasForm(74));
}

} // namespace
