/*
 * Plays the sofa repair step by step: cover and board off, springs linked in a puzzle, board and
 * cover back on, holes patched and then sewn. The helpers build on one another, each playing from
 * the start up to a later step, so a test calls just the one that ends where it begins. Their
 * waits add up the part's flight, the change of step and the arrival of the next tool. A node's
 * tag shows its progress, with 0 meaning done for both a spring and a hole.
 */
#include "GUI/Rooms/Basement/BasementSofaForm.h"
#include "UI/ImageView.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_SPARK = 306;
constexpr int SOUND_LINK = 605;
constexpr int SOUND_STITCH = 604;
} // namespace

class BasementSofaTest : public roomtest::RoomTest {
protected:
    // The sofa is made the object under repair before its form is created, and the form is in the
    // scene before a test body starts.
    BasementSofaTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_BASEMENT_SOFA);
        _form = BasementSofaForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    // Searches inside one panel, because Img_Cover and Img_Board are looked up both here and among
    // the tools.
    Node* item(const std::string& name) { return find(name, find("Panel_Item")); }
    Node* tools(const std::string& name) { return find(name, find("Panel_Tools")); }
    Node* spring(int i, const std::string& part) {
        return find(part, find("Img_Spring_" + std::to_string(i), find("Panel_Puzzle")));
    }
    // Unlike drop(), this adds no wait: a link counts on release.
    void link(int from, int to) { dragOnto(spring(from, "Part_From"), spring(to, "Part_To")); }
    // A dropped part flies onto its target (at 1000 units a second) before it counts.
    void drop(Node* part, Node* target) {
        dragOnto(part, target);
        // At 1000 units a second, 0.8 s is enough for a flight of up to 800 units.
        _harness.advance(0.8f);
    }
    void takeCoverAndBoardOff() {
        drop(item("Img_Cover"), item("Panel_Target"));
        _harness.advance(1.0f);
        drop(item("Img_Board"), item("Panel_Target"));
        _harness.advance(1.0f);
    }
    // Ends in step 3, with the puzzle open: cover and board take steps 0 and 1, and the tap on the
    // springs is step 2.
    void openPuzzle() {
        takeCoverAndBoardOff();
        _harness.tap(centre(item("Panel_Spring")));
        _harness.advance(1.0f);
        _harness.advance(0.6f);
    }
    void rewire() {
        openPuzzle();
        link(2, 2);
        link(3, 3);
        link(1, 1);
        // The board starts to close 0.5 s after the last link, and the extra 0.31 s lets its panel
        // go and step 4 begin.
        _harness.advance(0.5f + 0.31f);
    }
    void fitBoardAndCover() {
        rewire();
        _harness.advance(1.6f);
        drop(tools("Img_Board"), item("Img_Board_Goods"));
        // 1.0 s for the change of step, then 1.6 s for the next tool to arrive. Dragging the cover
        // sooner would find it not yet in place.
        _harness.advance(1.0f + 1.6f);
        drop(tools("Img_Cover"), item("Img_Cover_Goods"));
        _harness.advance(1.0f + 1.1f);
    }
    // Design and hole are independent: patch(4, 2) drags design 4 onto hole 2.
    void patch(int design, int hole) {
        drop(find("Img_Tools_" + std::to_string(design), tools("Img_Tools_Bg")),
             item("Img_Broken_" + std::to_string(hole)));
    }
    const std::string& picture(const std::string& name) {
        return dynamic_cast<ui::ImageView*>(item(name))->getRenderFile();
    }
    // Taps on the needle settled on its hole until the hole's stitch is done.
    void stitch(int hole) {
        Node* target = item("Img_Broken_" + std::to_string(hole));
        // Each tap is one stitch, and the hole's tag falls to 0 when it is finished. The limit of
        // 20 taps makes a hole that never finishes fail a later check instead of looping forever.
        for (int i = 0; i < 20 && target->getTag() > 0; ++i) {
            _harness.tap(centre(target));
            _harness.advance(0.6f);
        }
        _harness.advance(0.6f);
    }
    BasementSofaForm* _form = nullptr;
};

