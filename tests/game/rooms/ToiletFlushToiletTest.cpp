/*
 * Plays the flush toilet repair from the first dirt to the choice of a freshener picture, with
 * touches and waits in place of a player. The steps run in order: brush, fit the plunger, three
 * pumps, flush, second dirt, freshener. The helpers act on whatever tool the kit currently holds,
 * so they must be called in that order, and each waits long enough for the next step to begin. The
 * second fixture skips these steps and starts at the tray of boxes.
 */
#include "GUI/Rooms/Toilet/ToiletFlushToiletForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_STEP_DONE = 29;
constexpr int SOUND_PLUNGER = 211;
constexpr int SOUND_FLUSH = 212;
constexpr int SOUND_TRAY_IN = 24;
} // namespace

class ToiletFlushToiletTest : public roomtest::RoomTest {
protected:
    ToiletFlushToiletTest() {
        // MiniGameKit::returnToHub picks the room from the object under repair, so the object is
        // set before the form exists.
        Player::getInstance()->startFixSubModule(WINDOW_ID_TOILET_FLUSH_TOILET);
        _form = ToiletFlushToiletForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    Node* bowl(const std::string& name) { return find(name, find("Img_Toliet")); }
    ui::Widget* plunger() { return dynamic_cast<ui::Widget*>(bowl("Img_Toliet_Plunger")); }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    int step() { return _form->kit().stepIndex(); }
    // The move onto the dirt scrubs it too.
    void scrub(Node* dirt, int rubs) {
        // rub() makes one move onto the dirt and then the moves it is given, so 100 scrubs are 1 +
        // 99, and a single scrub passes 0.
        rub(tool()->_placeholder, dirt, rubs - 1);
        _harness.advance(0.5f);
    }
    void brushOff(const std::string& dirt) {
        // The tool has to be at its station before it is dragged; the last 0.05 s is a margin of
        // three frames.
        _harness.advance(1.55f);
        scrub(bowl(dirt), ToiletFlushToiletForm::DIRT_WORK);
        // Together with the 0.5 s inside scrub this makes 1.05 s, just past the 1.0 s wait before
        // the next step.
        _harness.advance(0.55f);
    }
    void fit(const std::string& target) {
        _harness.advance(1.55f);
        dragOnto(tool()->_placeholder, bowl(target));
        // 0.3 s for the flight onto the target, then 1.0 s until the next step.
        _harness.advance(0.3f + 1.0f);
    }
    void pump() {
        _harness.tap(centre(plunger()));
        // Touch comes back 1.0 s after a pump, and a tap before that is ignored, so successive
        // calls each count as one pump.
        _harness.advance(1.05f);
    }
    void upToThePumps() {
        brushOff("Img_Toliet_Dirty_1");
        fit("Img_Toliet_Plunger");
        // A failed ASSERT only returns from this helper, which is why it is a void function; the
        // calling test carries on.
        ASSERT_EQ(step(), 2);
    }
    ToiletFlushToiletForm* _form = nullptr;
};

TEST_F(ToiletFlushToiletTest, TheDirtFadesWithEachScrubAndGoesAfterExactly255) {
    Node* dirt = bowl("Img_Toliet_Dirty_1");
    _harness.advance(1.55f);
    _harness.drag(centre(tool()->_placeholder), Vec2(700, 600), 0.3f, 20);
    _harness.advance(0.5f);
    EXPECT_EQ(dirt->getOpacity(), 255) << "moves that miss the dirt change nothing";
    // Each scrub takes one off the opacity: 255 - 100 = 155, then 154 more leave 1, and the last
    // single scrub ends the step.
    scrub(dirt, 100);
    EXPECT_EQ(dirt->getOpacity(), 155);
    scrub(dirt, 154);
    EXPECT_EQ(dirt->getOpacity(), 1);
    EXPECT_FALSE(tool()->_isFinished);
    // Drops what was recorded so far, so the step sound below can only come from the last scrub.
    takeSounds();
    scrub(dirt, 1);
    EXPECT_TRUE(tool()->_isFinished);
    EXPECT_TRUE(contains(takeSounds(), SOUND_STEP_DONE));
    _harness.advance(0.55f);
    EXPECT_EQ(step(), 1);
}

TEST_F(ToiletFlushToiletTest, ThreePumpsWithRestsInBetweenStartTheFlushAtOnce) {
    upToThePumps();
    EXPECT_TRUE(plunger()->isVisible());
    _harness.advance(1.55f);
    EXPECT_TRUE(_services.has("click")) << "the tap hint on the plunger";
    takeSounds();
    _harness.tap(centre(plunger()));
    EXPECT_EQ(countOf(takeSounds(), SOUND_PLUNGER), 1);
    _harness.advance(0.4f);
    _harness.tap(centre(plunger()));
    EXPECT_FALSE(contains(takeSounds(), SOUND_PLUNGER)) << "no pump while it pumps";
    _harness.advance(0.65f);
    // The tag counts the pumps still to do: one of three is done, and the tap made in between did
    // not count.
    EXPECT_EQ(plunger()->getTag(), 2);
    pump();
    EXPECT_EQ(step(), 2);
    _harness.tap(centre(plunger()));
    // Just past the 0.8 s of the third pump, and well before the 1.0 s pause that follows other
    // steps.
    _harness.advance(0.85f);
    std::vector<int> sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, SOUND_FLUSH)) << "the swirl starts with the third pump";
    EXPECT_FALSE(contains(sounds, SOUND_STEP_DONE));
    EXPECT_EQ(step(), 3);
    EXPECT_FALSE(plunger()->isVisible());
}

