/*
 * Checks how touches on a gesture layer become click, double-click and stroke reports, by driving
 * real touch events through a headless harness. The fixture puts a layer on a recording target,
 * and the tests compare the list of reported kinds with what they expect. Two kinds of time run
 * separately: the hold time comes from a millisecond clock that the tests move by hand, while the
 * wait for a second tap passes as the harness advances frames. A touch therefore needs the clock
 * moved before its lift, and a single tap needs frames advanced before its click shows.
 */
#include "GUI/Stroke/CTouchManager.h"
#include "Events/EventDispatcher.h"
#include "GUI/Stroke/SampleGestures.h"
#include "Platform/Clock.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace FingerRecognizer;
using engine::TestHarness;
using engine::Vec2;

constexpr float WINDOW_HEIGHT = 640;

// World point of a view point (the window is 960 x 640 design units).
Vec2 fromView(double x, double y) {
    // World y grows upwards and view y downwards, so only y is mirrored: view (700, 100) becomes
    // world (700, 540).
    return {static_cast<float>(x), WINDOW_HEIGHT - static_cast<float>(y)};
}

// A tool-like target covering world (100, 100) to (300, 300) that records what it is told.
class Target : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Target)

    void onClick(int kind, const Vec2& point) {
        // Clicks fill both lists but gestures only `reports`, so the same index in the two lists
        // need not mean the same event.
        reports.push_back(kind);
        clickPoints.push_back(point);
    }
    void onGesture(int kind) { reports.push_back(kind); }

    std::vector<int> reports;
    std::vector<Vec2> clickPoints;
};

const Vec2 INSIDE{200, 200};
const Vec2 OUTSIDE{600, 500};

// Touches reach a gesture layer on a target; the test owns the millisecond clock.
class TouchTest : public ::testing::Test {
protected:
    TouchTest() {
        // Hold times are read from `now`, so a touch lasts exactly as long as a test says, however
        // long the test itself takes to run.
        engine::setWallClockHook([this] { return now; });
        auto* scene = engine::Scene::create();
        harness.director()->runWithScene(scene);
        target = Target::create();
        target->setPosition(100, 100);
        target->setContentSize({200, 200});
        scene->addChild(target);
        input = CTouchManager::create(target, &Target::onClick, &Target::onGesture);
        target->addChild(input);
        input->addTouchCallback();
        harness.step();
    }

    // A touch held `ms` milliseconds, lifted where it went down.
    void press(const Vec2& at, std::int64_t ms) {
        // The clock moves between down and lift; moved before or after the pair, it would leave a
        // hold of 0 ms.
        harness.touchDown(0, at);
        now += ms;
        harness.touchUp(0, at);
    }
    // 30 ms is well under the 200 ms at which a still press counts as a click of its own.
    void tap(const Vec2& at) { press(at, 30); }

    // A touch through view points, lifted `ms` milliseconds after it went down.
    void stroke(const PointList& viewPoints, std::int64_t ms = 400) {
        // Needs at least one point. The first point is sent twice, as the touch down and as the
        // first move, and the whole path is sent before the clock moves, so only the total
        // duration counts. The default of 400 ms is long enough not to be taken for a tap.
        harness.touchDown(0, fromView(viewPoints.front().x, viewPoints.front().y));
        for (const Point2D& p : viewPoints)
            harness.touchMove(0, fromView(p.x, p.y));
        now += ms;
        harness.touchUp(0, fromView(viewPoints.back().x, viewPoints.back().y));
    }

    std::vector<int>& reports() { return target->reports; }

    TestHarness harness;
    std::int64_t now = 5'000'000;
    Target* target = nullptr;
    CTouchManager* input = nullptr;
};

// Evenly spaced points with both ends included. `count` must be at least 2, since the step divides
// by count - 1: with 5 points from y 100 to 500, t runs 0, 0.25, 0.5, 0.75, 1 and y goes up by 100
// each time.
PointList line(Point2D from, Point2D to, int count = 20) {
    PointList points;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / (count - 1);
        points.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    return points;
}

