/*
 * Checks the easing curves as plain functions of progress, and then once on a running action. The
 * table gives a factory, an input t and the expected output, and one parameterized test calls ease
 * directly without stepping any frame. The last test shows that a wrapper takes its length from
 * the inner action and still reaches the exact end value.
 */
#include "ActionFixture.h"

#include <functional>

namespace {

using namespace engine;

// One point on a curve: ease(t) should give expected, with t as progress from 0 to 1. Expected may
// lie outside that range for the elastic curves.
struct EasingCase {
    const char* name;
    std::function<ActionEase*()> make;
    float t;
    float expected;
};

void PrintTo(const EasingCase& c, std::ostream* os) {
    *os << c.name;
}

// The curve value does not depend on the inner action. One is passed only because the factories
// refuse null.
ActionInterval* oneSecond() {
    return DelayTime::create(1);
}

const EasingCase EASING_CASES[] = {
    {"InRate2Half", [] { return EaseIn::create(oneSecond(), 2); }, 0.5f, 0.25f},
    {"InRate13Half", [] { return EaseIn::create(oneSecond(), 1.3f); }, 0.5f, 0.406126f},
    {"InEnd", [] { return EaseIn::create(oneSecond(), 1.3f); }, 1, 1},
    {"OutRate2Half", [] { return EaseOut::create(oneSecond(), 2); }, 0.5f, 0.707107f},
    {"OutStart", [] { return EaseOut::create(oneSecond(), 2); }, 0, 0},
    {"InOutFirstQuarter", [] { return EaseInOut::create(oneSecond(), 2); }, 0.25f, 0.125f},
    {"InOutHalf", [] { return EaseInOut::create(oneSecond(), 2); }, 0.5f, 0.5f},
    {"InOutThirdQuarter", [] { return EaseInOut::create(oneSecond(), 2); }, 0.75f, 0.875f},
    {"InOutEnd", [] { return EaseInOut::create(oneSecond(), 1.2f); }, 1, 1},
    {"ExponentialInStart", [] { return EaseExponentialIn::create(oneSecond()); }, 0, 0},
    {"ExponentialInHalf", [] { return EaseExponentialIn::create(oneSecond()); }, 0.5f, 0.03125f},
    {"ExponentialInEnd", [] { return EaseExponentialIn::create(oneSecond()); }, 1, 1},
    {"ExponentialOutStart", [] { return EaseExponentialOut::create(oneSecond()); }, 0, 0},
    {"ExponentialOutHalf", [] { return EaseExponentialOut::create(oneSecond()); }, 0.5f, 0.96875f},
    {"ExponentialOutEnd", [] { return EaseExponentialOut::create(oneSecond()); }, 1, 1},
    {"ElasticOutStart", [] { return EaseElasticOut::create(oneSecond(), 0.3f); }, 0, 0},
    {"ElasticOutHalf", [] { return EaseElasticOut::create(oneSecond(), 0.3f); }, 0.5f, 1.015625f},
    {"ElasticOutEnd", [] { return EaseElasticOut::create(oneSecond(), 0.3f); }, 1, 1},
    {"ElasticOutDefaultPeriod", [] { return EaseElasticOut::create(oneSecond()); }, 0.5f, 1.015625f},
    {"ElasticInStart", [] { return EaseElasticIn::create(oneSecond(), 0.3f); }, 0, 0},
    {"ElasticInHalf", [] { return EaseElasticIn::create(oneSecond(), 0.3f); }, 0.5f, -0.015625f},
    {"ElasticInEnd", [] { return EaseElasticIn::create(oneSecond(), 0.3f); }, 1, 1},
};

class EasingTest : public ActionFixture, public ::testing::WithParamInterface<EasingCase> {};

TEST_P(EasingTest, CurveValue) {
    const EasingCase& c = GetParam();
    // The action is not run on a node here, so this reference owns it for the length of the test.
    RefPtr<ActionEase> ease(c.make());
    // The tolerance covers the six digits to which values such as 0.406126 are rounded in the
    // table.
    EXPECT_NEAR(ease->ease(c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Easings, EasingTest, ::testing::ValuesIn(EASING_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

// Only the inner action is given a length, and the wrapper has to report the same 0.4 s. Since the
// curve ends at 1, the scale finishes at exactly 3.
TEST_F(ActionFixture, EasedActionTakesTheDurationOfItsInnerAction) {
    auto* eased = EaseExponentialOut::create(ScaleTo::create(0.4f, 3));
    EXPECT_FLOAT_EQ(eased->getDuration(), 0.4f);
    _node->runAction(eased);
    step(framesFor(0.4f));
    EXPECT_FLOAT_EQ(_node->getScaleX(), 3);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

} // namespace