TEST_F(BasementSofaTest, CoverAndBoardComeOffWithTheStarWhereTheyLay) {
    ItemWidget* cover = _form->kit().currentWidget();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isEnabled()) << "no slide-in";
    // Read before the drag, because after the drop the hidden cover is back at its default
    // position and no longer shows where it lay.
    const Vec2 lay = GTools::getInstance()->toWorldPoint(item("Img_Cover"));
    drop(item("Img_Cover"), item("Panel_Target"));
    EXPECT_FALSE(item("Img_Cover")->isVisible());
    EXPECT_EQ(item("Img_Cover")->getPosition(), cover->getDefaultPosition());
    // The star is recognised among the form's children by its z-order of 100 and a position less
    // than half a unit from the cover's old place.
    bool starWhereItLay = false;
    for (Node* child : _form->getChildren())
        starWhereItLay |= child->getLocalZOrder() == 100 && child->getPosition().distance(lay) < 0.5f;
    EXPECT_TRUE(starWhereItLay);
    _harness.advance(0.5f);
    EXPECT_EQ(_form->kit().stepIndex(), 1);
}

TEST_F(BasementSofaTest, SpringsLinkInAnyOrderAndTheBoardClosesHalfASecondAfterTheLast) {
    openPuzzle();
    ASSERT_EQ(_form->kit().stepIndex(), 3);
    takeSounds();
    // Spring 1's start is dropped on spring 2's end. The spark shows that the drag began, and the
    // tag still at 1 shows that nothing was linked.
    link(1, 2);
    std::vector<int> sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, SOUND_SPARK));
    EXPECT_FALSE(contains(sounds, SOUND_LINK)) << "another spring's end is a wrong release";
    EXPECT_EQ(find("Img_Spring_1", find("Panel_Puzzle"))->getTag(), 1);
    link(2, 2);
    EXPECT_TRUE(contains(takeSounds(), SOUND_LINK));
    EXPECT_TRUE(spring(2, "Img_Wire")->isVisible());
    EXPECT_EQ(find("Img_Spring_2", find("Panel_Puzzle"))->getOpacity(), 0)
        << "the sofa hides a linked spring";
    dragOnto(spring(2, "Part_From"), spring(2, "Part_To"));
    EXPECT_FALSE(contains(takeSounds(), SOUND_SPARK)) << "a linked spring's start is empty board";
    link(3, 3);
    link(1, 1);
    markTime();
    // Only springs 3 and 1 count here, since the sound of spring 2's link was taken earlier.
    EXPECT_EQ(countOf(takeSounds(), SOUND_LINK), 2);
    advanceTo(0.45f);
    EXPECT_NE(TestHarness::findByName(_form, "Panel_Puzzle"), nullptr);
    EXPECT_EQ(_form->kit().stepIndex(), 3);
    advanceTo(0.85f);
    EXPECT_EQ(_form->kit().stepIndex(), 4);
    EXPECT_EQ(TestHarness::findByName(_form, "Panel_Puzzle"), nullptr) << "the board's panel is gone";
}

TEST_F(BasementSofaTest, ASecondFingerIsRefusedDuringADrag) {
    openPuzzle();
    // Finger 0 holds spring 1 while finger 1 makes a complete drag on spring 2. Spring 2 must stay
    // unlinked, and finger 1's release must not end the first drag, which then links spring 1.
    _harness.touchDown(0, centre(spring(1, "Part_From")));
    _harness.touchDown(1, centre(spring(2, "Part_From")));
    _harness.touchMove(1, centre(spring(2, "Part_To")));
    _harness.touchUp(1, centre(spring(2, "Part_To")));
    EXPECT_EQ(find("Img_Spring_2", find("Panel_Puzzle"))->getTag(), 1);
    _harness.touchMove(0, centre(spring(1, "Part_To")));
    _harness.touchUp(0, centre(spring(1, "Part_To")));
    EXPECT_EQ(find("Img_Spring_1", find("Panel_Puzzle"))->getTag(), 0);
}

