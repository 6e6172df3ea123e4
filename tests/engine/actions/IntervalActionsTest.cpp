/*
 * Checks what single actions do to a node's properties over time. A table pairs each action with a
 * reader for one property and the values expected at the start, halfway and at the end, and one
 * parameterized test runs every row from the same starting state. The plain tests then fix the
 * finer rules of timing: when the start value is taken, how the first frame counts, and what
 * zero-length actions do. Fading past its range and running on hidden nodes are covered last.
 */
#include "ActionFixture.h"

#include <algorithm>
#include <functional>

namespace {

using namespace engine;

// One action and the single property to watch. read lets the same test body check any property,
// and an action that changes two, like a jump, simply gets two rows. The last field has a default,
// so only the opacity rows have to give it.
struct IntervalCase {
    const char* name;
    std::function<Action*()> make;
    std::function<float(const Node&)> read;
    float atStart;
    float atHalf;
    float atEnd;
    float halfwayTolerance = 0.01f; // opacity is rounded to whole steps
};

void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.name;
}

float x(const Node& n) {
    return n.getPositionX();
}
float y(const Node& n) {
    return n.getPositionY();
}
float scaleX(const Node& n) {
    return n.getScaleX();
}
float scaleY(const Node& n) {
    return n.getScaleY();
}
float rotation(const Node& n) {
    return n.getRotation();
}
// The opacity comes as a whole number and widens to float here, so that it fits the same reader
// type as the other properties.
float opacity(const Node& n) {
    return n.getOpacity();
}

// The node starts at (10, 20), scale 2, rotation 30, opacity 100; every action lasts 1 s.
const IntervalCase INTERVAL_CASES[] = {
    {"MoveTo", [] { return MoveTo::create(1, Vec2(110, 220)); }, x, 10, 60, 110},
    {"MoveBy", [] { return MoveBy::create(1, Vec2(100, -20)); }, y, 20, 10, 0},
    {"ScaleToUniform", [] { return ScaleTo::create(1, 3); }, scaleX, 2, 2.5f, 3},
    {"ScaleToXY", [] { return ScaleTo::create(1, 3, 0.5f); }, scaleY, 2, 1.25f, 0.5f},
    {"ScaleByUniform", [] { return ScaleBy::create(1, 3); }, scaleX, 2, 4, 6},
    {"ScaleByXY", [] { return ScaleBy::create(1, 3, 0.5f); }, scaleY, 2, 1.5f, 1},
    {"RotateToLiteral", [] { return RotateTo::create(1, 1800); }, rotation, 30, 915, 1800},
    {"RotateToBackwards", [] { return RotateTo::create(1, -330); }, rotation, 30, -150, -330},
    {"RotateBy", [] { return RotateBy::create(1, 360); }, rotation, 30, 210, 390},
    {"FadeIn", [] { return FadeIn::create(1); }, opacity, 100, 178, 255, 1},
    {"FadeOut", [] { return FadeOut::create(1); }, opacity, 100, 50, 0, 1},
    {"FadeTo", [] { return FadeTo::create(1, 200); }, opacity, 100, 150, 200, 1},
    {"JumpByArcPeaksHalfway", [] { return JumpBy::create(1, Vec2(100, 0), 50, 1); }, y, 20, 70, 20},
    {"JumpByMovesAlong", [] { return JumpBy::create(1, Vec2(100, 0), 50, 1); }, x, 10, 60, 110},
    {"JumpToTwoHopsLandHalfway", [] { return JumpTo::create(1, Vec2(0, 0), 40, 2); }, y, 20, 10, 0},
    {"EaseInOnMove", [] { return EaseIn::create(MoveTo::create(1, Vec2(110, 20)), 2); }, x, 10, 35, 110},
};

class IntervalActionTest : public ActionFixture, public ::testing::WithParamInterface<IntervalCase> {
protected:
    // The base SetUp must run first, because it provides the node. No starting value equals the
    // usual default, so an action that ignored the current state would show up, and actions to a
    // value differ from actions by an amount.
    void SetUp() override {
        ActionFixture::SetUp();
        _node->setPosition(10, 20);
        _node->setScale(2);
        _node->setRotation(30);
        _node->setOpacity(100);
    }
};

