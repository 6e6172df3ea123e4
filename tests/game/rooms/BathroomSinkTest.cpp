/*
 * Plays the bathroom sink repair: a wrench opens the drain, rubbish goes into a bin, a new cover
 * is fitted and screwed down, and a brush clears four spots. The step helpers wait for the current
 * tool to come in, work with it and then wait for the next step, so they have to be called in play
 * order. unscrew serves both step 0 and step 3, because each takes three strokes on the same
 * screw.
 */
#include "GUI/Rooms/Bathroom/BathroomSinkForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_BIN_CLOSE = 304;
constexpr int SOUND_STEP_DONE = 29;
} // namespace

class BathroomSinkTest : public roomtest::RoomTest {
protected:
    BathroomSinkTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_BATHROOM_SINK);
        _form = BathroomSinkForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    Node* drain(const std::string& name) { return find(name, find("Img_FloorDrain")); }
    Node* tools(const std::string& name) { return find(name, find("Panel_Tools")); }
    // Searched under Panel_Localtion because the bin has a child named Img_Localtion_Dot1 as well.
    Node* marker(int n) { return find("Img_Localtion_Dot" + std::to_string(n), find("Panel_Localtion")); }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    int step() { return _form->kit().stepIndex(); }
    void stroke() {
        _harness.drag(Vec2(150, 580), Vec2(350, 580), 0.25f, 8);
        _harness.advance(0.7f);
    }
    void wrenchOntoScrew() {
        _harness.advance(1.6f);
        dragOnto(tool()->_placeholder, drain("Img_Drain_Screw"));
        _harness.advance(1.2f);
    }
    void unscrew() {
        wrenchOntoScrew();
        for (int i = 0; i < 3; ++i)
            stroke();
        _harness.advance(1.0f);
    }
    // Copies the children into a list first, because a binned piece changes its parent to the bin
    // and so leaves the container being walked.
    std::vector<Node*> rubbish() {
        std::vector<Node*> pieces;
        for (Node* piece : drain("Panel_Drain")->getChildren())
            pieces.push_back(piece);
        return pieces;
    }
    void binEverything() {
        _harness.advance(1.6f);
        for (Node* piece : rubbish()) {
            dragOnto(piece, find("Img_Trash"));
            _harness.advance(0.5f);
        }
        // Covers the bin closing and leaving after the last piece, so that step 2 has begun.
        _harness.advance(1.5f);
    }
    void fitCover() {
        _harness.advance(1.6f);
        dragOnto(tool()->_placeholder, drain("Img_Drain_Cover"));
        _harness.advance(0.8f + 1.0f);
    }
    BathroomSinkForm* _form = nullptr;
};

TEST_F(BathroomSinkTest, ToolsComeInFromThePanelsMarkerNotTheBinsNamesake) {
    EXPECT_EQ(tool()->_placeholder->getPosition(), marker(1)->getPosition());
    EXPECT_NE(marker(1)->getPosition(), find("Img_Localtion_Dot1", find("Img_Trash"))->getPosition());
    _harness.tap(centre(tool()->_placeholder));
    EXPECT_FALSE(tool()->isEnabled()) << "no touch during the entrance";
    _harness.advance(1.55f);
    EXPECT_EQ(tool()->_placeholder->getPosition(), marker(2)->getPosition());
    EXPECT_TRUE(tool()->isEnabled());
}

TEST_F(BathroomSinkTest, ThreeWrenchHitsOpenTheDrainAndOnlyAnIdleScrewTurns) {
    wrenchOntoScrew();
    Node* screw = drain("Img_Drain_Screw");
    stroke();
    EXPECT_NEAR(screw->getRotation(), 90.0f, 0.01f);
    // Drag and wait are written out because stroke waits 0.7 s; here the third drag follows 0.55 s
    // after the second and must still count.
    _harness.drag(Vec2(150, 580), Vec2(350, 580), 0.25f, 8);
    _harness.advance(0.55f);
    _harness.drag(Vec2(150, 580), Vec2(350, 580), 0.25f, 8);
    _harness.advance(0.7f);
    EXPECT_EQ(screw->getTag(), 0);
    _harness.advance(0.6f);
    EXPECT_TRUE(find("Particle_Toilet")->isVisible());
    EXPECT_LT(drain("Img_Drain_Cover")->getPositionX(), -500.0f) << "the cover left the screen";
    EXPECT_TRUE(tool()->_isFinished);
    _harness.advance(0.5f);
    EXPECT_EQ(step(), 1);
}

