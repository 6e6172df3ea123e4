/*
 * Builds image tools over a placeholder widget, drags them across targets and checks position,
 * scale, z-order, sounds and callbacks on the way. A touch grows the tool, moves look for a target
 * that still has work, and the release lets the tool land there or sends it home at 1000 units per
 * second, followed by a 0.3 s shrink. The work left is kept in the target's tag, and a tag of 0
 * makes the tool pass that target over. Many checks fall shortly before or after a change is due,
 * so a new speed or duration shifts the expected values in several tests.
 */
#include "ItemTestSupport.h"

#include <cmath>

namespace {

using engine::Vec2;
using itemtest::CallbackLog;
using itemtest::Calls;
using itemtest::expectNear;
using itemtest::ItemTest;
using itemtest::Sounds;

TEST_F(ItemTest, BuildHidesThePlaceholderPictureAndCentresAnOpaqueRender) {
    // A scale unlike the tool's default of 1.0 lets the last check show that building leaves the
    // placeholder's scale alone.
    _placeholder->setScale(0.7f);
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 1);
    EXPECT_TRUE(_placeholder->isTouchEnabled());
    // The placeholder turns fully transparent but stays touchable. Its render must not inherit
    // that, hence the displayed opacity of 255 below.
    EXPECT_EQ(_placeholder->getOpacity(), 0);
    EXPECT_FALSE(_placeholder->isCascadeColorEnabled());
    EXPECT_EQ(tool->getContentSize(), engine::Size(40, 40));
    EXPECT_EQ(tool->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(tool->getPosition(), Vec2(0, 0));
    auto* render = dynamic_cast<engine::ui::ImageView*>(tool->getRender());
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->getParent(), tool);
    EXPECT_EQ(render->getRenderFile(), "imgs/screw.png");
    // The middle of the 40 x 40 tool, whose own origin is the placeholder's corner.
    EXPECT_EQ(render->getPosition(), Vec2(20, 20));
    EXPECT_EQ(render->getDisplayedOpacity(), 255);
    EXPECT_FALSE(render->isTouchEnabled());
    EXPECT_EQ(tool->getDefaultPosition(), HOME);
    EXPECT_FLOAT_EQ(tool->getDefaultScale(), 1.0f);
    EXPECT_FLOAT_EQ(tool->_touchScale, 1.5f);
    // The home scale waits for the first flight home.
    EXPECT_FLOAT_EQ(_placeholder->getScaleX(), 0.7f);
}

TEST_F(ItemTest, ImageToolWithoutPictureShowsACopyOfItsPlaceholder) {
    // Loaded before the tool is built, so that the placeholder already has the picture the render
    // is to copy.
    _placeholder->loadTexture("imgs/key.png");
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 4);
    auto* render = dynamic_cast<engine::ui::ImageView*>(tool->getRender());
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->getRenderFile(), "imgs/key.png");
    // The placeholder is faded to 0 by the build, and the copy must not take that over.
    EXPECT_EQ(render->getOpacity(), 255);
    EXPECT_TRUE(render->isVisible());
    EXPECT_EQ(render->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(render->getChildByName("Img_Tool"), nullptr); // the tool node is not copied
}

TEST_F(ItemTest, DropLandsOnTheCollidedTargetAtItsScaleThenHidesWithoutRelease) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 1);
    tool->setTargetWidget(_targetA);
    tool->setTargetWidget(_targetB);
    // Half scale tells two rules apart: the tool takes on the target's scale of 0.5, yet the
    // landing offset is still half of the unscaled content size.
    _targetB->setScale(0.5f);
    CallbackLog log;
    log.attach(tool);
    // Slower than the 0.3 s grow of the touch, which the drop does not stop.
    _harness.drag(HOME, Vec2(720, 320), 0.4f, 5);
    EXPECT_EQ(tool->getCollideTarget(), _targetB);
    // Touch goes off with the drop, so the tool cannot be picked up again while it lands and
    // hides.
    EXPECT_FALSE(_placeholder->isTouchEnabled());
    _harness.advance(0.05f);
    // Anchored at its corner, the target is entered by half its content size.
    expectNear(_placeholder->getPosition(), Vec2(740, 340));
    EXPECT_FLOAT_EQ(_placeholder->getScaleX(), 0.5f);
    EXPECT_EQ(log.take(), (Calls{"touch", "trigger"}));
    EXPECT_TRUE(_placeholder->isVisible());
    // The finish comes with the hiding, within 0.25 s of the drop, and no release is reported in
    // between.
    _harness.advance(0.2f);
    EXPECT_FALSE(_placeholder->isVisible());
    EXPECT_EQ(log.take(), (Calls{"finish"}));
    EXPECT_EQ(takeSounds(), (Sounds{sound("tool_touch"), sound("tool_trigger")}));
    EXPECT_EQ(_targetB->getTag(), 1); // a drop does no work on its own
}

