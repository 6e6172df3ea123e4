/*
 * Plays touches and stepped time against tools that fly to a target and then take gestures there.
 * A test drags the placeholder into a target, lets the arrival animation finish, performs an input
 * and reads the outcome from the target's tag, the callback log, the recorded sounds and the
 * timeline's current animation. A counted hit lowers the tag by one, and a tag of 0 finishes the
 * target. Waits are chosen to end inside or just after a given animation, so a changed duration in
 * the fixtures can move a check into another phase.
 */
#include "ItemTestSupport.h"
#include "Testing/LogCapture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using engine::Vec2;
using itemtest::animationOf;
using itemtest::CallbackLog;
using itemtest::Calls;
using itemtest::expectNear;
using itemtest::ItemTest;
using itemtest::Sounds;

// Item 7 settles on its first target (a gesture row shown as a picture).
class GestureTool : public ItemTest {
protected:
    // The placeholder takes on its target's scale at the end of a flight, so 0.5 for B against 1
    // for A tells which one it reached.
    GestureTool() {
        _targetB->setScale(0.5f);
        _tool = makeTool(E_ITEM_NORMAL, 7);
        // The order matters: flights go to the front of this list, whichever target was touched.
        _tool->_targets = {_targetA, _targetB};
        // The callbacks hold a pointer to _log, so the log must stay where it is while the tool
        // can still call back.
        _log.attach(_tool);
    }
    ItemWidget* _tool = nullptr;
    CallbackLog _log;
};

TEST_F(GestureTool, ContactWithAnyTargetFliesOntoTheFirstWithoutTrigger) {
    engine::LogCapture log;
    // The touch grow of 0.3 s is over before the contact.
    _harness.drag(HOME, Vec2(720, 320), 0.4f, 5);
    // B at scale 0.5 covers 700 to 740 by 300 to 340, so the drop at (720, 320) is its centre. The
    // contact is recorded as B although the flight goes to A.
    EXPECT_EQ(_tool->getCollideTarget(), _targetB);
    EXPECT_FALSE(_placeholder->isTouchEnabled());
    // Discards what the drag itself played, leaving only the sound of the arrival for the check
    // below.
    takeSounds();
    // Onto the first target's own point, with no centre correction: 311 units, 0.31 s.
    _harness.advance(0.4f);
    expectNear(_placeholder->getPosition(), Vec2(500, 100));
    EXPECT_FLOAT_EQ(_placeholder->getScaleX(), 1.0f);
    EXPECT_EQ(_log.take(), (std::vector<std::string>{"touch"}));
    EXPECT_TRUE(log.contains("Action_TriggerStand=aniTriggerStand"));
    EXPECT_EQ(takeSounds(), (Sounds{sound("gesture_start")}));
}

TEST_F(GestureTool, ChangeTargetWidgetLeavesHalfASecondLaterForTheNewTarget) {
    _tool->changeTargetWidget(_targetB);
    EXPECT_EQ(_tool->_targets, (ItemWidget::TargetList{_targetB}));
    // At 0.45 s the tool must still be home; the next 0.05 s completes the half second, and 0.7 s
    // is enough for the flight.
    _harness.advance(0.45f);
    EXPECT_EQ(_placeholder->getPosition(), HOME);
    _harness.advance(0.05f);
    // (100, 100) to (700, 300) is 632.5 units: 0.63 s.
    _harness.advance(0.7f);
    expectNear(_placeholder->getPosition(), Vec2(700, 300));
    EXPECT_FLOAT_EQ(_placeholder->getScaleX(), 0.5f);
    EXPECT_FALSE(_placeholder->isTouchEnabled());
    EXPECT_EQ(takeSounds(), (Sounds{sound("gesture_start")}));
}