TEST_F(BasementSofaTest, PuzzleHintPointsOnlyAtUnlinkedSprings) {
    openPuzzle();
    // With springs 1 and 3 linked, spring 2 is the only place the hint may start from.
    link(1, 1);
    link(3, 3);
    _harness.advance(1.6f);
    ASSERT_TRUE(_services.has("slide"));
    EXPECT_LT(_services.slideFrom.distance(GTools::getInstance()->toWorldPoint(spring(2, "Part_From"))),
              0.5f);
}

TEST_F(BasementSofaTest, PatchesOfAnyDesignOnAnyHoleEachHoleKeepingItsDesignThroughTheSewing) {
    fitBoardAndCover();
    ASSERT_EQ(_form->kit().stepIndex(), 6);
    // In the picture name the first number is the design and the second the stage, so patch_4_0 is
    // design 4 freshly laid.
    patch(4, 2);
    EXPECT_EQ(picture("Img_Broken_2"), "imgs/basement/sofa/patch_4_0.png");
    // Hole 2 is taken, so design 5 stays among the tools and can still go on hole 1 below.
    patch(5, 2);
    EXPECT_TRUE(find("Img_Tools_5", tools("Img_Tools_Bg"))->isVisible())
        << "a patched hole takes no second patch";
    patch(1, 3);
    patch(5, 1);
    EXPECT_EQ(item("Img_Broken_1")->getTagInt(), 5);
    _harness.advance(1.0f + 2.1f);
    ASSERT_EQ(_form->kit().stepIndex(), 7);
    takeSounds();
    // Only hole 1 is given the needle by hand. Holes 3 and 2 are sewn later without a drag, so the
    // needle has to move on by itself.
    drop(tools("Img_Needle"), item("Img_Broken_1"));
    _harness.advance(1.0f);
    stitch(1);
    EXPECT_TRUE(contains(takeSounds(), SOUND_STITCH));
    // The finished stage differs by hole, 3 for hole 1, 2 for hole 3 and 1 for hole 2, while the
    // design number stays the one that was laid.
    EXPECT_EQ(picture("Img_Broken_1"), "imgs/basement/sofa/patch_5_3.png");
    _harness.advance(0.5f);
    EXPECT_EQ(_form->kit().stepIndex(), 8);
    _harness.advance(1.5f);
    stitch(3);
    EXPECT_EQ(picture("Img_Broken_3"), "imgs/basement/sofa/patch_1_2.png");
    _harness.advance(2.0f);
    EXPECT_EQ(_form->kit().stepIndex(), 9);
    stitch(2);
    EXPECT_EQ(picture("Img_Broken_2"), "imgs/basement/sofa/patch_4_1.png");
    _harness.advance(0.5f);
    EXPECT_TRUE(_services.has("welldone"));
    EXPECT_FALSE(loggedMissingNode());
}

TEST_F(BasementSofaTest, AMissingPatchRowIsLoggedAndTheHoleKeepsItsPicture) {
    fitBoardAndCover();
    // Changes the ID of every row of design 3 in place, so the lookup for that design finds no
    // match.
    for (SofaPatch* row : ItemList::getInstance()->getSofaPatchList(3))
        row->ID = 99;
    patch(3, 1);
    EXPECT_TRUE(_log.contains("no SofaPatch of design 3 and index 0"));
    EXPECT_EQ(picture("Img_Broken_1"), "imgs/basement/sofa/hole.png");
    patch(1, 2);
    patch(2, 3);
    _harness.advance(1.0f + 2.1f);
    EXPECT_EQ(_form->kit().stepIndex(), 7) << "the step still completes";
}

TEST_F(BasementSofaTest, EachSpringSquashesOnceFiveToFourteenSecondsAfterOpening) {
    Node* springs = item("Panel_Spring");
    for (Node* spring : springs->getChildren())
        EXPECT_EQ(spring->getNumberOfRunningActions(), 1u);
    // No spring may have moved at 4.9 s, just short of the earliest squash at 5 s. The next 10 s
    // lead to 14.9 s, past the latest at 14 s, when each spring's single action must be over.
    _harness.advance(4.9f);
    for (Node* spring : springs->getChildren())
        EXPECT_EQ(spring->getScaleX(), 1.0f);
    _harness.advance(10.0f);
    for (Node* spring : springs->getChildren())
        EXPECT_EQ(spring->getNumberOfRunningActions(), 0u);
}