TEST_F(TouchTest, TapInsideReportsAClickAfterTheWaitWithTheLiftPointInView) {
    tap(INSIDE);
    // Brackets the wait: nothing after 0.15 s, the click by 0.21 s. The last second of frames
    // shows that it is not repeated.
    harness.advance(0.15f);
    EXPECT_TRUE(reports().empty());
    harness.advance(0.06f);
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_CLICK}));
    EXPECT_EQ(target->clickPoints[0], Vec2(200, WINDOW_HEIGHT - 200));
    harness.advance(1.0f);
    EXPECT_EQ(reports().size(), 1u);
}

TEST_F(TouchTest, TwoTapsInsideMakeOneDoubleClick) {
    tap(INSIDE);
    // 90 units away from the first tap on each axis, yet still a double click: both taps only have
    // to be on the target.
    tap({110, 290});
    // Checked with no frames advanced: the second lift reports at once, and the later wait shows
    // that the first tap's pending click was used up.
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_DOUBLE_CLICK}));
    harness.advance(0.5f);
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_DOUBLE_CLICK}));
}

TEST_F(TouchTest, ATapAfterADoubleClickStartsANewClick) {
    tap(INSIDE);
    tap(INSIDE);
    // The third tap is not paired with the second, which the double click has consumed, so it
    // waits and comes out as a single click.
    tap(INSIDE);
    harness.advance(0.25f);
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_DOUBLE_CLICK, E_INPUT_CLICK}));
}

TEST_F(TouchTest, TapsOutsideTheTargetReportNothing) {
    tap(OUTSIDE);
    // One unit left of the target's edge at x = 100.
    tap({99, 200});
    harness.advance(0.5f);
    EXPECT_TRUE(reports().empty());
    // An outside tap does not turn a pending click into a double click.
    tap(INSIDE);
    // The outside tap must not cancel the pending click either: exactly one click still arrives.
    tap(OUTSIDE);
    harness.advance(0.25f);
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_CLICK}));
}

TEST_F(TouchTest, TheTargetsEdgesCount) {
    // The top right corner, 100 + 200 on both axes, is still inside.
    tap({300, 300});
    harness.advance(0.25f);
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_CLICK}));
}

// A still press is a tap up to 199 ms and a click of its own from 200 ms, wherever it is.
struct StillPress {
    const char* name;
    Vec2 at;
    std::int64_t ms;
    // The reports expected right at the lift and again after the wait. For a hold the two lists
    // are equal, which shows that no second click follows the immediate one.
    std::vector<int> atLift;
    std::vector<int> afterWait;
};

// Found by GoogleTest through the argument's namespace, so a failure prints the case name instead
// of raw bytes.
void PrintTo(const StillPress& c, std::ostream* os) {
    *os << c.name;
}

class StillPressTest : public TouchTest, public ::testing::WithParamInterface<StillPress> {};

TEST_P(StillPressTest, ReportsAsTheHoldTimeSays) {
    const StillPress& c = GetParam();
    press(c.at, c.ms);
    EXPECT_EQ(reports(), c.atLift);
    harness.advance(0.25f);
    EXPECT_EQ(reports(), c.afterWait);
}