TEST_F(GestureTool, NoFlightWithoutATarget) {
    _tool->clearTargets();
    _tool->playTriggerSpineAnimation();
    _tool->changeTargetWidget(nullptr);
    // Longer than the half-second delay of changeTargetWidget(), so a flight scheduled by mistake
    // would show.
    _harness.advance(1.0f);
    EXPECT_EQ(_placeholder->getPosition(), HOME);
    EXPECT_TRUE(_placeholder->isTouchEnabled());
}

// A timeline gesture tool with targets A (tag 2) and B; it settles on A at (500, 100), scale 1.
class TimelineGesture : public ItemTest {
protected:
    // Lower-left corners of the targets, which are also the points the tool settles on. Taps aimed
    // here land on the settled tool.
    static constexpr Vec2 ON_A{500, 100};
    static constexpr Vec2 ON_B{700, 300};

    // Must run before any other helper, since they all use _tool. With tag 2, A needs two hits:
    // the first leaves 1 and the second finishes it.
    void build(int itemId, EGameItemType type = E_ITEM_NORMAL) {
        _tool = makeTool(type, itemId);
        _tool->_targets = {_targetA, _targetB};
        _targetA->setTag(2);
        _log.attach(_tool);
    }
    // Dragged into A: the flight of 28 units is over, "aniTrigger" (0.32 s) has just begun.
    void settle() {
        _harness.drag(HOME, Vec2(520, 120), 0.4f, 5);
        _harness.advance(0.04f);
    }
    // Input reported while an animation plays is ignored, so this waits out the 0.32 s of
    // "aniTrigger". It then empties both records, so that a test sees only what its own input
    // causes.
    void settleAndWait() {
        settle();
        _harness.advance(0.4f);
        takeSounds();
        _log.take();
    }
    // Needs a tool that has a CTouchManager child, because touchManagerOf() returns null without
    // one.
    bool inputOn() const { return itemtest::touchManagerOf(_tool)->isTouchCallbackOn(); }
    engine::Node* tips() const { return _tool->getRender()->getChildByName("Node_Tips"); }
    // Leaves the log untouched, so the count covers everything since the last take().
    int hitsBegun() const {
        return static_cast<int>(std::count(_log.calls.begin(), _log.calls.end(), "hitBegan"));
    }

    // A circle a finger draws around `centre`, a move every third frame.
    void drawCircle(const Vec2& centre, float radius) {
        _harness.touchDown(0, centre + Vec2(radius, 0));
        for (int i = 1; i <= 16; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / 16.0f;
            _harness.step(2);
            _harness.touchMove(0, centre + Vec2(radius * std::cos(angle), radius * std::sin(angle)));
        }
        _harness.touchUp(0, centre + Vec2(radius, 0));
    }

    ItemWidget* _tool = nullptr;
    CallbackLog _log;
};

TEST_F(TimelineGesture, ArrivalPlaysTriggerSwitchesInputOnAndShowsTheHint) {
    build(8);
    // Gesture input stays off until the tool has reached its target.
    EXPECT_FALSE(inputOn());
    engine::LogCapture log;
    settle();
    EXPECT_EQ(animationOf(_tool), "aniTrigger playing");
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(tips()->isVisible());
    EXPECT_TRUE(log.contains("Action_TriggerStand=aniTriggerStand"));
    EXPECT_EQ(takeSounds(), (Sounds{sound("tool_touch"), sound("gesture_start")}));
    EXPECT_EQ(_log.take(), (Calls{"touch"}));
    // Runs past the end of "aniTrigger": the timeline rests on those frames without playing, and
    // the hint stays up.
    _harness.advance(0.4f);
    EXPECT_EQ(animationOf(_tool), "aniTrigger");
    EXPECT_TRUE(tips()->isVisible());
}

