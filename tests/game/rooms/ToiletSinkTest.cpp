/*
 * Plays the toilet sink repair with simulated touches and simulated time, then reads back the step
 * index, node visibility, sounds and the stored tap choice. The first fixture puts the form on the
 * scene; unscrew() takes it from step 0 to step 1 and fitPipes() from 1 to 2, so they have to run
 * in that order. The second fixture skips the repair and opens the choice of tap styles directly.
 * Waits add up within a test, and several are set just before or just after the moment under test.
 */
#include "GUI/Rooms/Toilet/ToiletSinkForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;

namespace {
constexpr int SOUND_STEP_DONE = 29;
} // namespace

class ToiletSinkTest : public roomtest::RoomTest {
protected:
    ToiletSinkTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_TOILET_SINK);
        _form = ToiletSinkForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    // The search stays under the basin because a name can occur twice in the layout:
    // "Img_Sink_WaterTap" is also a tool in the tray.
    Node* sink(const std::string& name) { return find(name, find("Img_Sink")); }
    Node* board(const std::string& name) { return find(name, find("Panel_Puzzle")); }
    Node* pipe(int k) { return board("Img_Tools" + std::to_string(k)); }
    // The zero is fixed text, so k has to be a single digit: 3 gives "Img_Part03", the slot for
    // "Img_Tools3".
    Node* slot(int k) { return board("Img_Part0" + std::to_string(k)); }
    // Asked for again at each use, since the current tool changes with the step.
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    int step() { return _form->kit().stepIndex(); }
    // One wrench hit: a level drag of 200 units, then a pause that keeps it apart from the next
    // hit.
    void stroke() {
        _harness.drag(Vec2(150, 580), Vec2(350, 580), 0.25f, 8);
        _harness.advance(0.7f);
    }
    // Needs a form still at step 0. The first wait lets the wrench arrive, and the strokes count
    // after it has been dropped on the screw panel.
    void unscrew() {
        _harness.advance(1.55f);
        dragOnto(tool()->_placeholder, sink("Panel_Luosi"));
        _harness.advance(1.2f);
        for (int hit = 0; hit < ToiletSinkForm::SCREW_HITS; ++hit)
            stroke();
        _harness.advance(1.0f);
    }
    void fitPipes() {
        _harness.advance(0.6f);
        for (int k = 1; k <= ToiletSinkForm::PIPES; ++k) {
            dragOnto(pipe(k), slot(k));
            _harness.advance(0.4f);
        }
        // Time for the full board to close; without it the step would still be 1 when the caller
        // goes on.
        _harness.advance(0.5f + 0.35f);
    }
    ToiletSinkForm* _form = nullptr;
};

TEST_F(ToiletSinkTest, ThreeWrenchHitsTakeTheScrewPanelOffAndTheBoardPopsOutOfThePipe) {
    EXPECT_FALSE(find("Panel_Puzzle")->isVisible());
    EXPECT_FALSE(sink("Img_Mirror_Pipe2")->isVisible());
    EXPECT_EQ(sink("Img_Mirror_Pipe1")->getLocalZOrder(), -1) << "behind the basin";
    // Just short of the wrench's arrival, which unscrew() then waits out in full.
    _harness.advance(1.45f);
    EXPECT_FALSE(_services.has("slide")) << "the wrench's hint waits for its arrival";
    unscrew();
    EXPECT_FALSE(sink("Panel_Luosi")->isVisible());
    ASSERT_EQ(step(), 1);
    EXPECT_TRUE(find("Panel_Puzzle")->isVisible());
    EXPECT_FALSE(contains(takeSounds(), SOUND_STEP_DONE)) << "the wrench ends silently";
}

TEST_F(ToiletSinkTest, EachPipeFitsOnlyItsOwnSlotAndTheBoardClosesIntoTheNewPipe) {
    unscrew();
    ASSERT_EQ(step(), 1);
    _harness.advance(0.6f);
    const Vec2 home = pipe(2)->getPosition();
    dragOnto(pipe(2), slot(3));
    _harness.advance(0.6f);
    EXPECT_TRUE(pipe(2)->isVisible());
    EXPECT_EQ(pipe(2)->getPosition(), home) << "another slot sends it home";
    EXPECT_EQ(slot(3)->getOpacity(), 255);

    // Stops one short of PIPES, so that the board can be seen waiting before the last pipe goes
    // in.
    for (int k = 1; k < ToiletSinkForm::PIPES; ++k) {
        dragOnto(pipe(k), slot(k));
        _harness.advance(0.4f);
        EXPECT_FALSE(pipe(k)->isVisible());
        EXPECT_EQ(slot(k)->getOpacity(), 0);
        EXPECT_TRUE(find("Img_Part", slot(k))->isVisible()) << "the fitted pipe shows in its slot";
    }
    _harness.advance(1.0f);
    EXPECT_EQ(step(), 1) << "the board waits for the fifth pipe";
    dragOnto(pipe(5), slot(5));
    _harness.advance(0.45f);
    EXPECT_EQ(step(), 1);
    _harness.advance(0.4f);
    EXPECT_EQ(step(), 2) << "the brush comes as soon as the board has shrunk";
    EXPECT_FALSE(sink("Img_Mirror_Pipe1")->isVisible());
    EXPECT_TRUE(sink("Img_Mirror_Pipe2")->isVisible());
}

