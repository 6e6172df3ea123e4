/*
 * Plays the wall repair in its three steps: broken tiles are drilled out, the bare patches are
 * cemented, and new tiles are dragged from a tray into their slots. The current tool changes with
 * the step and takes touches only after sliding in, so tests wait before using it. Each step
 * begins a little after the previous one is complete. Other tests cover the timing of the idle
 * hint, repeated drilling and a tile dropped on the wrong slot.
 */
#include "GUI/Rooms/Basement/BasementWallForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_STEP_DONE = 29;
constexpr int SOUND_TILE_FALL = 302;
constexpr int SOUND_TRAY_IN = 24;
constexpr int SOUND_TRAY_OUT = 25;
} // namespace

class BasementWallTest : public roomtest::RoomTest {
protected:
    BasementWallTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_BASEMENT_WALL);
        _form = BasementWallForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    // The panel is needed because names such as Img_Chips_1 are used in both Panel_Cement and
    // Panel_Chips.
    Node* item(const std::string& panel, const std::string& name) { return find(name, find(panel)); }
    // Asked for anew on every use, since each step brings its own tool.
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    void drillEveryTile() {
        for (int i = 1; i <= 5; ++i)
            rub(tool()->_placeholder, item("Panel_Broken", "Img_Broken_" + std::to_string(i)), 14);
    }
    void cementEveryPatch() {
        for (int i = 1; i <= 5; ++i)
            rub(tool()->_placeholder, item("Panel_Cement", "Img_Chips_" + std::to_string(i)), 14);
    }
    // Tile and slot share a number, because a tile is accepted only by its own slot.
    void setEveryTile() {
        for (int i = 1; i <= 5; ++i)
            dragOnto(item("Img_Puzzle_list", "Img_Tools_" + std::to_string(i)),
                     item("Panel_Chips", "Img_Chips_" + std::to_string(i)));
    }
    BasementWallForm* _form = nullptr;
};

TEST_F(BasementWallTest, DrillSlidesInAndTakesTouchesOnlyOnArrival) {
    ItemWidget* drill = tool();
    ASSERT_NE(drill, nullptr);
    EXPECT_FALSE(drill->isEnabled());
    _harness.advance(1.0f);
    EXPECT_FALSE(drill->isEnabled());
    // 1.0 s plus 0.55 s is 1.55 s, just past the arrival. Other tests wait 1.6 s before the first
    // rub for the same reason.
    _harness.advance(0.55f);
    EXPECT_TRUE(drill->isEnabled());
    EXPECT_EQ(drill->getDefaultPosition(), find("Img_Localtion_Dot2")->getPosition());
}

TEST_F(BasementWallTest, HintComesOnceOneAndAHalfSecondsAfterTheLastRelease) {
    _harness.advance(1.6f);
    // Drops earlier calls so that the counts below start from zero.
    _services.calls.clear();
    _harness.advance(1.5f);
    EXPECT_EQ(_services.count("indicator"), 1);
    _harness.advance(3.0f);
    EXPECT_EQ(_services.count("indicator"), 1);
    // Holding the finger for 3.0 s, twice the hint's delay, must bring no hint. The count starts
    // again on release: nothing at 1.45 s, a second hint by 1.55 s.
    _harness.touchDown(0, centre(tool()->_placeholder));
    _harness.advance(3.0f);
    EXPECT_EQ(_services.count("indicator"), 1) << "no hint while a finger is down";
    _harness.touchUp(0, centre(tool()->_placeholder));
    _harness.advance(1.45f);
    EXPECT_EQ(_services.count("indicator"), 1);
    _harness.advance(0.1f);
    EXPECT_EQ(_services.count("indicator"), 2);
}