// The touch re-enabled 1.0 s after the last pump must not pump a plunger that is gone.
TEST_F(ToiletFlushToiletTest, APlungerWithItsPumpsDoneTakesNoMore) {
    upToThePumps();
    pump();
    pump();
    _harness.tap(centre(plunger()));
    _harness.advance(1.5f);
    takeSounds();
    _harness.tap(centre(plunger()));
    // Showing the plunger and enabling its touch by force lets the next tap reach it, so it is the
    // spent tag of 0 that has to refuse the pump.
    plunger()->setVisible(true);
    plunger()->setTouchEnabled(true);
    _harness.tap(centre(plunger()));
    _harness.advance(1.0f);
    EXPECT_EQ(plunger()->getTag(), 0);
    EXPECT_FALSE(contains(takeSounds(), SOUND_FLUSH)) << "no second flush";
    // The waits since the third pump's tap now make 3.1 s, past the flush's end at 0.8 + 2.0 = 2.8
    // s.
    _harness.advance(0.6f);
    EXPECT_EQ(step(), 4);
}

TEST_F(ToiletFlushToiletTest, TheFlushTakesTwoSecondsWithoutHintThenTheFreshenerSlidesInWithItsSound) {
    upToThePumps();
    pump();
    pump();
    _harness.tap(centre(plunger()));
    // Forgets the tap hints given during the pumps, so the checks below see only hints from the
    // flush.
    _services.calls.clear();
    // The third pump ends 0.8 s after the tap; the old water swirls away for 1.0 s, the clean water
    // swirls in for 1.0 s.
    _harness.advance(0.8f + 0.9f);
    Node* cleanWater = bowl("Img_Toliet_Water2");
    EXPECT_FALSE(cleanWater->isVisible());
    // After 0.9 s of a 1.0 s shrink the scale is about 0.1; one frame changes it by roughly 0.017,
    // hence the tolerance.
    EXPECT_NEAR(bowl("Img_Toliet_Water1")->getScale(), 0.1f, 0.03f);
    _harness.advance(0.2f);
    EXPECT_TRUE(cleanWater->isVisible());
    EXPECT_EQ(step(), 3);
    _harness.advance(0.95f);
    EXPECT_EQ(step(), 4) << "two seconds of swirl";
    EXPECT_NEAR(cleanWater->getScale(), 1.0f, 0.001f);
    EXPECT_FALSE(_services.has("slide"));
    EXPECT_FALSE(_services.has("click"));

    brushOff("Img_Toliet_Dirty_2");
    ASSERT_EQ(step(), 5);
    takeSounds();
    _harness.advance(0.95f);
    EXPECT_FALSE(contains(takeSounds(), SOUND_TRAY_IN));
    _harness.advance(0.1f);
    EXPECT_TRUE(contains(takeSounds(), SOUND_TRAY_IN)) << "as the freshener starts sliding";
    _services.calls.clear();
    _harness.advance(2.5f);
    EXPECT_FALSE(_services.has("slide")) << "no hint for the freshener";
    EXPECT_FALSE(loggedMissingNode());
}

class ToiletFragranceTest : public ToiletFlushToiletTest {
protected:
    ToiletFragranceTest() {
        // Goes straight to the tray without playing the earlier steps, then waits for the slide to
        // end, since taps are aimed at where the boxes are at that moment.
        _form->prepareTools7();
        _harness.advance(1.05f);
    }
    ui::ImageView* box(int i) { return dynamic_cast<ui::ImageView*>(find("Img_Tools_" + std::to_string(i))); }
    ui::ImageView* freshener() { return dynamic_cast<ui::ImageView*>(bowl("Img_Toliet_Pomander")); }
};

TEST_F(ToiletFragranceTest, TheTrayComesToItsMarkerAndTheLastBoxLandedDressesTheFreshener) {
    EXPECT_EQ(find("Img_Tools_List")->getPosition(), find("Img_Localtion_Dot3")->getPosition());
    EXPECT_TRUE(find("Btn_Finish")->isVisible());
    // Boxes are named from 1 but tagged from 0, so box 6 carries tag 5.
    EXPECT_EQ(box(1)->getTag(), 0);
    EXPECT_EQ(box(6)->getTag(), 5);
    _harness.tap(centre(box(2)));
    _harness.advance(0.2f);
    _harness.tap(centre(box(5)));
    // 0.55 s after the first tap box 2 has landed, while box 5, tapped 0.2 s later, is still on
    // its way; 0.2 s more and it replaces the first picture.
    _harness.advance(0.35f);
    EXPECT_EQ(freshener()->getRenderFile(), box(2)->getRenderFile());
    _harness.advance(0.2f);
    EXPECT_EQ(freshener()->getRenderFile(), box(5)->getRenderFile());
}

TEST_F(ToiletFragranceTest, FinishWorksWithoutAPickAndTheResultSwallowsEveryTouchUntilTheRoomOpens) {
    const std::string picture = freshener()->getRenderFile();
    _harness.tap(centre(find("Btn_Finish")));
    EXPECT_EQ(freshener()->getRenderFile(), picture) << "no pick, the freshener keeps its own picture";
    EXPECT_TRUE(Player::getInstance()->justFinished);
    EXPECT_FALSE(_services.has("welldone")) << "no object-done popup in the toilet";
    _harness.tap(centre(box(3)));
    _harness.advance(0.6f);
    EXPECT_EQ(freshener()->getRenderFile(), picture) << "no pick after the result";
    // 0.6 + 1.35 = 1.95 s after the result the room is still closed; it opens by 2.05 s, and only
    // once.
    _harness.advance(1.35f);
    EXPECT_FALSE(_services.has("win 30"));
    _harness.advance(0.1f);
    EXPECT_EQ(_services.count("win 30"), 1);
}