TEST_F(BathroomSinkTest, RubbishGoesIntoTheBinInAnyOrderAndTheBinClosesAfterTheLast) {
    unscrew();
    ASSERT_EQ(step(), 1);
    Node* bin = find("Img_Trash");
    EXPECT_EQ(bin->getPosition(), marker(4)->getPosition());
    EXPECT_EQ(bin->getOpacity(), 0);
    EXPECT_EQ(_form->trashSkeleton()->getCurrent(0)->getAnimationName(), "stand_colese");
    _harness.advance(1.55f);
    EXPECT_EQ(bin->getPosition(), marker(5)->getPosition());
    EXPECT_EQ(bin->getOpacity(), 255);
    EXPECT_EQ(_form->trashSkeleton()->getCurrent(0)->getAnimationName(), "open");
    std::vector<Node*> pieces = rubbish();
    ASSERT_GE(pieces.size(), 2u);
    // The last piece goes first, to show that the order does not matter. At 0.5 s it is a child of
    // the bin and still seen; by 1.1 s it is hidden.
    dragOnto(pieces.back(), bin);
    _harness.advance(0.5f);
    EXPECT_EQ(pieces.back()->getParent(), bin) << "a binned piece lands in the bin";
    EXPECT_TRUE(pieces.back()->isVisible()) << "jumping in, not hidden by the drop";
    _harness.advance(0.6f);
    EXPECT_FALSE(pieces.back()->isVisible());
    EXPECT_FALSE(contains(takeSounds(), SOUND_BIN_CLOSE));
    _services.calls.clear();
    _harness.advance(1.5f);
    ASSERT_TRUE(_services.has("slide"));
    EXPECT_NE(_services.slideFrom, GTools::getInstance()->toWorldPoint(pieces.back()))
        << "the hint offers only pieces still in the drain";
    // Stops one short of the end, as the last piece is in the bin already; with three pieces it
    // runs for 0 and 1.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        dragOnto(pieces[i], bin);
        _harness.advance(0.5f);
    }
    EXPECT_FALSE(find("Particle_Toilet")->isVisible());
    _harness.advance(0.6f);
    EXPECT_TRUE(contains(takeSounds(), SOUND_BIN_CLOSE));
    EXPECT_EQ(_form->trashSkeleton()->getCurrent(0)->getAnimationName(), "colese");
    EXPECT_EQ(step(), 1);
    _harness.advance(1.0f);
    EXPECT_EQ(step(), 2);
    // The bin leaves by the vector of marker 4, not to its position: with marker 5 at (600, 200)
    // and marker 4 at (900, 200) it would end at (1500, 400).
    EXPECT_EQ(bin->getPosition(), marker(5)->getPosition() + marker(4)->getPosition())
        << "moved by the vector of the bin's start marker";
}

TEST_F(BathroomSinkTest, TheNewCoverFitsTheSlotAndTheSecondWrenchScrewsItFromAnAngle) {
    unscrew();
    binEverything();
    ASSERT_EQ(step(), 2);
    // The slot is the same node as the old cover that slid off the screen; for the new one it is
    // hidden and put back at the middle of the floor drain.
    Node* slot = drain("Img_Drain_Cover");
    EXPECT_FALSE(slot->isVisible());
    EXPECT_EQ(slot->getPosition(), Vec2(find("Img_FloorDrain")->getContentSize().width / 2,
                                        find("Img_FloorDrain")->getContentSize().height / 2));
    EXPECT_NEAR(drain("Img_Drain_Screw")->getRotation(), -45.0f, 0.01f);
    fitCover();
    EXPECT_TRUE(slot->isVisible());
    EXPECT_FALSE(tools("Img_Drain_Cover")->isVisible());
    ASSERT_EQ(step(), 3);
    unscrew();
    // Three quarter turns from the start angle: -45 + 3 * 90 = 225.
    EXPECT_NEAR(drain("Img_Drain_Screw")->getRotation(), 225.0f, 0.01f);
    EXPECT_TRUE(slot->isVisible()) << "nothing moves after the second wrench";
    EXPECT_EQ(step(), 4);
}

TEST_F(BathroomSinkTest, TheBrushFadesEachSpotWithItsWorkAndEndsWhenAllFourAreClean) {
    unscrew();
    binEverything();
    fitCover();
    unscrew();
    ASSERT_EQ(step(), 4);
    ItemWidget* brush = tool();
    EXPECT_EQ(brush->getDefaultPosition(), marker(1)->getPosition()) << "home at the start marker at once";
    _harness.advance(1.6f);
    EXPECT_EQ(brush->getDefaultPosition(), marker(2)->getPosition()) << "its rest point after the entrance";
    Node* spot = drain("Img_Drain_Rush");
    rub(brush->_placeholder, spot, 1);
    EXPECT_EQ(spot->getTag(), 98);
    // Integer arithmetic: 98 * 255 / 100 gives 249, so one rub takes only a little of the opacity.
    EXPECT_EQ(spot->getOpacity(), 98 * 255 / 100);
    _services.calls.clear();
    _harness.advance(1.6f);
    ASSERT_TRUE(_services.has("slide"));
    EXPECT_EQ(_services.slideTo, GTools::getInstance()->toWorldPoint(spot));
    for (const char* name : {"Img_Drain_Rush", "Img_Rush", "Img_Rush_1", "Img_Rush_2"}) {
        Node* each = find(name, find("Panel_Item"));
        // Rubbing goes on until the spot's tag is used up. At 2 a rub, 40 rubs take 80, so the
        // first spot goes from 98 to 18 and needs a second round.
        while (each->getTag() > 0)
            rub(brush->_placeholder, each, 40);
        EXPECT_EQ(each->getOpacity(), 0) << name;
    }
    const std::vector<int> sounds = takeSounds();
    // The sound is expected once for all four spots together, not once per spot.
    EXPECT_EQ(countOf(sounds, SOUND_STEP_DONE), 1);
    EXPECT_FALSE(_services.has("welldone"));
    _harness.advance(1.05f);
    ASSERT_TRUE(_services.has("welldone"));
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 60"));
    EXPECT_FALSE(loggedMissingNode());
}
