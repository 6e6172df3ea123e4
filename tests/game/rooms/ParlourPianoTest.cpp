/*
 * Plays the piano repair: three old keys pulled with pliers, five new ones fitted, two nuts
 * unscrewed and five springs linked, as steps 0 to 6 with the puzzles at 3 and 6. The helpers
 * pullKeys, fitKeys and removeNuts must run in that order on a fresh form, since each ends with
 * the wait that brings the step the next one needs. Tests of later steps chain them and assert the
 * step index before going on, so a delay that no longer fits shows up there.
 */
#include "Effects/ParticleSystem.h"
#include "GUI/Rooms/Parlour/ParlourPianoForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_STEP_DONE = 29;
const std::string PICTURES = "imgs/parlour/piano/";
} // namespace

class ParlourPianoTest : public roomtest::RoomTest {
protected:
    ParlourPianoTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_PARLOUR_PIANO);
        _form = ParlourPianoForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    int step() { return _form->kit().stepIndex(); }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    Node* item(const std::string& name) { return find(name, find("Panel_Item")); }
    Node* keyboard(const std::string& name) { return find(name, find("Panel_Puzzle_Keyboard")); }
    Node* spring(int k, const std::string& part) {
        return find(part, find("Img_Piano_Sping_" + std::to_string(k), find("Panel_Puzzle_Spring")));
    }
    // Tool and target hang under different parents, so both are turned into world points first.
    // Callers ask for less than 1.0 and not equality, which leaves room for rounding.
    float distanceToTool(Node* target) {
        return GTools::getInstance()
            ->toWorldPoint(tool()->_placeholder)
            .distance(GTools::getInstance()->toWorldPoint(target));
    }
    void drop(Node* from, Node* to) {
        dragOnto(from, to);
        _harness.advance(0.8f);
    }
    // A tap for the pliers, a stroke for the screwdriver: one counted gesture.
    void pull(Node* key) {
        _harness.tap(centre(key));
        _harness.advance(0.8f);
    }
    void unscrew() {
        // The stroke runs 250 units sideways between fixed points and does not depend on where the
        // nut or the screwdriver is.
        _harness.drag(Vec2(150, 500), Vec2(400, 500), 0.25f, 8);
        _harness.advance(0.8f);
    }
    void pullKeys() {
        _harness.advance(1.6f);
        // The pliers are dragged to the first key alone. After each pull, 1.0 s brings the next
        // step and 0.8 s lets them travel to the next key by themselves, so the later keys need
        // just a tap.
        drop(tool()->_placeholder, item("Img_Key_1"));
        pull(item("Img_Key_1"));
        _harness.advance(1.0f + 0.8f);
        pull(item("Img_Key_2"));
        _harness.advance(1.0f + 0.8f);
        pull(item("Img_Key_3"));
        _harness.advance(1.0f);
    }
    void fitKeys() {
        // The mixed order shows that the slots need no sequence. The wait afterwards covers 0.9 s
        // until the board has closed and 1.0 s until step 4.
        for (int k : {5, 2, 4, 1, 3})
            drop(keyboard("Img_Tools_" + std::to_string(k)), keyboard("Img_Part_" + std::to_string(k)));
        _harness.advance(0.5f + 0.4f + 1.0f);
    }
    void removeNuts() {
        _harness.advance(1.6f);
        drop(tool()->_placeholder, item("Img_Piano_Nut_1"));
        unscrew();
        _harness.advance(1.0f + 0.8f);
        unscrew();
        _harness.advance(1.0f);
    }
    ParlourPianoForm* _form = nullptr;
};

TEST_F(ParlourPianoTest, ThePliersPullTheThreeKeysMovingOnByThemselvesAndGoHomeAfterTheLast) {
    _harness.advance(1.6f);
    ItemWidget* pliers = tool();
    ASSERT_NE(pliers, nullptr);
    drop(pliers->_placeholder, item("Img_Key_1"));
    pull(item("Img_Key_1"));
    EXPECT_FALSE(item("Img_Key_1")->isVisible());
    EXPECT_TRUE(item("Img_Key_1_0")->isVisible());
    EXPECT_LT(distanceToTool(item("Img_Key_1")), 1.0f) << "the pliers stay on the pulled key";
    _harness.advance(1.0f);
    ASSERT_EQ(step(), 1);
    // Drops the hints recorded so far, so the slide check further down speaks for the second and
    // third key alone.
    _services.calls.clear();
    _harness.advance(0.8f);
    EXPECT_LT(distanceToTool(item("Img_Key_2")), 1.0f) << "they move on by themselves";
    pull(item("Img_Key_2"));
    _harness.advance(1.0f + 0.8f);
    ASSERT_EQ(step(), 2);
    pull(item("Img_Key_3"));
    EXPECT_TRUE(item("Img_Key_3_0")->isVisible());
    EXPECT_FALSE(_services.has("slide")) << "no hint while the pliers move on";
    EXPECT_TRUE(pliers->_isFinished);
    _harness.advance(1.0f);
    EXPECT_EQ(step(), 3);
    EXPECT_FALSE(pliers->_placeholder->isVisible()) << "home and put away";
}