TEST_F(ItemTest, DropOntoACentredTargetLandsOnItsAnchor) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 1);
    _targetA->setAnchorPoint(Vec2(0.5f, 0.5f));
    tool->setTargetWidget(_targetA);
    _harness.drag(HOME, Vec2(490, 100), 0.1f, 2);
    _harness.advance(0.1f);
    // Nothing is added for a target anchored at its centre: the tool moves from x 490 to the
    // target's own position at x 500.
    expectNear(_placeholder->getPosition(), Vec2(500, 100));
}

TEST_F(ItemTest, RubWearsTheTagDownOneMoveAtATimeThenFliesHome) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 2);
    _targetA->setTag(3);
    tool->setTargetWidget(_targetA);
    CallbackLog log;
    log.attach(tool);
    std::vector<int> tagsSeen;
    // Replaces the trigger callback that log.attach has set, which is why the log below shows
    // touch and release but no trigger.
    tool->setOnItemTriggerCallback(
        [&](ItemWidget* t) { tagsSeen.push_back(t->getCollideTarget()->getTag()); });
    _harness.touchDown(0, HOME);
    // The move to x 300 is still short of A, which starts at x 500. The other four are on it, one
    // more than its three units of work.
    for (float x : {300.0f, 510.0f, 520.0f, 530.0f, 540.0f})
        _harness.touchMove(0, Vec2(x, 150));
    EXPECT_EQ(tagsSeen, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(_targetA->getTag(), 0);
    // With its tag at 0, A no longer counts as collided, so letting go over it leads home and not
    // to a landing.
    EXPECT_EQ(tool->getCollideTarget(), nullptr);
    _harness.touchUp(0, Vec2(540, 150));
    EXPECT_EQ(log.take(), (Calls{"touch", "release"}));
    EXPECT_EQ(takeSounds(), (Sounds{sound("tool_touch"), sound("tool_trigger"), sound("tool_trigger"),
                                    sound("tool_trigger"), sound("tool_release")}));
    _harness.advance(0.8f);
    EXPECT_EQ(_placeholder->getPosition(), HOME);
}

TEST_F(ItemTest, HeldToolReleasedOffEveryTargetFliesHomeAtAThousandUnitsPerSecond) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 2);
    tool->setTargetWidget(_targetA);
    _targetA->setTag(0); // a used-up target is passed over
    tool->_touchScale = 1.5f;
    float scaleAtTouch = 0;
    // Read inside the callback because the value does not last: _touchScale is already applied
    // when the callback runs, and the grow then takes the scale to 1.2.
    tool->setOnItemTouchCallback([&](ItemWidget*) { scaleAtTouch = _placeholder->getScaleX(); });
    CallbackLog log;
    _harness.touchDown(0, HOME);
    EXPECT_FLOAT_EQ(scaleAtTouch, 1.5f);
    _harness.touchMove(0, Vec2(540, 140));
    _harness.advance(0.3f);
    EXPECT_FLOAT_EQ(_placeholder->getScaleX(), 1.2f); // the running grow wins over _touchScale
    _harness.touchMove(0, Vec2(600, 100));
    _harness.touchUp(0, Vec2(600, 100));
    EXPECT_EQ(tool->getCollideTarget(), nullptr);
    _harness.advance(0.25f);
    // Home is 500 units away, so a quarter of a second covers half of it: 600 - 250 = 350. The
    // tolerance leaves room for the frame steps.
    EXPECT_NEAR(_placeholder->getPositionX(), 350.0f, 10.0f);
    _harness.advance(0.25f);
    expectNear(_placeholder->getPosition(), HOME);
    // The shrink waits for the arrival: the scale is still 1.2 after the 0.5 s flight and reaches
    // 0.8 in the 0.3 s after it.
    EXPECT_FLOAT_EQ(_placeholder->getScaleX(), 1.2f);
    _harness.advance(0.3f);
    EXPECT_FLOAT_EQ(_placeholder->getScaleX(), 0.8f);
    EXPECT_TRUE(_placeholder->isVisible());
}

