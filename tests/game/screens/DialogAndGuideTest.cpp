/*
 * Tests two kinds of overlay: dialogs that report a button, and the hint markers laid over a form.
 * The dialog tests show a dialog on an empty scene, tap its buttons by node path and compare what
 * the callback collected once the closing animation is over. The guide tests run a game scene with
 * a counting button under the hints, so one tap shows both what happens to the markers and whether
 * the touch got through. Simulated time drives the animations, so the order of waits and checks is
 * part of each test.
 */
#include "GUI/Screens/AlertDialog.h"
#include "Render/TextureCache.h"
#include "UI/ImageView.h"
#include "UI/Text.h"
#include "game/screens/ScreensTestSupport.h"

#include <set>
#include <string>

namespace {

// Pop-in 0.2 s; close animation 0.3 s.
constexpr float POP_IN = 0.25f;
// Both waits run 0.05 s past their animation, so it has ended by the time a check follows.
constexpr float CLOSE = 0.35f;

class DialogTest : public ScreensTest {
protected:
    // show() takes no parent, so a scene has to be running before a dialog is shown; the dialog is
    // expected to become its child.
    void SetUp() override {
        ScreensTest::SetUp();
        _scene = engine::Scene::create();
        _harness.director()->runWithScene(_scene);
        _harness.step();
    }
    AlertDialog* show(AlertDialog* dialog) {
        dialog->show();
        _harness.advance(POP_IN);
        return dialog;
    }
    // Appends instead of overwriting, so a result reported twice would show up as two entries. The
    // callback keeps a pointer to the fixture.
    AlertDialog::Callback record() {
        return [this](AlertDialogButtonEnum button) { _results.push_back(button); };
    }

    engine::Scene* _scene = nullptr;
    std::vector<AlertDialogButtonEnum> _results;
};

struct ButtonCase {
    bool confirm;
    const char* button;
    // Not always the button's namesake: the single OK button reports NO.
    AlertDialogButtonEnum result;
};

class DialogButtons : public DialogTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DialogButtons, ShowTheVariantsButtonsAndReportTheTagOnceAfterClosing) {
    const ButtonCase& c = GetParam();
    AlertDialog* dialog = show(AlertDialog::createDialog(22, c.confirm, record()));
    EXPECT_EQ(dialog->getParent(), _scene);
    EXPECT_EQ(dialog->getLocalZOrder(), 10);
    EXPECT_EQ(isShown("Panel_Dialog/Btn_Yes"), c.confirm);
    EXPECT_EQ(isShown("Panel_Dialog/Btn_No"), c.confirm);
    EXPECT_EQ(isShown("Panel_Dialog/Btn_OK"), !c.confirm);
    EXPECT_FALSE(isShown("Panel_Video"));
    auto* label = dynamic_cast<engine::ui::Text*>(visible("Panel_Dialog/Label_Content"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "The picture is already in your photos.");

    // Closing takes the dialog off the scene, which may drop its last reference. This one keeps it
    // alive for the parent check at the end.
    engine::RefPtr<AlertDialog> held(dialog);
    tapNode(std::string("Panel_Dialog/") + c.button);
    tapNode(std::string("Panel_Dialog/") + c.button); // a second release while it closes
    // Nothing is reported at the moment of release; the result comes after the closing animation.
    EXPECT_TRUE(_results.empty());
    _harness.advance(CLOSE);
    EXPECT_EQ(_results, std::vector<AlertDialogButtonEnum>{c.result});
    EXPECT_EQ(dialog->getParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Variants, DialogButtons,
                         ::testing::Values(ButtonCase{true, "Btn_Yes", ALERT_DIALOG_BUTTON_YES},
                                           ButtonCase{true, "Btn_No", ALERT_DIALOG_BUTTON_NO},
                                           ButtonCase{false, "Btn_OK", ALERT_DIALOG_BUTTON_NO}));

TEST_F(DialogTest, RateDialogReportsOnlyItsRateButton) {
    show(AlertDialog::createRateDialog(record()));
    EXPECT_FALSE(isShown("Panel_Dialog"));
    EXPECT_TRUE(isShown("Panel_Video/Panel_Rate_Start"));
    // Closing the rate dialog without rating reports nothing, so the list is still empty when the
    // second dialog is shown.
    tapNode("Panel_Video/Btn_Close");
    _harness.advance(CLOSE);
    EXPECT_TRUE(_results.empty());
    EXPECT_EQ(hostCalls("comment"), 0);

    show(AlertDialog::createRateDialog(record()));
    tapNode("Panel_Video/Btn_RATE");
    _harness.advance(CLOSE);
    EXPECT_EQ(_results, std::vector<AlertDialogButtonEnum>{ALERT_DIALOG_BUTTON_RATE});
    // The count runs over both dialogs, so this one call belongs to the rate button.
    EXPECT_EQ(hostCalls("comment"), 1);
}

struct AdCase {
    int message;
    bool hostHasAd;
    // The expected outcome: it takes both a leave message and an advertisement on the host.
    // Message 22 fails the first condition, and the last row fails the second.
    bool ownsAd;
};

class DialogNativeAd : public DialogTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(DialogNativeAd, OnlyTheLeaveDialogsMakeRoomForAnAdvertisement) {
    const AdCase& c = GetParam();
    // The host's answer is settled before the dialog is created and shown.
    offerHost(c.hostHasAd);
    AlertDialog* dialog = AlertDialog::createDialog(c.message, true, nullptr);
    dialog->show();
    // Longer than POP_IN, so that the board has reached its final place and scale before it is
    // measured.
    _harness.advance(0.6f);
    engine::Node* board = visible("Img_Dialog");
    EXPECT_EQ(dialog->hasOwnNativeAd(), c.ownsAd);
    // The board stands at 480 when it makes room for an advertisement and at 416 otherwise.
    EXPECT_FLOAT_EQ(board->getPositionY(), 640 * (c.ownsAd ? 0.75f : 0.65f));
    EXPECT_NEAR(board->getScaleX(), c.ownsAd ? 0.67f : 1.0f, 1e-4);
    EXPECT_EQ(hostCalls("showNativeAdWithRect"), c.ownsAd ? 1 : 0);
    // Entering hides a loaded advertisement; leaving hides only the dialog's own.
    EXPECT_EQ(hostCalls("hideNativeAd"), c.hostHasAd ? 1 : 0);
    // Starts the count again, so that the call made on entering is not taken for one made on
    // leaving. For message 22 with an advertisement loaded, that is 1 on entering and 0 on
    // leaving.
    clearHostCalls();
    dialog->removeFromParent();
    EXPECT_EQ(hostCalls("hideNativeAd"), c.ownsAd ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Messages, DialogNativeAd,
                         ::testing::Values(AdCase{1, true, true}, AdCase{10, true, true},
                                           AdCase{22, true, false}, AdCase{1, false, false}));

// --- hint overlay

class GuideTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        runGameScene();
        _guide = _gameScene->getGuideForm();
        // A button of the current form, under the hints.
        _button = engine::ui::Widget::create();
        _button->setContentSize({100, 100});
        _button->setPosition({300, 300});
        _button->setTouchEnabled(true);
        _button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // Counting the release alone makes one tap count once, though a press sends an event
            // of its own.
            if (type == engine::ui::Widget::TouchEventType::ENDED)
                ++_buttonTaps;
        });
        // At the depth of a form, so the hints lie between the finger and the button.
        _gameScene->addChild(_button, GameScene::FORM_Z);
    }
    UIGuideForm* _guide = nullptr;
    engine::ui::Widget* _button = nullptr;
    int _buttonTaps = 0;
};

