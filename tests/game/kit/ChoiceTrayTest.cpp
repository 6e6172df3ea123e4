/*
 * Taps the buttons of a choice tray and checks what reaches the target object, the player's
 * parameters and the confirmed callback. A tap sends a copy of the button's picture flying to the
 * object, which changes its picture on landing; the finish button then stores the choice and
 * confirms it. The fixture's config() gives the common settings, a test adjusts them, and start()
 * moves them into a new tray and opens it. Choosing and landing are separate steps here because
 * some effects belong to the tap and others to the arrival 0.5 s later.
 */
#include "GUI/Kit/ChoiceTray.h"
#include "game/kit/KitTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_BUTTON = 11;
const std::string OBJECT_PICTURE = "imgs/test/object.png";
} // namespace

class ChoiceTrayTest : public kittest::KitTest {
protected:
    ChoiceTrayTest() : KitTest("ui/UI_TestPieces.csb") {}
    // Looked up inside the list and not in the whole form, with numbers that start at 1.
    Node* button(int n) { return find("Img_Tools_" + std::to_string(n), find("Img_Tools_List")); }
    ui::Widget* finish() { return widget("Btn_Finish"); }
    ui::ImageView* object() { return image("Img_Object"); }
    ChoiceTray::Config config() {
        ChoiceTray::Config config;
        config.tray = find("Img_Tools_List");
        config.count = 3;
        config.target = object();
        config.confirmed = [this] { ++_confirmed; };
        return config;
    }
    void start(ChoiceTray::Config config) {
        _tray = std::make_unique<ChoiceTray>(kit(), std::move(config));
        _tray->open();
    }
    void choose(int n) { _harness.tap(centre(button(n))); }
    // A chosen copy lands after 0.5 s.
    void chooseAndLand(int n) {
        choose(n);
        // The extra 0.05 s puts the clock safely past the landing frame.
        _harness.advance(ChoiceTray::FLIGHT_TIME + 0.05f);
    }
    std::unique_ptr<ChoiceTray> _tray;
    int _confirmed = 0;
};

TEST_F(ChoiceTrayTest, ACopyFliesToTheObjectWhichTakesItsPictureAndFinishKeepsTheLastChoiceOnce) {
    ChoiceTray::Config settings = config();
    // Added to the button's tag: button 3 has tag 3 and gives choice 2, button 1 gives choice 0.
    settings.tagOffset = -1;
    settings.parameterKey = "Toliet_SinkTap";
    start(std::move(settings));
    // Counted before the tap, so the flying copy shows as one child more and its removal as a
    // return to this number.
    const std::size_t children = kit().root()->getChildrenCount();
    choose(3);
    EXPECT_EQ(countOf(takeSounds(), SOUND_BUTTON), 1);
    EXPECT_EQ(_tray->choice(), 2);
    EXPECT_EQ(kit().root()->getChildrenCount(), children + 1) << "the copy flies in the root";
    // At 0.45 s the copy is still in flight and the object keeps its old picture; the change comes
    // by 0.55 s.
    _harness.advance(0.45f);
    EXPECT_EQ(object()->getRenderFile(), OBJECT_PICTURE);
    _harness.advance(0.1f);
    EXPECT_EQ(object()->getRenderFile(), "imgs/test/choice_3.png");
    EXPECT_EQ(kit().root()->getChildrenCount(), children) << "the copy removed itself";

    chooseAndLand(1);
    EXPECT_EQ(object()->getRenderFile(), "imgs/test/choice_1.png");
    takeSounds();
    _harness.tap(centre(finish()));
    EXPECT_EQ(countOf(takeSounds(), SOUND_BUTTON), 1) << "the finish press";
    // A second press must neither confirm again nor store anything new.
    _harness.tap(centre(finish()));
    EXPECT_EQ(_confirmed, 1);
    EXPECT_EQ(Player::getInstance()->getParameter("Toliet_SinkTap"), "0");
}

TEST_F(ChoiceTrayTest, ConfirmingWithoutAChoiceKeepsTheFirstChoiceAndTheObjectItsPicture) {
    ChoiceTray::Config settings = config();
    settings.tagOffset = -1;
    settings.parameterKey = "Toliet_SinkTap";
    start(std::move(settings));
    _harness.tap(centre(finish()));
    EXPECT_EQ(_confirmed, 1);
    // With no choice made and an offset of -1, a plain sum would store -1. The value kept is that
    // of the first button: 1 - 1 = 0.
    EXPECT_EQ(Player::getInstance()->getParameter("Toliet_SinkTap"), "0") << "never -1";
    EXPECT_EQ(object()->getRenderFile(), OBJECT_PICTURE);
}

