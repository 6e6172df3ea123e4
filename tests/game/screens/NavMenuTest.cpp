/*
 * Drives the navigation menu and the object-done popup inside a running game scene, with stub
 * forms in place of the real rooms. Requests arrive as they do in play, through button taps, the
 * back key or posted notifications. The tests then move the clock past the locks and animations
 * and look at the dialog, the current form or the running scene. Most of the waits matter: a
 * request sent too early is dropped, and a check made too early sees the state before the change.
 */
#include "Base/Value.h"
#include "Events/NotificationCenter.h"
#include "GUI/Screens/AlertDialog.h"
#include "GUI/Screens/WelldoneForm.h"
#include "GUI/UIManager.h"
#include "UI/Text.h"
#include "game/screens/ScreensTestSupport.h"

namespace {

// Added to waits as slack, so that a timer due at a round time has fired by the time of the check.
constexpr float FRAME = engine::TestHarness::FRAME_TIME;

// The game scene over stub forms for the hall, the parlour hub and its piano, and a title screen.
class NavMenuTest : public ScreensTest {
protected:
    // The stub forms are members and so exist before this runs. The menu belongs to the game scene
    // and can be fetched only once that scene runs.
    void SetUp() override {
        ScreensTest::SetUp();
        runGameScene();
        _menu = _gameScene->getNavForm();
    }
    // Gets past the first second of the scene, in which back requests are dropped. Tests that post
    // one call this first.
    void backReady() { _harness.advance(1.0f + 2 * FRAME); }
    // Waits out the whole change of form, so the next step acts on the new one.
    void switchTo(int id) {
        _gameScene->showWinForm(id);
        _harness.advance(3.0f + 2 * FRAME);
    }
    void postGoBack(engine::Ref* object = nullptr) {
        engine::NotificationCenter::getInstance()->postNotification("ENotify_Finish_GoBackMenu", object);
        _harness.advance(0.25f); // the dialog pops in
    }
    void answer(const std::string& button) {
        tapNode("Panel_Dialog/" + button);
        _harness.advance(0.4f); // it closes, then reports
    }
    bool dialogShown() { return isShown("Panel_Dialog"); }
    // Walks the whole tree instead of stopping at the first match, which is how a second dialog
    // lying over the first gets noticed. A node's own visible flag decides; hidden parents aren't
    // considered.
    static int dialogsShown(const engine::Node* node) {
        int count = node->getName() == "Panel_Dialog" && node->isVisible() ? 1 : 0;
        for (const engine::Node* child : node->getChildren())
            count += dialogsShown(child);
        return count;
    }
    std::string dialogText() {
        auto* label =
            dynamic_cast<engine::ui::Text*>(_harness.findVisibleByPath("Panel_Dialog/Label_Content"));
        // With no dialog on screen this gives an empty text, so a comparison fails with a message
        // instead of reading through a null pointer.
        return label ? label->getString() : std::string();
    }

