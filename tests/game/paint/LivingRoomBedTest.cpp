/*
 * Plays the bunk bed game: saw off the broken stair, place a new stair and two nails, hammer both
 * in, paint the ladder. Steps 0 to 6 follow strictly, so each test replays the earlier ones
 * through saw, dropParts and hammerIn before it reaches its own. The kit hands out the current
 * tool and step, and the harness supplies touches and time. The hammer stays the same widget for
 * both nails, which ties steps 4 and 5 together.
 */
#include "Drawing/Renderer.h"
#include "GUI/Rooms/LivingRoom/LivingRoomBedForm.h"
#include "Scene/ClippingNode.h"
#include "engine/gl/GLTestSupport.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;

namespace {
constexpr int SOUND_PAINT_TAKEN = 15;
constexpr int SOUND_PAINT_LET_GO = 16;
} // namespace

class LivingRoomBedTest : public roomtest::RoomTest {
protected:
    // The paint layer is drawn through GL.
    void SetUp() override {
        if (!testWindow())
            GTEST_SKIP() << "no GL context";
        Renderer::getInstance().install();
        Player::getInstance()->startFixSubModule(WINDOW_ID_LIVING_ROOM_BED);
        _form = LivingRoomBedForm::create();
        ASSERT_NE(_form, nullptr);
        _scene->addChild(_form);
        _harness.step();
    }
    void TearDown() override { Director::getInstance()->setDrawHook({}); }
    Node* item(const std::string& name) { return find(name, find("Panel_Item")); }
    Node* tools(const std::string& name) { return find(name, find("Panel_Tools")); }
    // The node has to be an ImageView, since only that has a picture file to read.
    const std::string& picture(Node* node) { return dynamic_cast<ui::ImageView*>(node)->getRenderFile(); }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    int step() { return _form->kit().stepIndex(); }
    void drop(Node* from, Node* to) {
        dragOnto(from, to);
        _harness.advance(0.8f);
    }
    void stroke() {
        _harness.drag(Vec2(150, 580), Vec2(350, 580), 0.25f, 8);
        _harness.advance(0.7f);
    }
    // The wait lets one blow end before the next tap, so three calls count as three blows.
    void blow(Node* nail) {
        _harness.tap(centre(nail));
        _harness.advance(1.2f);
    }
    void saw() {
        _harness.advance(1.6f);
        drop(tool()->_placeholder, find("Img_Bed_Stairs_2"));
        stroke();
        stroke();
        _harness.advance(1.2f);
    }
    void dropParts() {
        // The order matters, as each part is a step of its own. The nails have the same name in
        // the tool panel and on the bed, so the panel tells them apart; the stair's place has a
        // name of its own.
        for (const char* name : {"Img_Stair", "Img_Nail_1", "Img_Nail_2"}) {
            _harness.advance(2.1f);
            drop(tools(name), item(std::string(name) == "Img_Stair" ? "Img_Bed_Stairs_2_1" : name));
            _harness.advance(0.6f);
        }
    }
    void hammerIn(Node* nail) {
        for (int i = 0; i < 3; ++i)
            blow(nail);
    }
    // Strokes a bucket over the ladder, row by row, and lets go.
    void paintLadder(int bucket) {
        Node* ladder = item("Img_Bed_Ladder");
        const Rect box = GTools::getInstance()->toWorldRect(ladder);
        _harness.touchDown(0, centre(find("Img_Paint_" + std::to_string(bucket))));
        // Rows are 40 apart and start one row below the ladder: for a box from y 200 to 300 they
        // run at 160, 200, 240 and 280. The points are where the finger goes, with no correction
        // for the bucket's tip.
        for (float y = box.getMinY() - 40; y < box.getMaxY(); y += 40)
            for (float x = box.getMinX(); x <= box.getMaxX(); x += 30)
                _harness.touchMove(0, Vec2(x, y));
        _harness.touchUp(0, box.origin);
    }
    LivingRoomBedForm* _form = nullptr;
};

TEST_F(LivingRoomBedTest, TheSawTakesTwoStrokesAndTheBrokenStairLeavesTheScreen) {
    EXPECT_EQ(tool()->_placeholder, tools("Img_Saw"));
    _harness.advance(1.6f);
    drop(tool()->_placeholder, find("Img_Bed_Stairs_2"));
    stroke();
    EXPECT_TRUE(find("Img_Bed_Stairs_2")->isVisible());
    stroke();
    EXPECT_TRUE(tool()->_isFinished);
    _harness.advance(1.1f);
    EXPECT_FALSE(find("Img_Bed_Stairs_2")->isVisible());
    // Hidden and also moved past the left edge, so both are checked.
    EXPECT_LT(find("Img_Bed_Stairs_2")->getPositionX(), 0.0f);
    EXPECT_EQ(step(), 1);
}