TEST_F(ItemTest, HeldToolTakesItsTouchZOrderUntilItIsHome) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 1);
    tool->setDefaultZOrder(2);
    tool->_touchZOrder = 10;
    _harness.touchDown(0, HOME);
    EXPECT_EQ(_placeholder->getLocalZOrder(), 10);
    _harness.touchMove(0, Vec2(300, 100));
    _harness.touchUp(0, Vec2(300, 100));
    // 200 units home, then the 0.3 s shrink: it stays on top while it flies.
    _harness.advance(0.4f);
    EXPECT_EQ(_placeholder->getLocalZOrder(), 10);
    // Flight and shrink take 0.2 + 0.3 = 0.5 s, and the two checks at 0.4 s and 0.55 s lie on
    // either side of that.
    _harness.advance(0.15f);
    EXPECT_EQ(_placeholder->getLocalZOrder(), 2);
}

struct IdleCase {
    const char* name;
    int itemId;
    bool usedUpTargets; // else no targets at all
};

class NothingToWorkOn : public ItemTest, public ::testing::WithParamInterface<IdleCase> {};

// Dragged across both targets and let go on B, a tool without work only drags and flies home.
TEST_P(NothingToWorkOn, ToolOnlyDragsAndFliesHome) {
    const IdleCase& c = GetParam();
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, c.itemId);
    if (c.usedUpTargets) {
        _targetA->setTag(0);
        _targetB->setTag(0);
        // Both targets are in the tool's list here, so it is their tag of 0 alone that keeps the
        // tool from working on them.
        tool->_targets = {_targetA, _targetB};
    }
    CallbackLog log;
    log.attach(tool);
    _harness.touchDown(0, HOME);
    _harness.touchMove(0, Vec2(540, 140));
    _harness.touchMove(0, Vec2(720, 320));
    _harness.touchUp(0, Vec2(720, 320));
    EXPECT_EQ(log.take(), (Calls{"touch", "release"}));
    EXPECT_EQ(tool->getCollideTarget(), nullptr);
    // Without targets in its list the tool crosses A and leaves the tag at 1.
    EXPECT_EQ(_targetA->getTag(), c.usedUpTargets ? 0 : 1);
    // 658 units home and the 0.3 s shrink.
    _harness.advance(1.0f);
    expectNear(_placeholder->getPosition(), HOME);
    EXPECT_TRUE(_placeholder->isVisible());
    EXPECT_TRUE(tool->isEnabled());
    // Getting home reports nothing further: neither a finish nor a second release.
    EXPECT_EQ(log.take(), Calls{});
}

INSTANTIATE_TEST_SUITE_P(Cases, NothingToWorkOn,
                         ::testing::Values(IdleCase{"DropWithoutTargets", 1, false},
                                           IdleCase{"DropOnUsedUpTargets", 1, true},
                                           IdleCase{"RubWithoutTargets", 2, false},
                                           IdleCase{"RubOnUsedUpTargets", 2, true},
                                           IdleCase{"GestureWithoutTargets", 8, false},
                                           IdleCase{"GestureOnUsedUpTargets", 8, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ItemTest, FinishedToolIsPutOffScreenWhenItGetsHome) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 1);
    tool->setDefaultZOrder(3);
    _harness.touchDown(0, HOME);
    // Set while the tool is held, so that the flag is already on when the way home begins.
    tool->_isFinished = true;
    _harness.touchUp(0, HOME);
    // The default z-order of 3 is not back yet; it returns when the tool has come to rest.
    EXPECT_EQ(_placeholder->getLocalZOrder(), 0);
    // Let go at HOME, the tool has no distance to cover, which leaves just the 0.3 s shrink.
    _harness.advance(0.3f);
    const float h = _harness.director()->getWinSize().height;
    // One window height to the left of and below the origin, so the parked tool is out of view
    // even apart from being hidden.
    EXPECT_EQ(_placeholder->getPosition(), Vec2(-h, -h));
    EXPECT_FALSE(_placeholder->isVisible());
    EXPECT_EQ(_placeholder->getLocalZOrder(), 3);
}