    StubWindowForm _hall{WINDOW_ID_HALL};
    StubWindowForm _parlour{WINDOW_ID_PARLOUR};
    StubWindowForm _piano{WINDOW_ID_PARLOUR_PIANO};
    StubHomeScene _home;
    NavMenuForm* _menu = nullptr;
};

TEST_F(NavMenuTest, BackRequestsInTheFirstSecondAreDropped) {
    postGoBack();
    EXPECT_FALSE(dialogShown());
    backReady();
    postGoBack();
    EXPECT_EQ(dialogText(), "Go back to the title screen?");
}

// After No the scene must be unchanged and a new request must still be accepted; the second round
// relies on that.
TEST_F(NavMenuTest, BackInTheHallLeavesForTheTitleScreenOnlyOnYes) {
    backReady();
    postGoBack();
    answer("Btn_No");
    _harness.step(2);
    EXPECT_EQ(_harness.director()->getRunningScene(), _gameScene);
    postGoBack();
    answer("Btn_Yes");
    _harness.step(2);
    EXPECT_TRUE(isRunningScene("Scene_Home"));
}

TEST_F(NavMenuTest, YesInAGameReturnsToItsRoomAndFromTheRoomToTheHall) {
    backReady();
    switchTo(WINDOW_ID_PARLOUR);
    switchTo(WINDOW_ID_PARLOUR_PIANO);
    // Puts the guide's hand on screen, so that the check after Yes can tell that leaving the game
    // took it away.
    _gameScene->getGuideForm()->showSlideGuide({100, 100}, {300, 100});
    postGoBack();
    EXPECT_EQ(dialogText(), "Stop here and go back?");
    answer("Btn_Yes");
    EXPECT_FALSE(_gameScene->getGuideForm()->getHand()->isVisible());
    // The current form's id changes with the answer, while the room itself is looked for after a
    // further 3.1 s.
    EXPECT_EQ(_gameScene->getCurrentForm(), WINDOW_ID_PARLOUR);
    _harness.advance(3.1f);
    EXPECT_EQ(currentFormName(), "Form_Stub_20");
    postGoBack();
    answer("Btn_Yes");
    EXPECT_EQ(currentFormName(), "Form_Stub_5");
}

TEST_F(NavMenuTest, TheBackButtonOfTheGameMenuAsksTheSame) {
    backReady();
    switchTo(WINDOW_ID_PARLOUR);
    tapNode("Panel_GameMenu/Btn_Back");
    EXPECT_FALSE(dialogShown()); // locked for 0.5 s first
    // The first part covers the button's lock, the second lets the dialog pop in.
    _harness.advance(0.5f + 0.25f);
    EXPECT_EQ(dialogText(), "Stop here and go back?");
}

// The back key inside the back button's wait would open a second dialog, whose yes acts on a form
// the first yes already left.
TEST_F(NavMenuTest, OneExitDialogAtATime) {
    backReady();
    switchTo(WINDOW_ID_PARLOUR);
    tapNode("Panel_GameMenu/Btn_Back");
    postGoBack();
    // The button's own delayed request falls due in this stretch, while the dialog from the back
    // key is already open. The request after it is a third one; still one dialog may show.
    _harness.advance(0.5f);
    postGoBack();
    EXPECT_EQ(dialogsShown(_harness.director()->getRunningScene()), 1);
    answer("Btn_Yes");
    EXPECT_EQ(dialogsShown(_harness.director()->getRunningScene()), 0);
    postGoBack();
    EXPECT_EQ(dialogsShown(_harness.director()->getRunningScene()), 1) << "the next request asks again";
}

TEST_F(NavMenuTest, HomeButtonLeavesWithoutAsking) {
    tapNode("Panel_HallMenu/Btn_Open");
    // The menu has to finish folding out before its home button can be tapped.
    _harness.advance(1.0f);
    tapNode("Panel_HallMenu/Btn_Home");
    _harness.advance(0.5f + 2 * FRAME);
    EXPECT_TRUE(isRunningScene("Scene_Home"));
    EXPECT_GE(hostCalls("hideNativeAd"), 1);
}

TEST_F(NavMenuTest, OpenFoldsOutOnceAndAnyTouchFoldsIn) {
    tapNode("Panel_HallMenu/Btn_Open");
    EXPECT_EQ(_menu->getMenuState(), 1);
    EXPECT_TRUE(_menu->isMenuMoving());
    _harness.advance(0.6f);
    // The items are placed relative to the close button: home 120 to the right, sound 120 below
    // and capture 240 below. The sound-off button stays hidden because the sound is on.
    const engine::Vec2 open = visible("Panel_HallMenu/Btn_Close")->getPosition();
    EXPECT_EQ(visible("Panel_HallMenu/Btn_Home")->getPosition(), open + engine::Vec2(120, 0));
    EXPECT_EQ(visible("Panel_HallMenu/Btn_SoundOn")->getPosition(), open + engine::Vec2(0, -120));
    EXPECT_FALSE(isShown("Panel_HallMenu/Btn_SoundOff"));
    EXPECT_EQ(visible("Panel_HallMenu/Btn_Capture")->getPosition(), open + engine::Vec2(0, -240));

    _harness.tap({600, 300}); // anywhere
    EXPECT_EQ(_menu->getMenuState(), 0);
    _harness.advance(0.6f);
    EXPECT_FALSE(isShown("Panel_HallMenu/Btn_Home"));
    EXPECT_FALSE(isShown("Panel_HallMenu/Btn_Capture"));
    EXPECT_TRUE(isShown("Panel_HallMenu/Btn_Open"));
}

// The fold-in stops the items' actions; a pressed item still acts and takes touches again.
TEST_F(NavMenuTest, AnItemPressedJustBeforeTheFoldInStillActsAndStaysTouchable) {
    tapNode("Panel_HallMenu/Btn_Open");
    _harness.advance(1.0f);
    // Fetched while the menu is open. After the fold-in the button is hidden, and a search for
    // visible nodes wouldn't return it.
    auto* capture = dynamic_cast<engine::ui::Widget*>(visible("Panel_HallMenu/Btn_Capture"));
    ASSERT_NE(capture, nullptr);
    tapNode("Panel_HallMenu/Btn_Capture");
    _harness.tap({600, 300}); // folds the menu in during the lock
    _harness.advance(0.6f);
    EXPECT_NE(UIManager::getInstance()->findForm(WINDOW_ID_PHOTO), nullptr);
    EXPECT_TRUE(capture->isTouchEnabled());
}

// The first tap starts a second of moving. The menu is folded in at 0.3 s and the open button
// shows again, yet a tap at that point must leave the state at 0.
TEST_F(NavMenuTest, ASecondOpenWithinTheFoldIsIgnored) {
    tapNode("Panel_HallMenu/Btn_Open");
    _harness.advance(0.3f);
    _menu->hideMenu();
    EXPECT_TRUE(isShown("Panel_HallMenu/Btn_Open"));
    tapNode("Panel_HallMenu/Btn_Open"); // still within the 1.0 s of moving
    EXPECT_EQ(_menu->getMenuState(), 0);
}

TEST_F(NavMenuTest, SoundOffAndOnAgainRestartsTheHallMusic) {
    tapNode("Panel_HallMenu/Btn_Open");
    _harness.advance(1.0f);
    // The visible button stands for the present state, so tapping the "on" one switches the sound
    // off and brings up its counterpart.
    tapNode("Panel_HallMenu/Btn_SoundOn");
    _harness.advance(0.5f + 2 * FRAME);
    EXPECT_FALSE(SoundManage::getInstance()->isSoundOn());
    EXPECT_TRUE(isShown("Panel_HallMenu/Btn_SoundOff"));
    // Forgets earlier playback, so the count at the end covers just the restart.
    _audio->clearCalls();
    tapNode("Panel_HallMenu/Btn_SoundOff");
    _harness.advance(0.5f + 2 * FRAME);
    EXPECT_TRUE(SoundManage::getInstance()->isSoundOn());
    EXPECT_TRUE(isShown("Panel_HallMenu/Btn_SoundOn"));
    EXPECT_EQ(played(1), 1);
}

TEST_F(NavMenuTest, TipNotificationShowsAnOkDialogOnlyWithAMessageId) {
    engine::NotificationCenter::getInstance()->postNotification("ENotify_Dialog_Tip");
    _harness.advance(0.25f);
    EXPECT_FALSE(dialogShown());
    // The notification's object carries the message id. Message 22 comes with OK alone, without
    // the Yes and No of the exit dialog.
    engine::NotificationCenter::getInstance()->postNotification("ENotify_Dialog_Tip",
                                                                engine::Value::create(22));
    _harness.advance(0.25f);
    EXPECT_EQ(dialogText(), "The picture is already in your photos.");
    EXPECT_TRUE(isShown("Panel_Dialog/Btn_OK"));
    EXPECT_FALSE(isShown("Panel_Dialog/Btn_Yes"));
}

// --- object-done popup

class WelldoneTest : public NavMenuTest {
protected:
    // The callback is set before the popup shows. The single step counts as the first frame of the
    // popup's life, which the timing test takes into account.
    WelldoneForm* showPopup() {
        WelldoneForm* popup = WelldoneForm::create();
        popup->setCallback([this] { ++_callbacks; });
        popup->show();
        _harness.step();
        return popup;
    }
    int _callbacks = 0;
};

// Leaving a game between its last step and the popup's close: the popup goes with the game.
TEST_F(WelldoneTest, AFormSwitchRemovesThePopupTheOldFormLeft) {
    backReady();
    switchTo(WINDOW_ID_PARLOUR);
    switchTo(WINDOW_ID_PARLOUR_PIANO);
    showPopup();
    postGoBack();
    answer("Btn_Yes");
    // Checked before the room has finished coming in, so the popup must go as part of the switch.
    // Its callback stays uncalled, as the game it would report to has been left.
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_WELLDONE), nullptr);
    _harness.advance(3.1f);
    EXPECT_EQ(currentFormName(), "Form_Stub_20");
    EXPECT_FALSE(isShown("Panel_Board_Bottom/Btn_Close"));
    EXPECT_EQ(_callbacks, 0);
}

