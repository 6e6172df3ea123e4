/*
 * Plays the mirror repair: put the nail in its hole, hammer it in, hang the mirror, rub glue onto
 * its strips and put on the cover. Helpers carry the game from one step to the next by dropping or
 * rubbing the kit's current tool, then wait until the following step has begun, so their order
 * matters. The cover test jumps to the last step by itself. Results are read from the form's
 * nodes, the recorded sounds and the recorded window calls.
 */
#include "GUI/Rooms/Toilet/ToiletMirrorForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;

namespace {
constexpr int SOUND_STEP_DONE = 29;
} // namespace

class ToiletMirrorTest : public roomtest::RoomTest {
protected:
    ToiletMirrorTest() {
        // The room that opens after the repair is looked up from this object, so it is set before
        // the form is created.
        Player::getInstance()->startFixSubModule(WINDOW_ID_TOILET_MIRROR);
        _form = ToiletMirrorForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    Node* item(const std::string& name) { return find(name, find("Panel_Item")); }
    ui::ImageView* nail() { return dynamic_cast<ui::ImageView*>(item("Img_Nail")); }
    // Read afresh from the mirror's children on each call, in the order of the layout.
    std::vector<ui::Widget*> strips() {
        std::vector<ui::Widget*> all;
        for (Node* child : item("Img_Mirror")->getChildren())
            all.push_back(dynamic_cast<ui::Widget*>(child));
        return all;
    }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    int step() { return _form->kit().stepIndex(); }
    // The step's tool in at its station, dropped on `target`, and the 1.0 s to the next step.
    void drop(Node* target, float arrival) {
        _harness.advance(arrival + 0.05f);
        dragOnto(tool()->_placeholder, target);
        _harness.advance(0.3f + 1.0f);
    }
    void hammerIn() {
        // The hammer takes 2.0 s to arrive, longer than the nail's 1.5 s.
        _harness.advance(2.05f);
        dragOnto(tool()->_placeholder, nail());
        _harness.advance(1.0f);
        for (int hit = 0; hit < ToiletMirrorForm::NAIL_HITS; ++hit) {
            // Once the hammer has been dropped, the taps go to the nail itself; 0.8 s lets each
            // hit finish and change the picture before the next.
            _harness.tap(centre(nail()));
            _harness.advance(0.8f);
        }
        _harness.advance(1.0f);
    }
    // The move onto the strip rubs it too.
    void glue(ui::Widget* strip, int rubs) {
        // As rub() already counts one move on arrival, a glue of 1 passes 0 further moves.
        rub(tool()->_placeholder, strip, rubs - 1);
        _harness.advance(0.5f);
    }
    void upToTheGlue() {
        drop(nail(), 1.5f);
        hammerIn();
        drop(item("Img_Mirror"), 2.0f);
        ASSERT_EQ(step(), 3);
        // Leaves the glue at its station, ready to be dragged by the caller.
        _harness.advance(2.05f);
    }
    ToiletMirrorForm* _form = nullptr;
};

TEST_F(ToiletMirrorTest, TheNailGoesIntoItsHoleAndTwoSilentHammerHitsDriveItIn) {
    // At the start the hole is the only visible child of the panel; the other items appear as
    // their steps place them.
    for (Node* child : find("Panel_Item")->getChildren())
        EXPECT_EQ(child->isVisible(), child->getName() == "Img_Nail_Hole") << child->getName();
    _harness.advance(1.6f);
    EXPECT_FALSE(_services.has("slide")) << "the first hint waits for the tool's arrival";
    // 1.6 + 1.45 = 3.05 s from the start: 1.5 s for the nail to arrive and 1.5 s of waiting before
    // the hint.
    _harness.advance(1.45f);
    EXPECT_TRUE(_services.has("slide")) << "1.5 s after the nail arrived";
    dragOnto(tool()->_placeholder, nail());
    _harness.advance(0.3f);
    // The drop shows the nail that belongs to the wall and hides the tool that was dragged, so the
    // two are never seen together.
    EXPECT_TRUE(nail()->isVisible());
    EXPECT_FALSE(tool()->_placeholder->isVisible());
    _harness.advance(1.0f);
    ASSERT_EQ(step(), 1);
    const std::string firstLook = nail()->getRenderFile();

    _harness.advance(2.05f);
    dragOnto(tool()->_placeholder, nail());
    _harness.advance(1.0f);
    _harness.tap(centre(nail()));
    _harness.advance(0.8f);
    EXPECT_EQ(nail()->getRenderFile(), ToiletMirrorForm::NAIL_HALF_IN) << "was " << firstLook;
    // One hit of two changes the picture but does not end the step.
    EXPECT_EQ(step(), 1);
    _harness.tap(centre(nail()));
    _harness.advance(0.8f);
    EXPECT_EQ(nail()->getRenderFile(), ToiletMirrorForm::NAIL_IN);
    EXPECT_FALSE(tool()->_placeholder->isVisible());
    _harness.advance(1.0f);
    EXPECT_EQ(step(), 2);
    EXPECT_FALSE(contains(takeSounds(), SOUND_STEP_DONE)) << "drops and hammer end silently";
}

TEST_F(ToiletMirrorTest, EachGlueStripShowsAsItIsRubbedAndTheLastOneEndsTheStep) {
    drop(nail(), 1.5f);
    hammerIn();
    ASSERT_EQ(step(), 2);
    for (ui::Widget* strip : strips())
        EXPECT_FALSE(strip->isVisible()) << "the mirror comes without its strips";
    drop(item("Img_Mirror"), 2.0f);
    ASSERT_EQ(step(), 3);
    ASSERT_EQ(strips().size(), 4u);
    for (ui::Widget* strip : strips()) {
        // The strips become visible but with opacity 0, so they can be rubbed before there is
        // anything to see.
        EXPECT_TRUE(strip->isVisible());
        EXPECT_EQ(strip->getOpacity(), 0);
    }
    _harness.advance(2.05f);
    takeSounds();
    // Last strip first: the step ends with whichever strip is done last.
    std::vector<ui::Widget*> order = strips();
    std::swap(order.front(), order.back());
    glue(order[0], 100);
    EXPECT_EQ(order[0]->getOpacity(), 100);
    // 100 + 200 rubs are more than a strip needs: the opacity stops at 255 and the tag, the work
    // left, at 0.
    glue(order[0], 200);
    EXPECT_EQ(order[0]->getOpacity(), 255);
    EXPECT_EQ(order[0]->getTag(), 0);
    // Starts after the strip already done and stops before the last: of four strips, these are the
    // second and third.
    for (std::size_t i = 1; i + 1 < order.size(); ++i)
        glue(order[i], ToiletMirrorForm::GLUE_WORK);
    EXPECT_EQ(step(), 3);
    EXPECT_FALSE(contains(takeSounds(), SOUND_STEP_DONE));
    // One rub short of the full work, so the tool must not count as finished yet.
    glue(order.back(), ToiletMirrorForm::GLUE_WORK - 1);
    EXPECT_EQ(order.back()->getOpacity(), ToiletMirrorForm::GLUE_WORK - 1);
    EXPECT_FALSE(tool()->_isFinished);
    glue(order.back(), 1);
    EXPECT_TRUE(tool()->_isFinished);
    EXPECT_TRUE(contains(takeSounds(), SOUND_STEP_DONE));
    _harness.advance(0.55f);
    EXPECT_EQ(step(), 4);
    EXPECT_FALSE(loggedMissingNode());
}

TEST_F(ToiletMirrorTest, TheGlueHintPointsAtAStripStillToRub) {
    upToTheGlue();
    std::vector<ui::Widget*> all = strips();
    // The last strip is left out, so it is the only one the hint can point at.
    for (std::size_t i = 0; i + 1 < all.size(); ++i)
        glue(all[i], ToiletMirrorForm::GLUE_WORK);
    // Hints given while the other strips were rubbed must not count.
    _services.calls.clear();
    _harness.advance(1.55f);
    ASSERT_TRUE(_services.has("indicator"));
    EXPECT_EQ(_services.lastPoint, GTools::getInstance()->toWorldPoint(all.back()));
}

TEST_F(ToiletMirrorTest, TheCoverEndsTheRepairAndTheRoomOpensByItself) {
    _form->prepareTools5();
    Node* cover = item("Img_Mirror_Cover");
    _harness.advance(1.55f);
    dragOnto(tool()->_placeholder, cover);
    // Steps until the cover has landed, at most 30 frames or half a second, so the times below
    // count from the landing and not from the drop.
    for (int frame = 0; frame < 30 && !cover->isVisible(); ++frame)
        _harness.step();
    markTime();
    ASSERT_TRUE(cover->isVisible());
    advanceTo(0.95f);
    EXPECT_FALSE(Player::getInstance()->justFinished);
    advanceTo(1.05f);
    EXPECT_TRUE(Player::getInstance()->justFinished) << "1.0 s after the cover is on";
    EXPECT_FALSE(_services.has("welldone"));
    // The room opens 2.0 s after the result, which came at 1.0 s, so at about 3.0 s on this clock.
    advanceTo(2.95f);
    EXPECT_FALSE(_services.has("win 30"));
    advanceTo(3.05f);
    EXPECT_EQ(_services.count("win 30"), 1);
}