TEST_F(LivingRoomBedTest, TheNewStairShowsTintedAndTheNailsGoInWithThreeBlowsEach) {
    saw();
    ASSERT_EQ(step(), 1);
    Node* stair = item("Img_Bed_Stairs_2_1");
    EXPECT_FALSE(stair->isCascadeColorEnabled());
    EXPECT_EQ(stair->getColor(), Color3B(50, 192, 236));
    dropParts();
    EXPECT_TRUE(stair->isVisible());
    Node* first = item("Img_Nail_1");
    Node* second = item("Img_Nail_2");
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    ASSERT_EQ(step(), 4);
    _harness.advance(2.1f);
    drop(tool()->_placeholder, first);
    _harness.advance(0.5f);
    // One picture for each blow. The loop covers the first two, and the last blow is made by hand
    // because its timing is checked more closely.
    const std::vector<std::string> pictures = {
        "imgs/livingroom/bed/nail02.png", "imgs/livingroom/bed/nail03.png", "imgs/livingroom/bed/nail04.png"};
    for (std::size_t i = 0; i + 1 < pictures.size(); ++i) {
        blow(first);
        EXPECT_EQ(picture(first), pictures[i]);
    }
    // Held on to, so that the checks after the change of step can show it is still the same
    // hammer.
    ItemWidget* hammer = tool();
    _harness.tap(centre(first));
    // At 1.3 s the hammer is home but the step is still 4; by 2.1 s it is step 5 with the second
    // nail as target. The hammer is not finished in between, as one nail remains.
    _harness.advance(1.3f);
    EXPECT_EQ(picture(first), pictures.back());
    EXPECT_EQ(hammer->_placeholder->getPosition(), hammer->getDefaultPosition()) << "home between the nails";
    EXPECT_FALSE(hammer->_isFinished);
    EXPECT_EQ(step(), 4);
    _harness.advance(0.8f);
    EXPECT_EQ(step(), 5);
    EXPECT_EQ(hammer->getTargetWidget(), second);
    // Drops the slides recorded so far, so one found after the pause would be new.
    _services.calls.clear();
    _harness.advance(2.0f);
    EXPECT_FALSE(_services.has("slide")) << "the hammer moves on by itself: no hint";
    hammerIn(second);
    EXPECT_EQ(picture(second), "imgs/livingroom/bed/nail04.png");
    EXPECT_TRUE(hammer->_isFinished);
    EXPECT_FALSE(hammer->isEnabled());
    _harness.advance(1.1f);
    EXPECT_EQ(step(), 6);
}

TEST_F(LivingRoomBedTest, TheLadderIsPaintedInItsOwnSizeWithSoundsAndKeepsTheColourForTheHub) {
    saw();
    dropParts();
    _harness.advance(2.1f);
    drop(tool()->_placeholder, item("Img_Nail_1"));
    _harness.advance(0.5f);
    hammerIn(item("Img_Nail_1"));
    // Adds to the 1.2 s inside the last blow, so the hammer has reached the second nail before it
    // is tapped.
    _harness.advance(1.6f);
    hammerIn(item("Img_Nail_2"));
    _harness.advance(1.1f);
    ASSERT_EQ(step(), 6);
    Node* ladder = item("Img_Bed_Ladder");
    EXPECT_TRUE(ladder->isVisible());
    RenderTexture* canvas = _form->paintStep()->renderTexture();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getPixelsWide(), static_cast<int>(ladder->getContentSize().width));
    EXPECT_EQ(canvas->getPixelsHigh(), static_cast<int>(ladder->getContentSize().height));
    ClippingNode* clip = nullptr;
    // Keeps the first clipping node among the children; once one is found the later ones are
    // passed over.
    for (Node* child : ladder->getChildren())
        clip = clip ? clip : dynamic_cast<ClippingNode*>(child);
    ASSERT_NE(clip, nullptr);
    // Half the ladder's size in each direction puts the clip at its centre, so the canvas, as
    // large as the ladder, can lie over it.
    EXPECT_EQ(clip->getPosition(),
              Vec2(ladder->getContentSize().width / 2, ladder->getContentSize().height / 2));
    _services.calls.clear();
    _harness.advance(2.0f);
    EXPECT_FALSE(_services.has("slide")) << "no hint while painting";
    // Clears the sounds of the earlier steps, so the two paint sounds must come from this stroke.
    takeSounds();
    paintLadder(4);
    const std::vector<int> sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, SOUND_PAINT_TAKEN));
    EXPECT_TRUE(contains(sounds, SOUND_PAINT_LET_GO));
    // The painted share is enough as soon as the bucket is let go, while the colour and the
    // welldone are checked after a further 0.6 s. Bucket 4 is stored as index "3".
    EXPECT_TRUE(_form->checkPaintColor());
    _harness.advance(0.6f);
    EXPECT_EQ(Player::getInstance()->getParameter(LivingRoomBedForm::PAINT_PARAMETER), "3");
    ASSERT_TRUE(_services.has("welldone"));
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 50"));
    EXPECT_FALSE(loggedMissingNode());
}