TEST_F(WelldoneTest, CloseButtonPopsInAfterOneSecond) {
    WelldoneForm* popup = showPopup();
    EXPECT_EQ(popup->getParent(), _menu);
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    engine::Node* close = _harness.findVisibleByPath("Panel_Board_Bottom/Btn_Close");
    ASSERT_NE(close, nullptr);
    // With the frame run in showPopup() this stops two frames short of 1.0 s, where the button
    // still has scale 0. The next wait ends two frames past 1.3 s, when it has grown to full size.
    _harness.advance(1.0f - 3 * FRAME);
    EXPECT_EQ(close->getScaleX(), 0.0f);
    _harness.advance(0.3f + 4 * FRAME);
    EXPECT_FLOAT_EQ(close->getScaleX(), 1.0f);
    EXPECT_EQ(hostCalls("showNativeAdWithRect"), 0); // no advertisement on this host
}

TEST_F(WelldoneTest, ClosingRunsTheCallbackOnceAndTheBackKeyThenReachesTheForm) {
    backReady();
    switchTo(WINDOW_ID_PARLOUR);
    showPopup();
    // The close button needs 1.3 s to arrive, so a tap before that would miss it.
    _harness.advance(1.5f);
    // Makes the count of hideNativeAd below belong to the closing.
    clearHostCalls();
    tapNode("Panel_Board_Bottom/Btn_Close");
    EXPECT_EQ(_callbacks, 1);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_WELLDONE), nullptr);
    EXPECT_GE(hostCalls("hideNativeAd"), 1);
    // The back key reaches the room again: the menu asks whether to leave.
    _harness.pressBack();
    _harness.advance(0.25f);
    EXPECT_EQ(dialogText(), "Stop here and go back?");
}

TEST_F(WelldoneTest, WithoutAGameSceneThePopupIsNotShown) {
    _harness.director()->runWithScene(engine::Scene::create());
    _harness.step();
    // No parent takes the popup in this case, so the test holds the reference itself.
    engine::RefPtr<WelldoneForm> popup(WelldoneForm::create());
    popup->show();
    EXPECT_EQ(popup->getParent(), nullptr);
}

} // namespace