TEST_F(ChoiceTrayTest, TheObjectTakesTheChoicesOwnPictureAndKeepsItsLastWhereAChoiceHasNone) {
    ChoiceTray::Config settings = config();
    // Gives choice 2 no picture of its own. Without a tagOffset the argument is the button's tag,
    // so button 3 asks for big_3.png.
    settings.pictureOf = [](int choice) {
        return choice == 2 ? std::string() : "imgs/test/big_" + std::to_string(choice) + ".png";
    };
    settings.parameterKey = "Parlour_Treasure";
    settings.stored = ChoiceTray::Stored::PICTURE;
    // Hidden on purpose: the landing must show the object as well as change its picture.
    object()->setVisible(false);
    start(std::move(settings));
    chooseAndLand(3);
    EXPECT_TRUE(object()->isVisible());
    EXPECT_EQ(object()->getRenderFile(), "imgs/test/big_3.png") << "tag 3, not the button's picture";
    chooseAndLand(2);
    EXPECT_EQ(object()->getRenderFile(), "imgs/test/big_3.png");
    _harness.tap(centre(finish()));
    // What is stored is the picture the object shows, not the last choice: button 2 was tapped
    // last, but big_3.png is kept.
    EXPECT_EQ(Player::getInstance()->getParameter("Parlour_Treasure"), "imgs/test/big_3.png");

    ui::ImageView* later = image("Img_Dirt");
    const std::string own = later->getRenderFile();
    // A key that was never stored leaves the picture as it is, so a room can call this before any
    // choice was made.
    ChoiceTray::showStoredPicture(later, "Nothing_Kept");
    EXPECT_EQ(later->getRenderFile(), own);
    ChoiceTray::showStoredPicture(later, "Parlour_Treasure");
    EXPECT_EQ(later->getRenderFile(), "imgs/test/big_3.png");
}

class ChoiceTrayFinishTest : public ChoiceTrayTest,
                             public ::testing::WithParamInterface<ChoiceTray::FinishShown> {};

TEST_P(ChoiceTrayFinishTest, FinishShowsAtOnceAtTheFirstChoiceOrAtTheFirstLandingAndTakesNoTouchBefore) {
    const ChoiceTray::FinishShown when = GetParam();
    ChoiceTray::Config settings = config();
    settings.finishShown = when;
    start(std::move(settings));
    EXPECT_EQ(finish()->isVisible(), when == ChoiceTray::FinishShown::AT_ONCE);
    // Left out for AT_ONCE, where the button is visible and this tap would already confirm.
    if (when != ChoiceTray::FinishShown::AT_ONCE) {
        _harness.tap(centre(finish()));
        EXPECT_EQ(_confirmed, 0) << "a hidden button takes no touch";
    }
    choose(2);
    // No time has been advanced since the tap, so this tells FIRST_CHOICE from FIRST_LANDING,
    // which needs the flight to end.
    EXPECT_EQ(finish()->isVisible(), when != ChoiceTray::FinishShown::FIRST_LANDING);
    _harness.advance(ChoiceTray::FLIGHT_TIME + 0.05f);
    EXPECT_TRUE(finish()->isVisible());
    _harness.tap(centre(finish()));
    EXPECT_EQ(_confirmed, 1);
}

INSTANTIATE_TEST_SUITE_P(Rooms, ChoiceTrayFinishTest,
                         ::testing::Values(ChoiceTray::FinishShown::AT_ONCE,
                                           ChoiceTray::FinishShown::FIRST_CHOICE,
                                           ChoiceTray::FinishShown::FIRST_LANDING));

class ChoiceTrayGuideTest : public ChoiceTrayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChoiceTrayGuideTest, ATouchOnAButtonWithdrawsAPendingHintOnlyWhereAsked) {
    const bool cancels = GetParam();
    ChoiceTray::Config settings = config();
    settings.cancelGuideOnEveryEvent = cancels;
    start(std::move(settings));
    int hints = 0;
    kit().setHint([&hints] { ++hints; });
    kit().rearmHint();
    _harness.advance(1.0f);
    // The tap comes 1.0 s into the 1.5 s wait for the hint. After another 0.6 s an untouched hint
    // has fired once, while a withdrawn one has not.
    choose(1);
    _harness.advance(0.6f);
    EXPECT_EQ(hints, cancels ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(CancelsOrNot, ChoiceTrayGuideTest, ::testing::Bool());