TEST_F(ToiletSinkTest, The255thScrubCleansTheBasinAndTheNewTapIsFittedWithAStar) {
    unscrew();
    fitPipes();
    ASSERT_EQ(step(), 2);
    Node* dirt = sink("Img_Sink_Dirty");
    _harness.advance(1.55f);
    // A rub counts one scrub more than its last argument. Here 99 gives 100 scrubs and opacity 255
    // - 100 = 155; 153 brings the total to 254, still step 2; the rub with 0 is the 255th and ends
    // the step.
    rub(tool()->_placeholder, dirt, 99);
    _harness.advance(0.5f);
    EXPECT_EQ(dirt->getOpacity(), 155);
    EXPECT_TRUE(_log.contains("target.opacity=155"));
    rub(tool()->_placeholder, dirt, 153);
    _harness.advance(0.5f);
    EXPECT_EQ(step(), 2);
    // Drops the sounds gathered so far, so the next check hears the last scrub alone.
    takeSounds();
    rub(tool()->_placeholder, dirt, 0);
    EXPECT_TRUE(contains(takeSounds(), SOUND_STEP_DONE));
    _harness.advance(1.05f);
    ASSERT_EQ(step(), 3);

    Node* tap = sink("Img_Sink_WaterTap");
    EXPECT_FALSE(tap->isVisible());
    _harness.advance(1.55f);
    dragOnto(tool()->_placeholder, tap);
    _harness.advance(0.3f);
    EXPECT_TRUE(tap->isVisible());
    EXPECT_TRUE(contains(takeSounds(), SOUND_STEP_DONE));
    _harness.advance(1.0f);
    EXPECT_EQ(step(), 4);
    EXPECT_FALSE(loggedMissingNode());
}

class ToiletTapStyleTest : public ToiletSinkTest {
protected:
    ToiletTapStyleTest() {
        // The base constructor has already built the form, so the style list can be opened without
        // playing steps 0 to 3.
        _form->prepareTools5();
        _harness.advance(1.05f);
    }
    ui::ImageView* style(int i) {
        return dynamic_cast<ui::ImageView*>(find("Img_Tools_" + std::to_string(i)));
    }
    ui::ImageView* tap() { return dynamic_cast<ui::ImageView*>(sink("Img_Sink_WaterTap")); }
    // Style nodes count from 1 and the stored text from 0, so a pick of style(3) is stored as "2".
    std::string stored() const { return Player::getInstance()->getParameter(ToiletSinkForm::TAP_PARAMETER); }
};

TEST_F(ToiletTapStyleTest, FinishingWithoutAPickKeepsStyleZeroAndTheTapsOwnPicture) {
    EXPECT_EQ(find("Img_WaterTap_List")->getPosition(), find("Img_Localtion_Dot3")->getPosition());
    const std::string picture = tap()->getRenderFile();
    _harness.tap(centre(find("Btn_Finish")));
    EXPECT_EQ(stored(), "0");
    EXPECT_EQ(tap()->getRenderFile(), picture);
}

TEST_F(ToiletTapStyleTest, TheLastStyleReleasedIsKeptAndTheLastCopyLandedShows) {
    _harness.tap(centre(style(6)));
    _harness.advance(0.2f);
    _harness.tap(centre(style(3)));
    // The first copy has now flown for 0.55 s and has landed, while the second has had 0.35 s and
    // is still on its way; 0.2 s later it lands too and replaces the picture.
    _harness.advance(0.35f);
    EXPECT_EQ(tap()->getRenderFile(), style(6)->getRenderFile());
    _harness.advance(0.2f);
    EXPECT_EQ(tap()->getRenderFile(), style(3)->getRenderFile());
    _harness.tap(centre(find("Btn_Finish")));
    EXPECT_EQ(stored(), "2");
    _harness.tap(centre(style(5)));
    _harness.advance(0.6f);
    EXPECT_EQ(tap()->getRenderFile(), style(3)->getRenderFile()) << "the result swallows further picks";
    // With the 0.6 s above this makes 2.05 s since the confirmation, just past the 2.0 s delay.
    _harness.advance(1.45f);
    EXPECT_EQ(_services.count("win 30"), 1) << "2.0 s after the confirmation";
    EXPECT_FALSE(_services.has("welldone"));
}