TEST_F(ItemTest, LoopingTriggerSoundRunsFromTouchUntilTheToolIsHome) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 3);
    _targetA->setTag(5);
    tool->setTargetWidget(_targetA);
    _harness.touchDown(0, HOME);
    _harness.touchMove(0, Vec2(520, 120));
    _harness.touchUp(0, Vec2(520, 120));
    // The "+" marks a sound started as a loop. It is started once, although A has five units of
    // work, and the release does not end it.
    EXPECT_EQ(takeSounds(),
              (Sounds{sound("tool_touch"), sound("tool_trigger") + "+", sound("tool_release")}));
    _harness.advance(0.7f);
    EXPECT_EQ(takeSounds(), Sounds{});
    // Home is 420.5 units away, so the tool is at rest after 0.42 + 0.3 = 0.72 s: no stop yet at
    // 0.7 s, but one by 1.0 s.
    _harness.advance(0.3f);
    EXPECT_EQ(takeSounds(), (Sounds{"stop"}));
}

struct ProbeCase {
    const char* name;
    // With this child the target can be met at its zone alone; its remaining area no longer
    // counts.
    bool targetHasPanelBlock;
    bool targetHasZone;
    Vec2 zoneOrigin; // in the target
    Vec2 finger;
    bool collides;
};

class BlockProbe : public ItemTest, public ::testing::WithParamInterface<ProbeCase> {};

// Item 4 tests by its child "Img_Tip" (10 x 10 at the placeholder's top-right corner), by point.
TEST_P(BlockProbe, ToolTouchesWithItsBlockChildAndBlockedTargetsWithTheirZone) {
    const ProbeCase& c = GetParam();
    auto* tip = engine::ui::ImageView::create();
    tip->setName("Img_Tip");
    // Without this the image view would take its size from its texture and ignore the 10 x 10 set
    // next.
    tip->ignoreContentAdaptWithSize(false);
    tip->setContentSize(engine::Size(10, 10));
    tip->setPosition(Vec2(40, 40));
    _placeholder->addChild(tip);
    if (c.targetHasPanelBlock) {
        auto* block = engine::ui::Layout::create();
        block->setName("Panel_Block");
        _targetA->addChild(block);
    }
    if (c.targetHasZone) {
        auto* zone = engine::ui::Layout::create();
        // The zone is found by the same name as the tool's own block child, so the two have to
        // match.
        zone->setName("Img_Tip");
        zone->setAnchorPoint(Vec2(0, 0));
        zone->setContentSize(engine::Size(20, 20));
        zone->setPosition(c.zoneOrigin);
        _targetA->addChild(zone);
    }
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 4);
    tool->setTargetWidget(_targetA);
    _harness.touchDown(0, HOME);
    _harness.touchMove(0, c.finger);
    // A stands at (500, 100), so a zone at (60, 60) covers 560 to 580 by 160 to 180. Finger (550,
    // 150) puts the tip at (570, 170), inside it. Finger (490, 90) puts it at (510, 110), which is
    // in A but off the zone.
    EXPECT_EQ(tool->getCollideTarget() != nullptr, c.collides) << c.name;
}