TEST_F(TimelineGesture, EachTapIsOneHitUntilTheFirstTargetIsDoneThenTheToolFliesHome) {
    build(8);
    settleAndWait();
    engine::LogCapture log;
    _harness.tap(ON_A);
    _harness.advance(0.15f);
    EXPECT_EQ(animationOf(_tool), "aniTrigger"); // a tap counts only once no second tap can follow
    _harness.advance(0.1f);
    EXPECT_EQ(animationOf(_tool), "aniHit playing");
    EXPECT_FALSE(tips()->isVisible());
    EXPECT_EQ(_log.take(), (Calls{"hitBegan"}));
    EXPECT_TRUE(log.contains("ClickCallBack ,nInputKind=0"));
    _harness.advance(0.3f); // past the "OnHit" frame, before the end of "aniHit"
    EXPECT_EQ(animationOf(_tool), "aniHit playing");
    // The tag drops from 2 to 1 at the "OnHit" frame, while "aniHit" still plays; the end of the
    // animation is reported separately as "hitEnd".
    EXPECT_EQ(_targetA->getTag(), 1);
    EXPECT_EQ(_log.take(), (Calls{"hit"}));
    EXPECT_EQ(takeSounds(), (Sounds{sound("tool_trigger")}));
    // Two frame events, "OnSwing" and "OnHit", each logged.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "_actionTimeline->setFrameEventCallFunc"),
              2);
    _harness.advance(0.25f);
    EXPECT_EQ(animationOf(_tool), "aniTriggerStand playing");
    EXPECT_TRUE(log.contains("_actionTimeline->setLastFrameCallFunc"));
    EXPECT_TRUE(tips()->isVisible());
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(_log.take(), (Calls{"hitEnd"}));
    EXPECT_EQ(_placeholder->getPosition(), ON_A);

    // A tap reported while "aniTriggerStand" plays would not count, so the second tap waits until
    // its report falls after that animation.
    _harness.advance(0.35f);
    _harness.tap(ON_A);
    _harness.advance(1.0f);
    EXPECT_EQ(_targetA->getTag(), 0);
    // "finish" comes only with the hit that brings the tag to 0, after that hit's "hitEnd"; the
    // first hit ended without it.
    EXPECT_EQ(_log.take(), (Calls{"hitBegan", "hit", "hitEnd", "finish"}));
    EXPECT_EQ(takeSounds(), (Sounds{sound("tool_trigger"), sound("tool_release")}));
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(tips()->isVisible());
    // 400 units home and the 0.3 s shrink, from the end of the hit.
    _harness.advance(0.5f);
    EXPECT_EQ(_placeholder->getPosition(), HOME);
    EXPECT_EQ(animationOf(_tool), "aniRelease");
    EXPECT_FALSE(_placeholder->isTouchEnabled());
}

enum class Input { TAP, DOUBLE_TAP, STILL_PRESS_ANYWHERE, CIRCLE, SWIPE };

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The hits also give the expected tag, 2 - hits.
struct InputCase {
    const char* name;
    int itemId;
    Input input;
    int hits;
};

class GestureInput : public TimelineGesture, public ::testing::WithParamInterface<InputCase> {
protected:
    // Expects a tool already settled on A with no animation playing. Time for the recogniser to
    // report is left to the caller.
    void perform(Input input) {
        switch (input) {
        case Input::TAP:
            _harness.tap(ON_A);
            break;
        case Input::DOUBLE_TAP:
            _harness.tap(ON_A);
            // Three frames keep the second tap inside the wait for a possible double tap, so the
            // pair is reported as one input.
            _harness.step(3);
            _harness.tap(ON_A);
            break;
        case Input::STILL_PRESS_ANYWHERE:
            // Far from the tool and from both targets: the press counts by being held still, not
            // by where it is.
            _harness.touchDown(0, Vec2(900, 600));
            _harness.advance(0.25f);
            _harness.touchUp(0, Vec2(900, 600));
            break;
        case Input::CIRCLE:
            drawCircle(ON_A, 60);
            break;
        case Input::SWIPE:
            // A straight stroke of 200 units along y = 100 that crosses the tool at x = 500,
            // unlike the closed circle.
            _harness.drag(Vec2(420, 100), Vec2(620, 100), 0.3f, 6);
            break;
        }
    }
};