INSTANTIATE_TEST_SUITE_P(
    HoldTimes, StillPressTest,
    ::testing::Values(StillPress{"tap199Inside", INSIDE, 199, {}, {E_INPUT_CLICK}},
                      StillPress{"hold200Inside", INSIDE, 200, {E_INPUT_CLICK}, {E_INPUT_CLICK}},
                      StillPress{"tap199Outside", OUTSIDE, 199, {}, {}},
                      StillPress{"hold200Outside", OUTSIDE, 200, {E_INPUT_CLICK}, {E_INPUT_CLICK}},
                      StillPress{"hold2000Outside", OUTSIDE, 2000, {E_INPUT_CLICK}, {E_INPUT_CLICK}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TouchTest, HeldStillPressGivesTheLiftPoint) {
    press(OUTSIDE, 300);
    // Stops the test here if no click came, since the next line reads the first element.
    ASSERT_EQ(target->clickPoints.size(), 1u);
    EXPECT_EQ(target->clickPoints[0], Vec2(600, WINDOW_HEIGHT - 500));
}

// Strokes in view coordinates (y grows downwards), from anywhere on the screen.
struct Stroke {
    const char* name;
    PointList points;
    int kind;
};

void PrintTo(const Stroke& c, std::ostream* os) {
    *os << c.name;
}

class StrokeTest : public TouchTest, public ::testing::WithParamInterface<Stroke> {};

TEST_P(StrokeTest, IsRecognisedOnTheLift) {
    // Must exist before the stroke, because the score is logged while the lift is handled.
    engine::LogCapture log;
    stroke(GetParam().points);
    EXPECT_EQ(reports(), (std::vector<int>{GetParam().kind}));
    EXPECT_TRUE(log.contains("gesture score = "));
    // The wait for a second tap passes, to show that a stroke leaves no pending click behind.
    harness.advance(0.25f);
    EXPECT_EQ(reports().size(), 1u);
}

// Takes the points by value, so the sample passed in stays as it was and only the copy is shifted.
PointList offset(PointList points, double dx, double dy) {
    for (Point2D& p : points)
        p = {p.x + dx, p.y + dy};
    return points;
}

// `downOverTheTarget` runs from world y 260 to 120 at x = 200, inside the target: after 400 ms it
// is a stroke even there, not a tap.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StrokeTest,
    ::testing::Values(Stroke{"down", line({700, 100}, {705, 500}), E_INPUT_LINE_DOWN},
                      Stroke{"up", line({700, 500}, {695, 100}), E_INPUT_LINE_UP},
                      Stroke{"downOverTheTarget", line({200, 380}, {200, 520}), E_INPUT_LINE_DOWN},
                      Stroke{"circle", offset(SampleGestures::getGestureCircle(), 300, 200), E_INPUT_CIRCLE},
                      Stroke{"reverseCircle", offset(SampleGestures::getGestureCircleR(), 300, 200),
                             E_INPUT_CIRCLE_REVERSE},
                      Stroke{"swipe", offset(SampleGestures::getSwipeRight(), 0, 300), E_INPUT_SWIPE_RIGHT}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TouchTest, AStrokeThatMatchesNothingWellEnoughIsReportedAsNotRecognised) {
    PointList zigzag;
    for (int i = 0; i < 9; ++i)
        zigzag.push_back({100.0 + i * 50, i % 2 ? 100.0 : 400.0});
    // Asks the recogniser directly first: its best match is a real gesture, but with a score of at
    // most 0.5. The report of not recognised must then come from the score limit and not from the
    // recogniser finding no candidate. Without these two checks, a change of templates could make
    // the test pass for another reason.
    GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    ASSERT_LE(recognizer.recognize(zigzag).score, 0.5);
    ASSERT_NE(recognizer.recognize(zigzag).kind, E_INPUT_NOT_RECOGNISED);
    stroke(zigzag);
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_NOT_RECOGNISED}));
}

TEST_F(TouchTest, AQuickStrokeOverTheTargetIsATap) {
    // World y goes from 190 to 290, so the stroke stays on the target. At 150 ms the short hold
    // decides, although the finger moved 100 units.
    stroke(line({150, 450}, {150, 350}), 150);
    EXPECT_TRUE(reports().empty());
    harness.advance(0.25f);
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_CLICK}));
}

TEST_F(TouchTest, AClickFallingDuringAStrokeDropsThePointsBeforeIt) {
    tap(INSIDE);
    // Upwards first, while the click still waits...
    harness.touchDown(0, fromView(700, 300));
    for (const Point2D& p : line({700, 300}, {700, 100}, 10))
        harness.touchMove(0, fromView(p.x, p.y));
    // Frames pass with the finger still down, so the tap's click falls in the middle of the
    // stroke. The clock stands still here; the hold time is added just before the lift.
    harness.advance(0.25f);
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_CLICK}));
    // ...then downwards: only this part is judged.
    for (const Point2D& p : line({700, 100}, {700, 500}, 20))
        harness.touchMove(0, fromView(p.x, p.y));
    now += 500;
    harness.touchUp(0, fromView(700, 500));
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_CLICK, E_INPUT_LINE_DOWN}));
}