TEST_F(BasementWallTest, ATileFallsOnceWhateverTheDrillKeepsDoing) {
    _harness.advance(1.6f);
    Node* tile = item("Panel_Broken", "Img_Broken_1");
    rub(tool()->_placeholder, tile, 30);
    rub(tool()->_placeholder, tile, 30);
    // The drill may also finish neighbouring tiles on its way. The test therefore counts the tiles
    // whose tag is 0 and expects exactly that many falls, instead of assuming one.
    int done = 0;
    for (Node* each : find("Panel_Broken")->getChildren())
        done += each->getTag() == 0 ? 1 : 0;
    EXPECT_EQ(tile->getTag(), 0);
    EXPECT_EQ(countOf(takeSounds(), SOUND_TILE_FALL), done) << "one fall per tile drilled out";
    _harness.advance(0.6f);
    EXPECT_FALSE(tile->isVisible());
}

TEST_F(BasementWallTest, PlaysThroughItsThreeStepsToThePopupAndBack) {
    _harness.advance(1.6f);
    drillEveryTile();
    // The step is complete and its sound has played, but the index moves on only during the next
    // 1.0 s.
    EXPECT_EQ(_form->kit().stepIndex(), 0);
    EXPECT_TRUE(contains(takeSounds(), SOUND_STEP_DONE));
    EXPECT_FALSE(find("Panel_Broken")->isVisible());
    _harness.advance(1.0f);
    ASSERT_EQ(_form->kit().stepIndex(), 1);
    _harness.advance(1.6f);
    cementEveryPatch();
    EXPECT_TRUE(contains(takeSounds(), SOUND_STEP_DONE));
    _harness.advance(1.0f);
    ASSERT_EQ(_form->kit().stepIndex(), 2);
    // Once cementing is done, the single picture Img_Chips_0 takes the place of the five separate
    // patches.
    EXPECT_TRUE(item("Panel_Cement", "Img_Chips_0")->isVisible());
    EXPECT_FALSE(item("Panel_Cement", "Img_Chips_1")->isVisible());
    _harness.advance(1.1f);
    EXPECT_TRUE(contains(takeSounds(), SOUND_TRAY_IN));
    setEveryTile();
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(item("Panel_Chips", "Img_Chips_" + std::to_string(i))->isVisible()) << i;
    const std::vector<int> lastStep = takeSounds();
    EXPECT_FALSE(contains(lastStep, SOUND_STEP_DONE)) << "the last step plays no 29";
    EXPECT_FALSE(_services.has("welldone"));
    // The tray leaves and the popup opens within 1.05 s of the last tile, and not before, as the
    // check above shows.
    _harness.advance(1.05f);
    EXPECT_TRUE(contains(takeSounds(), SOUND_TRAY_OUT));
    ASSERT_TRUE(_services.has("welldone"));
    EXPECT_TRUE(Player::getInstance()->justFinished);
    // Closing the popup is what asks for window 70, the hub.
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 70"));
    EXPECT_FALSE(loggedMissingNode());
}

TEST_F(BasementWallTest, ATileFitsOnlyItsOwnSlot) {
    _harness.advance(1.6f);
    drillEveryTile();
    // 1.0 s for the change of step and 1.6 s for the cement tool to slide in. The 2.1 s further
    // down are 1.0 s and 1.1 s for the tray.
    _harness.advance(2.6f);
    cementEveryPatch();
    _harness.advance(2.1f);
    // Tile 1 is dropped on slot 3, and neither its own slot nor the wrong one may fill. Slot 3
    // must still accept tile 3 afterwards.
    dragOnto(item("Img_Puzzle_list", "Img_Tools_1"), item("Panel_Chips", "Img_Chips_3"));
    EXPECT_FALSE(item("Panel_Chips", "Img_Chips_3")->isVisible());
    EXPECT_FALSE(item("Panel_Chips", "Img_Chips_1")->isVisible());
    _harness.advance(1.0f);
    dragOnto(item("Img_Puzzle_list", "Img_Tools_3"), item("Panel_Chips", "Img_Chips_3"));
    EXPECT_TRUE(item("Panel_Chips", "Img_Chips_3")->isVisible());
}