TEST_P(GestureInput, GestureIdDecidesWhichInputIsAHit) {
    const InputCase& c = GetParam();
    build(c.itemId);
    settleAndWait();
    perform(c.input);
    // Covers the delay before a tap is reported and the whole "aniHit", so the tag is final when
    // it is read.
    _harness.advance(1.0f);
    EXPECT_EQ(hitsBegun(), c.hits);
    EXPECT_EQ(_targetA->getTag(), 2 - c.hits);
}

// Item 8 stands for gesture id 0, item 9 for id 1, item 14 for id 2 and item 12 for id 3. Id 0
// takes taps and still presses but no stroke, id 1 the reverse; for id 3 neither a tap nor a
// circle counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, GestureInput,
    ::testing::Values(InputCase{"TapCountsForGestureId0", 8, Input::TAP, 1},
                      InputCase{"DoubleTapCountsOnce", 8, Input::DOUBLE_TAP, 1},
                      InputCase{"StillPressAnywhereCountsForGestureId0", 8, Input::STILL_PRESS_ANYWHERE, 1},
                      InputCase{"StrokeDoesNotCountForGestureId0", 8, Input::CIRCLE, 0},
                      InputCase{"CircleCountsForGestureId1", 9, Input::CIRCLE, 1},
                      InputCase{"SwipeCountsForGestureId1", 9, Input::SWIPE, 1},
                      InputCase{"TapDoesNotCountForGestureId1", 9, Input::TAP, 0},
                      InputCase{"StillPressDoesNotCountForGestureId1", 9, Input::STILL_PRESS_ANYWHERE, 0},
                      InputCase{"StrokeCountsForGestureId2", 14, Input::CIRCLE, 1},
                      InputCase{"TapDoesNotCountForGestureId3", 12, Input::TAP, 0},
                      InputCase{"StrokeDoesNotCountForGestureId3", 12, Input::CIRCLE, 0}),
    [](const ::testing::TestParamInfo<InputCase>& test) { return std::string(test.param.name); });

TEST_F(TimelineGesture, DragSwitchedOffLeavesTheGesturesOfASettledTool) {
    build(8);
    settleAndWait();
    // Switches off dragging only. The gesture layer is a separate input path and goes on reporting
    // taps.
    _tool->setEnabled(false);
    EXPECT_FALSE(_tool->isEnabled());
    EXPECT_TRUE(inputOn());
    _harness.tap(ON_A);
    _harness.advance(1.0f);
    EXPECT_EQ(hitsBegun(), 1);
    EXPECT_EQ(_targetA->getTag(), 1);
}

TEST_F(TimelineGesture, StrokeIsLoggedWithItsKind) {
    build(9);
    settleAndWait();
    engine::LogCapture log;
    drawCircle(ON_A, 60);
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& line) {
        // Finding the text at position 0 makes this a prefix test; the path that follows it is
        // left open.
        return line.rfind("GestureCallBack : path =", 0) == 0;
    }));
}

TEST_F(TimelineGesture, InputWhileAnAnimationPlaysIsIgnored) {
    build(8);
    settle();
    engine::LogCapture log;
    _harness.tap(ON_A);
    _harness.advance(0.25f);
    EXPECT_TRUE(log.contains("ClickCallBack ,nInputKind=0")); // reported during "aniTrigger"
    EXPECT_EQ(hitsBegun(), 0);
    _harness.advance(0.2f);
    // The 0.25 s and 0.2 s before this tap outlast the 0.32 s of "aniTrigger", so this is the one
    // tap of the four that counts.
    _harness.tap(ON_A);
    _harness.advance(0.3f);
    EXPECT_EQ(animationOf(_tool), "aniHit playing");
    _harness.tap(ON_A); // reported during "aniHit"
    _harness.advance(0.25f);
    _harness.tap(ON_A);
    _harness.advance(0.2f);
    EXPECT_EQ(animationOf(_tool), "aniTriggerStand playing"); // when that tap is reported
    // Taps reported during "aniHit" and "aniTriggerStand" are dropped, not queued: a full second
    // later there is still one hit and the tag has gone only from 2 to 1.
    _harness.advance(1.0f);
    EXPECT_EQ(hitsBegun(), 1);
    EXPECT_EQ(_targetA->getTag(), 1);
}