TEST_F(GuideTest, ATapHidesHandAndClickAndStillReachesTheButtonBelow) {
    _guide->showSlideGuide({100, 100}, {500, 100});
    _guide->showClick({200, 200});
    _guide->showIndicator({400, 400});
    // The tap lands away from the three markers, so a touch anywhere is enough to hide the hand
    // and the click marker.
    _harness.tap({300, 300});
    EXPECT_FALSE(_guide->getHand()->isVisible());
    // A tap also stops the hand's movement, unlike hideGuide(), which leaves it running unseen.
    EXPECT_EQ(_guide->getHand()->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(_guide->getClick()->isVisible());
    EXPECT_TRUE(_guide->getIndicator()->isVisible());
    EXPECT_EQ(_buttonTaps, 1);
}

TEST_F(GuideTest, TheIndicatorAloneDoesNotArmTheTouchRule) {
    _guide->showIndicator({400, 400});
    // Hiding and showing again makes sure that neither change of the indicator turns the touch
    // rule on.
    _guide->hideIndicator();
    _guide->showIndicator({400, 400});
    EXPECT_FALSE(_guide->isGuideActive());
    _harness.tap({300, 300});
    EXPECT_TRUE(_guide->getIndicator()->isVisible());
    EXPECT_EQ(_buttonTaps, 1);
}

// Horizontal and vertical reach of a marker's picture over two loops of its timeline (40 frames).
struct Sweep {
    // The limits start inside out, so the first position sampled replaces all four.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

// Samples after each frame for two full loops, so it does not matter where in its loop the picture
// is when the sweep begins.
Sweep sweep(engine::TestHarness& harness, const engine::Node* picture) {
    Sweep reach;
    for (int frame = 0; frame < 80; ++frame) {
        harness.step();
        // Relative to the marker that holds the picture, so 0 is the marker's own spot.
        const engine::Vec2 at = picture->getPosition();
        reach.left = std::min(reach.left, at.x);
        reach.right = std::max(reach.right, at.x);
        reach.bottom = std::min(reach.bottom, at.y);
        reach.top = std::max(reach.top, at.y);
    }
    return reach;
}

// A thing to rub shows a hand rubbing over it, unlike a thing to tap, whose marker pulses in place.
TEST_F(GuideTest, TheIndicatorIsAHandRubbingSidewaysWhileTheClickMarkerStaysPut) {
    _guide->showIndicator({400, 400});
    _guide->showClick({200, 200});
    auto* hand =
        dynamic_cast<engine::ui::ImageView*>(_guide->getIndicator()->getChildByName("Img_GuideIndicator"));
    ASSERT_NE(hand, nullptr);
    const std::set<std::string> hands = {"🫳", "✋", "🖐️", "👋"};
    // The style is looked up by the picture's file, so the check is on the glyph drawn for it; one
    // of the four hands will do.
    EXPECT_TRUE(hands.contains(
        engine::TextureCache::getInstance().getPlaceholders().styleFor(hand->getRenderFile()).glyph))
        << hand->getRenderFile() << " draws no hand";

    const Sweep rub = sweep(_harness, hand);
    EXPECT_GE(rub.right - rub.left, 40) << "the hand hardly moves sideways";
    EXPECT_LE(rub.top - rub.bottom, 1) << "the hand rubs sideways, not up and down";
    // The rub reaches to both sides of the marked spot instead of swinging out to one side.
    EXPECT_LT(rub.left, 0);
    EXPECT_GT(rub.right, 0);

    engine::Node* click = _guide->getClick()->getChildByName("Img_GuideClick");
    ASSERT_NE(click, nullptr);
    const Sweep tap = sweep(_harness, click);
    // Compared exactly: the click marker may change its size, but its position must not move at
    // all.
    EXPECT_EQ(tap.left, tap.right);
    EXPECT_EQ(tap.bottom, tap.top);
}

TEST_F(GuideTest, TheHandGlidesAtFourHundredUnitsASecondThenRests) {
    // A track of 400 units takes 1 s at this speed, and with the rest of 1.0 s a full round takes
    // 2 s.
    _guide->showSlideGuide({100, 100}, {500, 100});
    _harness.step();
    EXPECT_EQ(_guide->getHand()->getPosition(), engine::Vec2(100, 100));
    _harness.advance(0.5f);
    // Halfway: 100 + 0.5 * 400 = 300. The margin of 10 units equals 0.025 s of travel.
    EXPECT_NEAR(_guide->getHand()->getPositionX(), 300, 10);
    // 1.5 s in all, which is halfway through the rest, with the hand standing at the end.
    _harness.advance(0.5f + 0.5f);
    EXPECT_NEAR(_guide->getHand()->getPositionX(), 500, 0.01);
    _harness.advance(0.52f); // the 1.0 s rest is over: back at the start
    EXPECT_LT(_guide->getHand()->getPositionX(), 150);
}

// A track without length leaves no distance to glide over. 2.5 s is longer than the rest, so a
// restart of the round is covered as well.
TEST_F(GuideTest, SameStartAndEndStandsTheHandStill) {
    _guide->showSlideGuide({250, 250}, {250, 250});
    _harness.advance(2.5f);
    EXPECT_EQ(_guide->getHand()->getPosition(), engine::Vec2(250, 250));
    EXPECT_TRUE(_guide->getHand()->isVisible());
}

TEST_F(GuideTest, HideGuideKeepsTheTrackRunningUnseenUntilTheNextTrack) {
    _guide->showSlideGuide({100, 100}, {500, 100});
    _harness.advance(0.3f);
    _guide->hideGuide();
    EXPECT_FALSE(_guide->getHand()->isVisible());
    // Taken after hiding, so the larger x below proves that the unseen hand moves on.
    const float x = _guide->getHand()->getPositionX();
    _harness.advance(0.2f);
    EXPECT_GT(_guide->getHand()->getPositionX(), x);
    _guide->showSlideGuide({700, 300}, {700, 500});
    _harness.step();
    EXPECT_EQ(_guide->getHand()->getPosition(), engine::Vec2(700, 300));
    // The new track replaces the old one; two running at once would both set the hand's position.
    EXPECT_EQ(_guide->getHand()->getNumberOfRunningActions(), 1u);
}

TEST_F(GuideTest, AFormChangeHidesEveryHint) {
    // Set up before showWinForm() asks for this window, and it lives until the end of the test,
    // past the change of forms.
    StubWindowForm room(WINDOW_ID_PARLOUR);
    _guide->showSlideGuide({100, 100}, {500, 100});
    _guide->showClick({200, 200});
    _guide->showIndicator({400, 400});
    _gameScene->showWinForm(WINDOW_ID_PARLOUR);
    // During the change the whole overlay is hidden. Once it is over the overlay is back, so the
    // markers have to be off one by one, or old hints would reappear over the new form.
    EXPECT_FALSE(_guide->isVisible());
    _harness.advance(3.1f);
    EXPECT_TRUE(_guide->isVisible());
    for (engine::Node* marker : {_guide->getHand(), _guide->getClick(), _guide->getIndicator()})
        EXPECT_FALSE(marker->isVisible());
    EXPECT_FALSE(_guide->isGuideActive());
}

} // namespace