// The tip's world point is the finger + (20, 20).
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockProbe,
    ::testing::Values(
        ProbeCase{"tip inside the target", false, false, {}, {490, 90}, true},
        ProbeCase{"only the placeholder inside", false, false, {}, {570, 170}, false},
        ProbeCase{"tip inside the zone", true, true, {60, 60}, {550, 150}, true},
        ProbeCase{"tip in the target but off the zone", true, true, {60, 60}, {490, 90}, false},
        ProbeCase{"blocked target without a zone", true, false, {}, {490, 90}, false},
        ProbeCase{"zone child without Panel_Block is ignored", false, true, {60, 60}, {490, 90}, true}),
    [](const auto& test) {
        std::string name = test.param.name;
        // GoogleTest takes letters, digits and underscores in a test name, so the spaces and the
        // hyphen are replaced. The cast is needed because isalnum is undefined for negative
        // values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(ItemTest, CollisionTypeZeroNeedsOverlapOnlyAndTakesTheFirstTargetInOrder) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 5); // TriggerType 7: drags only
    // C starts 20 to the left of A and 10 below it, which leaves places where the tool meets one
    // of them or both.
    auto* overlapping = addTarget("Img_TargetC", Vec2(480, 90));
    tool->_targets = {_targetA, overlapping};
    _harness.touchDown(0, HOME);
    _harness.touchMove(0, Vec2(470, 90)); // rect 450..490 x 70..110: only C
    EXPECT_EQ(tool->getCollideTarget(), overlapping);
    // The tool now covers 465 to 505 by 80 to 120. It overlaps A by just 5 units in x and C by
    // more, so the order in _targets decides and not the size of the overlap.
    _harness.touchMove(0, Vec2(485, 100)); // both: A comes first
    EXPECT_EQ(tool->getCollideTarget(), _targetA);
    // Type 1 goes by the tool's point. At x 490 that is short of A, which starts at 500, although
    // the tool's rectangle still reaches into A.
    tool->_collisionType = 1;
    _harness.touchMove(0, Vec2(490, 95)); // the point is in C only
    EXPECT_EQ(tool->getCollideTarget(), overlapping);
    // A collision alone does not end the drag; the drop tool above loses its touch because it
    // lands.
    EXPECT_TRUE(_placeholder->isTouchEnabled());
}

TEST_F(ItemTest, ToolThatIsNotDraggableOnlyReportsClicks) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 1);
    tool->_isDraggable = false;
    CallbackLog log;
    log.attach(tool);
    // The same stroke would move a draggable tool; here it leaves a single click, with no touch,
    // release or sound.
    _harness.drag(HOME, Vec2(110, 110), 0.05f, 2);
    EXPECT_EQ(log.take(), (Calls{"click"}));
    EXPECT_EQ(_placeholder->getPosition(), HOME);
    EXPECT_EQ(takeSounds(), Sounds{});
}

TEST_F(ItemTest, ResetPutsTheToolBackAtRestWithoutTargets) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 1);
    tool->setTargetWidget(_targetA);
    tool->setDefaultScale(0.9f);
    tool->setTagInt(4);
    // Let go over A, the tool is still busy with its landing when reset comes, so reset has to
    // stop running actions as well as restore values.
    _harness.drag(HOME, Vec2(540, 140), 0.05f, 2);
    tool->_isFinished = true;
    tool->reset();
    // A reset tool stays disabled. Whoever uses it again must give it targets and enable it, as
    // the last lines do for the enabling.
    EXPECT_FALSE(tool->isEnabled());
    EXPECT_EQ(_placeholder->getPosition(), HOME);
    EXPECT_FLOAT_EQ(_placeholder->getScaleX(), 0.9f);
    EXPECT_TRUE(_placeholder->isVisible());
    EXPECT_EQ(_placeholder->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(tool->getTagInt(), 0);
    EXPECT_FALSE(tool->_isFinished);
    EXPECT_EQ(tool->getTargetWidget(), nullptr);
    tool->setEnabled(true);
    EXPECT_TRUE(tool->isEnabled());
}

TEST_F(ItemTest, DefaultSettersMoveThePlaceholderAtOnce) {
    ItemWidget* tool = makeTool(E_ITEM_NORMAL, 1);
    tool->setDefaultPosition(Vec2(200, 210));
    tool->setDefaultZOrder(2);
    tool->setDefaultScale(0.6f);
    // No time passes between the setters and these checks, so the new values are applied directly
    // and not by an action.
    EXPECT_EQ(_placeholder->getPosition(), Vec2(200, 210));
    EXPECT_EQ(_placeholder->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(_placeholder->getScaleX(), 0.6f);
    EXPECT_EQ(tool->getDefaultZOrder(), 2);
}

} // namespace
