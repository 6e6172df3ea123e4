/*
 * Drives tools drawn by a timeline layout through rest, touch, drag and release, and checks which
 * animation runs at each stage. A tool is built on the fixture's placeholder, gets its touches
 * through the harness, and moves on as the test advances the clock, so an expected animation
 * depends on the time passed. animationOf gives the animation's name followed by "playing" while
 * it runs and the bare name once it has ended. The gesture hint that sits on the render is covered
 * too.
 */
#include "ItemTestSupport.h"

namespace {

using engine::Vec2;
using itemtest::animationOf;
using itemtest::CallbackLog;
using itemtest::Calls;
using itemtest::expectNear;
using itemtest::ItemTest;
using itemtest::Sounds;
using itemtest::timelineOf;

TEST_F(ItemTest, TimelineToolShowsItsLayoutAnimationStandingInALoop) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 8);
    engine::Node* render = tool->getRender();
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->getName(), "Node_Driver");
    EXPECT_EQ(render->getParent(), tool);
    EXPECT_EQ(render->getPosition(), Vec2(20, 20));
    ASSERT_NE(timelineOf(tool), nullptr);
    EXPECT_EQ(animationOf(tool), "aniStand playing");
    EXPECT_TRUE(timelineOf(tool)->isLooping());
    // The loop flag alone does not prove that the animation keeps running, so a full second passes
    // before it is read again.
    _harness.advance(1.0f);
    EXPECT_EQ(animationOf(tool), "aniStand playing");
    CTouchManager* input = itemtest::touchManagerOf(tool);
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->isTouchCallbackOn());
}

struct TipsCase {
    const char* name;
    int itemId;
    // When false, no hint node is expected and position is not read.
    bool hasTips;
    Vec2 position;
};

class GestureTips : public ItemTest, public ::testing::WithParamInterface<TipsCase> {};

TEST_P(GestureTips, HintWaitsHiddenOnTheRenderAtItsDot) {
    const TipsCase& c = GetParam();
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, c.itemId);
    engine::Node* tips = tool->getRender()->getChildByName("Node_Tips");
    if (!c.hasTips) {
        EXPECT_EQ(tips, nullptr);
        // Both calls must cope with a tool that has no hint node; getting past them is the check.
        tool->showGestureTips();
        tool->hideGestureTips();
        return;
    }
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(tips->isVisible());
    EXPECT_EQ(tips->getPosition(), c.position);
    // Its own animation already loops while hidden.
    _harness.step(10);
    EXPECT_LT(tips->getChildByName("Img_Finger")->getPositionY(), 0.0f);
    tool->showGestureTips();
    EXPECT_TRUE(tips->isVisible());
    tool->hideGestureTips();
    EXPECT_FALSE(tips->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, GestureTips,
                         ::testing::Values(TipsCase{"AtTheDotOfTheLayout", 8, true, Vec2(12, 34)},
                                           TipsCase{"AtTheOriginWithoutADot", 11, true, Vec2(0, 0)},
                                           TipsCase{"NoneWithoutAnAniRow", 13, false, Vec2()}),
                         [](const ::testing::TestParamInfo<TipsCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(ItemTest, HeldTimelineToolReleasedOffEveryTargetPlaysReleaseAndFliesHome) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 13);
    tool->_targets = {_targetA};
    _targetA->setTag(0); // no work left: it never collides
    CallbackLog log;
    log.attach(tool);
    _harness.touchDown(0, HOME);
    EXPECT_EQ(animationOf(tool), "aniTouch playing");
    _harness.touchMove(0, Vec2(540, 140));
    _harness.advance(0.3f);
    EXPECT_EQ(animationOf(tool), "aniTouch"); // once: only rub tools go on dragging
    _harness.touchUp(0, Vec2(540, 140));
    EXPECT_EQ(animationOf(tool), "aniRelease playing");
    EXPECT_EQ(log.take(), (Calls{"touch", "release"}));
    // 441.8 units home, then the 0.3 s shrink.
    _harness.advance(0.75f);
    // At 1000 units per second the flight takes 0.442 s; with the shrink that makes 0.742 s, so
    // 0.75 s is just enough.
    expectNear(_placeholder->getPosition(), HOME);
    EXPECT_EQ(animationOf(tool), "aniRelease");
}

TEST_F(ItemTest, TimelineRubToolLoopsItsDragAnimationAndRubsWithItsBlockChild) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 10);
    tool->setTargetWidget(_targetA);
    // Three units of work against the four moves below: the tag stops at 0 and the log holds three
    // triggers, not four.
    _targetA->setTag(3);
    CallbackLog log;
    log.attach(tool);
    _harness.touchDown(0, HOME);
    EXPECT_EQ(animationOf(tool), "aniTouch playing");
    // aniTouch ends within 0.2 s and hands over to the drag animation, which must still be playing
    // half a second later.
    _harness.advance(0.2f);
    EXPECT_EQ(animationOf(tool), "aniDraging playing");
    _harness.advance(0.5f);
    EXPECT_EQ(animationOf(tool), "aniDraging playing");
    // The finger passes below A; the tool's "Img_Tip", 40 above the finger, rubs it.
    for (float x : {510.0f, 530.0f, 550.0f, 570.0f})
        _harness.touchMove(0, Vec2(x, 70));
    // With the finger at y 70 the tip passes at y 110, above A's lower edge at y 100, while the
    // finger itself stays outside.
    EXPECT_EQ(_targetA->getTag(), 0);
    EXPECT_EQ(log.take(), (Calls{"touch", "trigger", "trigger", "trigger"}));
    _harness.touchUp(0, Vec2(570, 70));
    EXPECT_EQ(animationOf(tool), "aniRelease playing");
    _harness.advance(1.0f);
    EXPECT_EQ(animationOf(tool), "aniRelease");
    expectNear(_placeholder->getPosition(), HOME);
}

TEST_F(ItemTest, RubToolLetGoDuringItsTouchAnimationNeverStartsDragging) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 10);
    _harness.tap(HOME);
    // The tap lifts before aniTouch has ended. A leftover switch to aniDraging would show up
    // within this second.
    _harness.advance(1.0f);
    EXPECT_EQ(animationOf(tool), "aniRelease");
}

} // namespace
