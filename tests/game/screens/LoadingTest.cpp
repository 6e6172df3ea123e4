/*
 * Checks the two loading screens: the one at start-up, which hands over to the title scene after
 * two seconds, and the overlay the game scene shows for three seconds before it builds a form.
 * Host calls are cleared just before the moment of interest, so that their count and order belong
 * to that moment alone.
 */
#include "GUI/Screens/GameSceneLoadingForm.h"
#include "GUI/Screens/LoadingForm.h"
#include "game/screens/ScreensTestSupport.h"

namespace {

constexpr float FRAME = engine::TestHarness::FRAME_TIME;

class LoadingTest : public ScreensTest {};

TEST_F(LoadingTest, StartUpShowsTheLoadingAnimationForTwoSecondsThenTheTitleScreen) {
    StubHomeScene home;
    _harness.director()->runWithScene(LoadingForm::scene());
    _harness.step();
    engine::Node* icon = visible("Img_Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u); // the timeline runs on the layout root
    EXPECT_EQ(icon->getParent()->getNumberOfRunningActions(), 1u);
    // Still short of two seconds; the next five frames cross that mark.
    _harness.advance(2.0f - 3 * FRAME);
    EXPECT_FALSE(isRunningScene("Scene_Home"));
    _harness.advance(5 * FRAME);
    EXPECT_TRUE(isRunningScene("Scene_Home"));
}

TEST_F(LoadingTest, WithoutATitleScreenItStaysOnTheLoadingScreen) {
    // Returns the factory it replaces, which the last line puts back for later tests. The checks
    // in between are EXPECTs, so a failure does not skip that line.
    WindowForms::SceneFactory home = WindowForms::replaceScene(WINDOW_ID_HOME, nullptr);
    engine::LogCapture log;
    engine::Scene* loading = LoadingForm::scene();
    _harness.director()->runWithScene(loading);
    _harness.advance(2.5f);
    EXPECT_EQ(_harness.director()->getRunningScene(), loading);
    EXPECT_TRUE(log.contains("no scene for window id 1"));
    WindowForms::replaceScene(WINDOW_ID_HOME, home);
}

class LoadingOverlayTest : public ScreensTest {
protected:
    StubWindowForm _hall{WINDOW_ID_HALL};
    StubWindowForm _parlour{WINDOW_ID_PARLOUR};
    StubWindowForm _piano{WINDOW_ID_PARLOUR_PIANO};
};

TEST_F(LoadingOverlayTest, ANativeAdvertisementPushesTheIconUpAndIsHiddenBeforeTheForm) {
    offerHost(true);
    runGameScene();
    _gameScene->showWinForm(WINDOW_ID_PARLOUR);
    EXPECT_EQ(hostCalls("showNativeAdForLoading"), 1);
    engine::Node* icon = visible("Img_Icon");
    EXPECT_FLOAT_EQ(icon->getScaleX(), 0.5f);
    // A quarter of the 640 high screen, 160.
    EXPECT_FLOAT_EQ(icon->getPositionY(), 640 * 0.25f);
    _harness.advance(3.0f - 3 * FRAME);
    clearHostCalls();
    _harness.advance(5 * FRAME);
    ASSERT_FALSE(_host->calls.empty());
    // Building the stub form makes a host call as well, so being first shows that the
    // advertisement goes before the form is built.
    EXPECT_EQ(_host->calls.front().name, "hideNativeAd");
    EXPECT_EQ(currentFormName(), "Form_Stub_20");
}

TEST_F(LoadingOverlayTest, WithoutAnAdvertisementTheIconKeepsItsPlace) {
    runGameScene();
    _gameScene->showWinForm(WINDOW_ID_PARLOUR);
    EXPECT_EQ(hostCalls("showNativeAdForLoading"), 0);
    EXPECT_FLOAT_EQ(visible("Img_Icon")->getScaleX(), 1.0f);
}

TEST_F(LoadingOverlayTest, ANewerSwitchCancelsTheFirstOverlaysCall) {
    runGameScene();
    _gameScene->showWinForm(WINDOW_ID_PARLOUR);
    _harness.advance(2.0f);
    _gameScene->showWinForm(WINDOW_ID_PARLOUR_PIANO);
    clearHostCalls();
    // The first overlay would have ended at 3.0 s and it is now 3.5 s, but the second has run for
    // only 1.5 s. After another 1.6 s it is past its own end and makes the single call.
    _harness.advance(1.5f);
    EXPECT_EQ(hostCalls("hideNativeAd"), 0);
    EXPECT_NE(dynamic_cast<GameSceneLoadingForm*>(currentForm()), nullptr);
    _harness.advance(1.6f);
    EXPECT_EQ(hostCalls("hideNativeAd"), 1);
    EXPECT_EQ(currentFormName(), "Form_Stub_21");
}

TEST_F(LoadingOverlayTest, TheBackKeyIsConsumedWithoutEffect) {
    runGameScene();
    _harness.advance(1.1f);
    _gameScene->showWinForm(WINDOW_ID_PARLOUR);
    _harness.pressBack();
    _harness.advance(0.3f);
    EXPECT_FALSE(isShown("Panel_Dialog"));
}

} // namespace