TEST_F(TouchTest, CancelClearsThePendingClickAndThePoints) {
    tap(INSIDE);
    harness.touchDown(0, INSIDE);
    // These points would make a downward line if they survived the cancel, and the press below
    // would then be judged as a stroke.
    for (const Point2D& p : line({700, 100}, {700, 500}, 5))
        harness.touchMove(0, fromView(p.x, p.y));
    harness.touchCancel(0, INSIDE);
    harness.advance(0.5f);
    EXPECT_TRUE(reports().empty());
    // No points left over from the cancelled stroke: a still press is a click.
    press(OUTSIDE, 300);
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_CLICK}));
}

TEST_F(TouchTest, WithInputOffTouchesLeaveNoTrace) {
    input->removeTouchCallback();
    EXPECT_FALSE(input->isTouchCallbackOn());
    tap(INSIDE);
    press(OUTSIDE, 300);
    harness.touchDown(0, fromView(700, 100));
    harness.touchMove(0, fromView(700, 300));
    harness.touchUp(0, fromView(700, 500));
    harness.advance(0.5f);
    EXPECT_TRUE(reports().empty());
    input->addTouchCallback();
    // Switching on twice must not register twice: the press below would otherwise be reported two
    // times.
    input->addTouchCallback();
    press(OUTSIDE, 300);
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_CLICK}));
}

TEST_F(TouchTest, TouchesGoOnToTheListenersBelow) {
    int seenBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // Counts the touch but returns false, so this listener does not claim it and gets no moves or
    // lift.
    below->onTouchBegan = [&seenBelow](engine::Touch*) { return ++seenBelow, false; };
    harness.director()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    press(OUTSIDE, 300);
    EXPECT_EQ(seenBelow, 1);
    EXPECT_EQ(reports(), (std::vector<int>{E_INPUT_CLICK}));
    // The listener holds a reference to the local counter, so it has to go before the test
    // returns.
    harness.director()->getEventDispatcher()->removeEventListener(below);
}

// A tap waits to see whether a second one follows; a target destroyed meanwhile hears nothing.
TEST_F(TouchTest, APendingClickGoesWithTheTarget) {
    // The fixture's own layer is switched off, leaving the new layer as the one under test. The
    // round with the target kept is the control: it shows that the click would have come within
    // the 0.5 s.
    input->removeTouchCallback();
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "target removed" : "target kept");
        auto* owner = Target::create();
        owner->setContentSize({960, 640});
        harness.director()->getRunningScene()->addChild(owner);
        int clicks = 0;
        auto* layer = CTouchManager::create(
            owner, [&clicks](int, const Vec2&) { ++clicks; }, [](int) {});
        owner->addChild(layer);
        layer->addTouchCallback();
        tap(INSIDE);
        if (removed)
            owner->removeFromParent();
        harness.advance(0.5f);
        EXPECT_EQ(clicks, removed ? 0 : 1);
        // The kept owner goes before the round ends, since its handler refers to this round's
        // `clicks`.
        if (!removed)
            owner->removeFromParent();
    }
}

TEST_F(TouchTest, TheTargetMayRemoveItselfFromItsHandler) {
    auto* self = Target::create();
    self->setContentSize({960, 640});
    harness.director()->getRunningScene()->addChild(self);
    bool removed = false;
    auto* layer = CTouchManager::create(
        self,
        [self, &removed](int, const Vec2&) {
            self->removeFromParent();
            removed = true;
        },
        [](int) {});
    self->addChild(layer);
    input->removeTouchCallback();
    layer->addTouchCallback();
    // A 300 ms press reports at the lift, so the handler removes the target, and the layer with
    // it, while that layer is still handling the touch.
    press(OUTSIDE, 300);
    EXPECT_TRUE(removed);
    // Two more frames run after the removal, so that anything still reaching for the removed nodes
    // would show up here.
    harness.step(2);
}

} // namespace