TEST_F(TimelineGesture, ToolKeptOnItsTargetMovesOnAfterChangeTargetWidget) {
    build(8);
    // Keeps the tool on A after the finishing hit instead of sending it home.
    _tool->_isRestoreAfterHit = false;
    // One hit is now enough to finish A, while B keeps work left over after its own first hit.
    _targetA->setTag(1);
    _targetB->setTag(2);
    // build() has already set this callback through attach(), so the test's own has to be set
    // afterwards.
    _tool->setOnFinishTriggerAnimationCallback(
        [this](ItemWidget* tool) { tool->changeTargetWidget(_targetB); });
    settleAndWait();
    _harness.tap(ON_A);
    _harness.advance(0.8f);
    EXPECT_EQ(_targetA->getTag(), 0);
    // Accepts "aniRelease" both while it plays and once it has stopped.
    EXPECT_THAT(animationOf(_tool), ::testing::StartsWith("aniRelease"));
    EXPECT_EQ(takeSounds(), (Sounds{sound("tool_trigger")})); // no release sound
    EXPECT_FALSE(inputOn());
    // Still inside the half-second delay that began with the finish, so the tool has not left A.
    _harness.advance(0.35f);
    EXPECT_EQ(_placeholder->getPosition(), ON_A);
    // Half a second after the finish it leaves; 283 units to B.
    _harness.advance(0.5f);
    expectNear(_placeholder->getPosition(), ON_B);
    EXPECT_FLOAT_EQ(_placeholder->getScaleX(), 0.5f);
    EXPECT_EQ(animationOf(_tool), "aniTrigger playing");
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(takeSounds(), (Sounds{sound("gesture_start")}));
    // Waits out the "aniTrigger" of the second arrival, since a tap reported during it would be
    // ignored.
    _harness.advance(0.4f);
    _harness.tap(ON_B);
    _harness.advance(1.0f);
    // The hit goes to the new target alone: B falls from 2 to 1 and A stays at 0.
    EXPECT_EQ(_targetB->getTag(), 1);
    EXPECT_EQ(_targetA->getTag(), 0);
}

TEST_F(TimelineGesture, SawSoundsFromEachHitsStartAndStopsAllEffectsAtItsEnd) {
    build(8, E_ITEM_SAW);
    settleAndWait();
    _harness.tap(ON_A);
    _harness.advance(1.0f);
    EXPECT_EQ(takeSounds(), (Sounds{sound("saw"), sound("tool_trigger"), "stop"}));
    _harness.tap(ON_A);
    _harness.advance(1.0f);
    // This hit finishes A. The stop silences all effects, so it has to come before the release
    // sound, which would otherwise be cut off.
    EXPECT_EQ(takeSounds(), (Sounds{sound("saw"), sound("tool_trigger"), "stop", sound("tool_release")}));
}

TEST_F(TimelineGesture, TargetsClearedDuringAHitEndTheGestureModeWithoutWork) {
    build(8);
    settleAndWait();
    _harness.tap(ON_A);
    _harness.advance(0.25f);
    EXPECT_EQ(animationOf(_tool), "aniHit playing");
    // The running hit still reports "hit" and "hitEnd", but no target is left to lower, so A keeps
    // its 2. With the list empty the step counts as finished.
    _tool->clearTargets();
    _harness.advance(1.0f);
    EXPECT_EQ(_targetA->getTag(), 2);
    EXPECT_EQ(_log.take(), (Calls{"hitBegan", "hit", "hitEnd", "finish"}));
    EXPECT_FALSE(inputOn());
}