// Some expected values follow from the shared start. ScaleBy multiplies, so 2 * 3 = 6. RotateTo
// takes the angle literally, from 30 to 1800 with 915 halfway, and does not look for the shorter
// way. A jump with one hop is at its peak halfway, 20 + 50 = 70, while one with two hops touches
// its path there, halfway from 20 to 0. The eased move has progress 0.5^2 = 0.25 and so reaches 10
// + 100 * 0.25 = 35.
TEST_P(IntervalActionTest, PropertyAtStartHalfwayAndEnd) {
    const IntervalCase& c = GetParam();
    _node->runAction(c.make());
    step();
    EXPECT_NEAR(c.read(*_node), c.atStart, 0.01f) << "first step applies progress 0";
    step(30);
    EXPECT_NEAR(c.read(*_node), c.atHalf, c.halfwayTolerance);
    // One frame more than the remaining half second, so that rounding in the summed frame times
    // cannot leave the action just short of its end.
    step(31);
    EXPECT_FLOAT_EQ(c.read(*_node), c.atEnd);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Actions, IntervalActionTest, ::testing::ValuesIn(INTERVAL_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

// 0.25 has an exact binary form, so the sum has no rounding. The first of the three frames counts
// as 0, which leaves 0.25 + 0.25 = 0.5 s and x = 50.
TEST_F(ActionFixture, HalfwayValueIsExactWithBinaryFrameTimes) {
    _node->runAction(MoveTo::create(1, Vec2(100, 0)));
    _director->mainLoop(0.25f);
    _director->mainLoop(0.25f);
    _director->mainLoop(0.25f);
    EXPECT_FLOAT_EQ(_node->getPositionX(), 50);
}

// The start scale of 1 is taken by runAction itself. The 0.5 set afterwards is overwritten in the
// first step, which applies progress 0 and puts back 1.
TEST_F(ActionFixture, StartValuesAreCapturedWhenTheActionRuns) {
    _node->setScale(1);
    _node->runAction(ScaleTo::create(0.3f, 2));
    _node->setScale(0.5f); // the running action governs the scale from its first step
    step();
    EXPECT_FLOAT_EQ(_node->getScaleX(), 1);
    step(framesFor(0.3f));
    EXPECT_FLOAT_EQ(_node->getScaleX(), 2);
}

// The first step normally applies progress 0, but with no length to run through it goes straight
// to the end value. Even so, runAction alone changes nothing.
TEST_F(ActionFixture, ZeroLengthActionFinishesOnItsFirstStep) {
    _node->runAction(MoveTo::create(0, Vec2(40, 50)));
    EXPECT_EQ(_node->getPosition(), Vec2(0, 0)) << "nothing moves before the first step";
    step();
    EXPECT_EQ(_node->getPosition(), Vec2(40, 50));
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

// Instant actions have length 0, so both items of the sequence take effect in one step.
TEST_F(ActionFixture, InstantActionsApplyOnTheFirstStep) {
    _node->runAction(Sequence::create({Hide::create(), Place::create(Vec2(7, 8))}));
    step();
    EXPECT_FALSE(_node->isVisible());
    EXPECT_EQ(_node->getPosition(), Vec2(7, 8));
    _node->runAction(Show::create());
    step();
    EXPECT_TRUE(_node->isVisible());
}

// The elastic curve goes well past 1 early on. At t = 0.15 it is about 1.35, which would make the
// opacity 200 + 55 * 1.35, about 274. That does not fit the range, so the value is held at 255.
// The loop looks at each frame because the overshoot is gone again by the end.
TEST_F(ActionFixture, FadeClampsAnOvershootingEasing) {
    _node->setOpacity(200);
    _node->runAction(EaseElasticOut::create(FadeTo::create(1, 255)));
    int highest = 0;
    for (int i = 0; i < framesFor(1); ++i) {
        step();
        highest = std::max(highest, static_cast<int>(_node->getOpacity()));
    }
    EXPECT_EQ(highest, 255);
    EXPECT_EQ(_node->getOpacity(), 255);
}

// Visibility affects neither the stepping nor the result. An action can therefore prepare a node
// before it is shown.
TEST_F(ActionFixture, ActionsRunOnHiddenNodes) {
    _node->setVisible(false);
    _node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    step(framesFor(0.5f));
    EXPECT_FLOAT_EQ(_node->getPositionX(), 30);
}

} // namespace
