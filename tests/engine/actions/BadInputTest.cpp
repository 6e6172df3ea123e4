/*
 * Feeds invalid arguments to the action factories and to the manager, and checks that each problem
 * is logged or harmlessly ignored. Two policies are covered by parameterized tests. Bad targets,
 * counts, rates and inner actions make create return null, while a bad duration still gives an
 * action, with its length set to 0. The plain tests at the end cover invalid frame times, a null
 * action and empty callbacks.
 */
#include "ActionFixture.h"

#include <functional>
#include <limits>

namespace {

using namespace engine;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// One refused create call. make is a function so that the call runs inside the test body, when the
// fixture can already catch the log line, and not while the static table is built. logPart needs
// to hold only a part of that line. name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct RefusedCase {
    const char* name;
    std::function<Action*()> make;
    const char* logPart;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// A valid inner action, so that a refusal can only come from the other argument of the wrapper
// under test.
ActionInterval* delay() {
    return DelayTime::create(1);
}

// Each row names the action in its log text, and where an item of a list is null, also its index
// counted from 0: the second item of the sequence is action 1, the first item of the spawn is
// action 0.
const RefusedCase REFUSED_CASES[] = {
    {"MoveToNaN", [] { return MoveTo::create(1, Vec2(NaN, 0)); }, "MoveTo: non-finite x"},
    {"MoveByInfinite", [] { return MoveBy::create(1, Vec2(0, INF)); }, "MoveBy: non-finite y"},
    {"ScaleToNaN", [] { return ScaleTo::create(1, NaN); }, "ScaleTo: non-finite"},
    {"ScaleByInfinite", [] { return ScaleBy::create(1, 1, -INF); }, "ScaleBy: non-finite scale y"},
    {"RotateToNaN", [] { return RotateTo::create(1, NaN); }, "RotateTo: non-finite angle"},
    {"RotateByInfinite", [] { return RotateBy::create(1, INF); }, "RotateBy: non-finite angle"},
    {"JumpByHeightNaN", [] { return JumpBy::create(1, Vec2(), NaN, 1); }, "JumpBy: non-finite height"},
    {"JumpToNegativeJumps", [] { return JumpTo::create(1, Vec2(), 10, -1); }, "JumpTo: negative jump count"},
    {"PlaceNaN", [] { return Place::create(Vec2(NaN, NaN)); }, "Place: non-finite"},
    {"SequenceEmpty", [] { return Sequence::create({}); }, "Sequence: no actions"},
    {"SequenceNullItem",
     [] {
         return Sequence::create({delay(), nullptr});
     },
     "Sequence: action 1 is null"},
    {"SpawnEmpty", [] { return Spawn::create(std::vector<FiniteTimeAction*>{}); }, "Spawn: no actions"},
    {"SpawnNullItem", [] { return Spawn::create({nullptr}); }, "Spawn: action 0 is null"},
    {"RepeatNull", [] { return Repeat::create(nullptr, 2); }, "Repeat: null action"},
    {"RepeatZeroTimes", [] { return Repeat::create(delay(), 0); }, "Repeat: zero times"},
    {"RepeatForeverNull", [] { return RepeatForever::create(nullptr); }, "RepeatForever: null action"},
    {"EaseInNull", [] { return EaseIn::create(nullptr, 2); }, "EaseIn: null action"},
    {"EaseInZeroRate", [] { return EaseIn::create(delay(), 0); }, "EaseIn: invalid rate 0"},
    {"EaseOutNaNRate", [] { return EaseOut::create(delay(), NaN); }, "EaseOut: invalid rate"},
    {"EaseInOutNegativeRate", [] { return EaseInOut::create(delay(), -1); }, "EaseInOut: invalid rate -1"},
    {"ExponentialInNull", [] { return EaseExponentialIn::create(nullptr); },
     "EaseExponentialIn: null action"},
    {"ExponentialOutNull", [] { return EaseExponentialOut::create(nullptr); },
     "EaseExponentialOut: null action"},
    {"ElasticOutZeroPeriod", [] { return EaseElasticOut::create(delay(), 0); },
     "EaseElasticOut: invalid period 0"},
    {"ElasticInInfinitePeriod", [] { return EaseElasticIn::create(delay(), INF); },
     "EaseElasticIn: invalid period"},
};

class RefusedActionTest : public ActionFixture, public ::testing::WithParamInterface<RefusedCase> {};

// The streamed text is built only when the check fails, and then shows the last line that was
// logged instead of the expected one.
TEST_P(RefusedActionTest, GivesNullAndLogsTheProblem) {
    const RefusedCase& c = GetParam();
    EXPECT_EQ(c.make(), nullptr);
    EXPECT_TRUE(logged(c.logPart)) << (_logs.empty() ? "no log line" : _logs.back());
}

// The lambda names each test after its row. By default GoogleTest would use the bare index.
INSTANTIATE_TEST_SUITE_P(BadInput, RefusedActionTest, ::testing::ValuesIn(REFUSED_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

struct DurationCase {
    const char* name;
    float duration;
};

void PrintTo(const DurationCase& c, std::ostream* os) {
    *os << c.name;
}

// Infinity is listed with both signs and NaN apart, since NaN compares false with everything and a
// plain check for values below 0 would let it through.
const DurationCase BAD_DURATIONS[] = {
    {"Negative", -1}, {"NaN", NaN}, {"Infinite", INF}, {"NegativeInfinite", -INF}};

class BadDurationTest : public ActionFixture, public ::testing::WithParamInterface<DurationCase> {};

// Unlike the arguments above, a bad duration does not refuse the action, so the final state is
// still reached and later steps of a sequence still run.
TEST_P(BadDurationTest, BecomesZeroAndFinishesOnTheFirstStep) {
    auto* move = MoveTo::create(GetParam().duration, Vec2(5, 6));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getDuration(), 0);
    EXPECT_TRUE(logged("MoveTo: invalid duration"));
    // The delay gets the same bad duration as the move. Both have length 0, so a single step
    // passes the delay and places the node at (5, 6).
    _node->runAction(Sequence::create({DelayTime::create(GetParam().duration), move}));
    step();
    EXPECT_EQ(_node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BadInput, BadDurationTest, ::testing::ValuesIn(BAD_DURATIONS),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ActionFixture, NonFiniteFrameTimeStepsByZero) {
    _node->runAction(MoveTo::create(1, Vec2(60, 0)));
    auto* manager = _director->getActionManager();
    // This call uses up the first step, which applies progress 0 whatever its frame time. The next
    // two therefore test the time that is really added. A NaN would spoil the elapsed time for
    // good and -1 would turn it back, but both count as 0, so the final 0.5 s gives exactly 60 *
    // 0.5 = 30.
    manager->update(0);
    manager->update(NaN);
    manager->update(-1);
    EXPECT_TRUE(logged("ActionManager::update: invalid frame time"));
    EXPECT_FLOAT_EQ(_node->getPositionX(), 0);
    manager->update(0.5f);
    EXPECT_FLOAT_EQ(_node->getPositionX(), 30);
}

TEST_F(ActionFixture, RunningNullIsIgnored) {
    EXPECT_EQ(_node->runAction(nullptr), nullptr);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, EmptyCallbacksDoNothing) {
    // The braces give empty std::function objects. Calling one would throw std::bad_function_call,
    // so both actions have to check before they call, and the sequence still ends normally.
    _node->runAction(Sequence::create({CallFunc::create({}), CallFuncN::create({})}));
    step();
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

} // namespace