TEST_F(ParlourPianoTest, EachNewKeyFitsOnlyItsOwnSlotAndTheKeyboardShowsRepairedWhenTheBoardHasClosed) {
    pullKeys();
    ASSERT_EQ(step(), 3);
    EXPECT_TRUE(find("Panel_Puzzle_Keyboard")->isVisible());
    drop(keyboard("Img_Tools_2"), keyboard("Img_Part_3"));
    EXPECT_TRUE(keyboard("Img_Tools_2")->isVisible()) << "another number's slot sends it home";
    // Key 3 is held back: with four of five fitted the bad keyboard must still be on view, and its
    // drop then closes the board.
    for (int k : {5, 2, 4, 1})
        drop(keyboard("Img_Tools_" + std::to_string(k)), keyboard("Img_Part_" + std::to_string(k)));
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(keyboard("Img_Part_4"))->getRenderFile(),
              PICTURES + "key_new_4.png");
    EXPECT_TRUE(item("Img_Piano_Key_Bad")->isVisible());
    takeSounds();
    drop(keyboard("Img_Tools_3"), keyboard("Img_Part_3"));
    _harness.advance(0.5f + 0.4f);
    // The board must be gone from the scene and not merely hidden, so the lookup has to come back
    // empty.
    EXPECT_EQ(TestHarness::findByName(_scene, "Panel_Puzzle_Keyboard"), nullptr);
    EXPECT_FALSE(item("Img_Piano_Key_Bad")->isVisible());
    EXPECT_TRUE(item("Img_Piano_Key_Good")->isVisible());
    EXPECT_FALSE(contains(takeSounds(), SOUND_STEP_DONE)) << "the steps between play no step-done sound";
    _harness.advance(1.0f);
    EXPECT_EQ(step(), 4);
}

TEST_F(ParlourPianoTest, EachNutDropsOutOfSightAndTheScrewdriverMovesOnToTheSecond) {
    pullKeys();
    fitKeys();
    ASSERT_EQ(step(), 4);
    _harness.advance(1.6f);
    ItemWidget* screwdriver = tool();
    Node* nut1 = item("Img_Piano_Nut_1");
    // Saved first because the nut itself falls. It serves as the base for the depth of the fall
    // and as the spot where the screwdriver must have stayed.
    const Vec2 nutHome = nut1->getPosition();
    drop(screwdriver->_placeholder, nut1);
    unscrew();
    // unscrew has already waited 0.8 s, so the nut is looked at 1.0 s after the stroke.
    _harness.advance(0.2f);
    EXPECT_LT(nut1->getPositionY(), nutHome.y - 600.0f) << "a window height down";
    EXPECT_EQ(nut1->getOpacity(), 0);
    EXPECT_LT(GTools::getInstance()->toWorldPoint(screwdriver->_placeholder).distance(nutHome), 1.0f)
        << "the screwdriver stays on the nut's place";
    _harness.advance(0.8f + 0.8f);
    EXPECT_LT(distanceToTool(item("Img_Piano_Nut_2")), 1.0f);
    unscrew();
    EXPECT_TRUE(screwdriver->_isFinished);
    _harness.advance(1.0f);
    EXPECT_EQ(step(), 6);
}

TEST_F(ParlourPianoTest, TheFifthSpringClosesTheBoardAndOnlyThenTheRepairEndsWithItsSoundAndStar) {
    pullKeys();
    fitKeys();
    removeNuts();
    ASSERT_EQ(step(), 6);
    // Pressing a spring's end is enough to raise the spark. Letting go without a move links
    // nothing, so spring 1 can be linked with the others below.
    _harness.touchDown(0, centre(spring(1, "Part_From")));
    ParticleSystem* spark = nullptr;
    // Keeps the last particle child found, which is the one added most recently if there are
    // several.
    for (Node* child : _form->getChildren())
        if (auto* particle = dynamic_cast<ParticleSystem*>(child))
            spark = particle;
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getFileName(), "effect/wire/effect_dianliu_hongse.plist");
    EXPECT_EQ(spark->getColor(), Color3B::BLUE) << "the red spark tinted blue";
    _harness.touchUp(0, centre(spring(1, "Part_From")));
    for (int k : {4, 1, 5, 3})
        dragOnto(spring(k, "Part_From"), spring(k, "Part_To"));
    _harness.advance(0.5f);
    takeSounds();
    dragOnto(spring(2, "Part_From"), spring(2, "Part_To"));
    // The looks at 0.75 s and 0.85 s after the fifth link bracket the closing of the board, whose
    // end must bring the sound and the good springs.
    _harness.advance(0.75f);
    EXPECT_FALSE(contains(takeSounds(), ParlourPianoForm::SOUND_SPRINGS_DONE)) << "the board is closing";
    _harness.advance(0.1f);
    EXPECT_EQ(countOf(takeSounds(), ParlourPianoForm::SOUND_SPRINGS_DONE), 1);
    EXPECT_FALSE(item("Img_Piano_Spring_Bad")->isVisible());
    EXPECT_TRUE(item("Img_Piano_Spring_Good")->isVisible());
    const Vec2 springs = GTools::getInstance()->toWorldPoint(item("Img_Piano_Spring_Good"));
    int stars = 0;
    // The comparison adds 1 or 0, so sparks, and stars at another point, leave the count
    // unchanged.
    for (Node* child : _form->getChildren())
        if (auto* particle = dynamic_cast<ParticleSystem*>(child))
            stars += particle->getFileName() == MiniGameKit::STAR && particle->getPosition() == springs;
    EXPECT_EQ(stars, 1);
    _harness.advance(1.05f);
    ASSERT_TRUE(_services.has("welldone"));
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 20"));
    EXPECT_FALSE(loggedMissingNode());
}