// The layout of the tool's animation is missing: the tool shows a picture, and every tap still
// counts, so the step can be finished.
TEST_F(TimelineGesture, AToolWithoutItsAnimationLayoutStillCountsItsHits) {
    // The missing layout is reported while the tool is being built, so the capture starts before
    // build().
    engine::LogCapture log;
    build(15);
    EXPECT_TRUE(log.contains("no animation 103 of item 15"));
    ASSERT_NE(_tool->getRender(), nullptr);
    EXPECT_EQ(animationOf(_tool), "no timeline");
    settleAndWait();
    EXPECT_EQ(_placeholder->getPosition(), ON_A);
    EXPECT_TRUE(inputOn());
    _harness.tap(ON_A);
    // Time for the tap to be reported. Without an "aniHit" to wait for, all three hit callbacks
    // arrive within it, and the next tap needs no pause.
    _harness.advance(0.3f);
    EXPECT_EQ(_targetA->getTag(), 1);
    EXPECT_EQ(_log.take(), (Calls{"hitBegan", "hit", "hitEnd"}));
    _harness.tap(ON_A);
    _harness.advance(0.3f);
    EXPECT_EQ(_targetA->getTag(), 0);
    EXPECT_EQ(_log.take(), (Calls{"hitBegan", "hit", "hitEnd", "finish"}));
    EXPECT_FALSE(inputOn());
    _harness.advance(1.0f);
    EXPECT_EQ(_placeholder->getPosition(), HOME);
}

// A reset ends the gesture mode whatever it was doing: afterwards no press anywhere reports work,
// and the tool stays home.
TEST_F(TimelineGesture, ResetEndsTheGestureModeWaitingHittingOrMovingOn) {
    enum class Moment { WAITING, HITTING, MOVING_ON };
    for (Moment moment : {Moment::WAITING, Moment::HITTING, Moment::MOVING_ON}) {
        SCOPED_TRACE(static_cast<int>(moment));
        // Each round gets a new tool on the same placeholder, and A's tag goes back to 2.
        build(8);
        settleAndWait();
        if (moment == Moment::HITTING) {
            _harness.tap(ON_A);
            _harness.advance(0.25f);
            ASSERT_EQ(animationOf(_tool), "aniHit playing");
        } else if (moment == Moment::MOVING_ON) {
            // No time passes before the reset, so it meets the move to B while that is still
            // waiting out its half second.
            _tool->changeTargetWidget(_targetB);
        }
        // Drops the "hitBegan" of the HITTING round, so the later check sees only calls made from
        // the reset on.
        _log.take();
        _tool->reset();
        EXPECT_FALSE(inputOn());
        EXPECT_FALSE(tips()->isVisible());
        // Checked without advancing time: the reset puts the tool home at once instead of flying
        // it there.
        EXPECT_EQ(_placeholder->getPosition(), HOME);

        // A still press anywhere is a hit for item 8 in gesture mode, so this input would reveal a
        // mode left on.
        _harness.touchDown(0, Vec2(900, 600));
        _harness.advance(0.25f);
        _harness.touchUp(0, Vec2(900, 600));
        // Outlasts both a hit and the delay of changeTargetWidget(), so either one surviving the
        // reset would show in the log or the position.
        _harness.advance(1.0f);
        EXPECT_EQ(_log.take(), Calls{}) << "no hit and no finished step after the reset";
        EXPECT_EQ(_placeholder->getPosition(), HOME);
        EXPECT_EQ(animationOf(_tool), "aniStand playing");
        // Clears the placeholder for the next round's tool. _tool must not be used again until
        // build() replaces it.
        _placeholder->removeAllChildren();
    }
}

} // namespace
