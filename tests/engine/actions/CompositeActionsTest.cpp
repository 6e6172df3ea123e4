/*
 * Checks the actions that are built from other actions: Sequence, Spawn, Repeat and RepeatForever.
 * Each test composes a small tree, runs it on the fixture's node and compares positions, scales or
 * callback counts at chosen frames. Much depends on when an inner action takes its start value and
 * on what happens to time left over at a boundary. Zero-length items get their own cases, because
 * several of them can finish within one frame.
 */
#include "ActionFixture.h"

namespace {

using namespace engine;

using CompositeTest = ActionFixture;

// The move reads its start position when the delay ends, not when the sequence starts. The node is
// put at 100 in the meantime, so it ends at 100 + 10 = 110.
TEST_F(CompositeTest, SequenceStartsEachStepWhenItIsReached) {
    _node->runAction(Sequence::create({DelayTime::create(0.5f), MoveBy::create(0.5f, Vec2(10, 0))}));
    step(10);
    _node->setPositionX(100); // moved by hand during the delay
    step(framesFor(1));
    EXPECT_FLOAT_EQ(_node->getPositionX(), 110);
}

// One step finishes the zero-length move and also starts the scale at progress 0, which is why the
// scale still reads 1 after it.
TEST_F(CompositeTest, SequenceRunsZeroLengthStepsAndTheNextStepTogether) {
    _node->runAction(Sequence::create({MoveTo::create(0, Vec2(100, 0)), ScaleTo::create(0.5f, 2)}));
    step();
    EXPECT_FLOAT_EQ(_node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(_node->getScaleX(), 1);
    step(framesFor(0.5f));
    EXPECT_FLOAT_EQ(_node->getScaleX(), 2);
}

TEST_F(CompositeTest, SequenceCallsInOrderAfterTheirDelays) {
    std::vector<std::string> calls;
    _node->runAction(Sequence::create({
        CallFunc::create([&] { calls.push_back("first"); }),
        DelayTime::create(0.5f),
        CallFuncN::create([&](Node* node) { calls.push_back(node->getName()); }),
        DelayTime::create(0.5f),
        CallFunc::create([&] { calls.push_back("last"); }),
    }));
    // The first callback stands before any delay, so it runs in the very first step. The other two
    // wait for their delays of 0.5 s each.
    step();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    step(framesFor(0.5f));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "actor"}));
    step(framesFor(0.5f));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "actor", "last"}));
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

// A sequence lasts as long as its items together, 0.25 + 0.25 = 0.5 s. The second move starts
// where the first ended, so x is 4 + 4 = 8. A list of one item is valid too.
TEST_F(CompositeTest, SequenceFromAVectorAndOfOneItem) {
    std::vector<FiniteTimeAction*> steps{MoveBy::create(0.25f, Vec2(4, 0)),
                                         MoveBy::create(0.25f, Vec2(4, 0))};
    auto* both = Sequence::create(steps);
    EXPECT_FLOAT_EQ(both->getDuration(), 0.5f);
    _node->runAction(both);
    _node->runAction(Sequence::create({RotateBy::create(0.25f, 90)}));
    step(framesFor(0.5f));
    EXPECT_FLOAT_EQ(_node->getPositionX(), 8);
    EXPECT_FLOAT_EQ(_node->getRotation(), 90);
}

TEST_F(CompositeTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    int calls = 0;
    auto* spawn = Spawn::create(
        {MoveTo::create(1, Vec2(60, 0)), ScaleTo::create(0.5f, 2), CallFunc::create([&] { ++calls; })});
    // The longest item sets the length: the maximum of 1, 0.5 and 0 seconds.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    _node->runAction(spawn);
    // After the first frame, 30 more reach 0.5 s. That is half of the move, while the scale is at
    // its end but for float rounding. Two frames later the scale must be exactly 2 and stay there
    // until the move is over.
    step(1 + 30);
    EXPECT_NEAR(_node->getPositionX(), 30, 0.01f);
    EXPECT_NEAR(_node->getScaleX(), 2, 0.001f);
    step(2);
    EXPECT_FLOAT_EQ(_node->getScaleX(), 2);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 1u);
    step(framesFor(0.5f));
    EXPECT_FLOAT_EQ(_node->getPositionX(), 60);
    // The callback is finished from the first frame on, and the spawn must not fire it again while
    // the longer items go on.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

// Every cycle takes its start from where the last one ended, so three moves of 10 give 30. The
// steps go on well past the 0.75 s, and no fourth cycle may begin.
TEST_F(CompositeTest, RepeatPlaysTheGivenNumberOfTimesFromEachCycleStart) {
    int calls = 0;
    auto* repeat = Repeat::create(
        Sequence::create({MoveBy::create(0.25f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })}), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.75f);
    _node->runAction(repeat);
    step(framesFor(0.25f));
    EXPECT_EQ(calls, 1);
    step(framesFor(1));
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(_node->getPositionX(), 30);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

// No time passes between cycles of length 0, so all four run in a single step.
TEST_F(CompositeTest, RepeatOfZeroLengthActionPlaysAllCyclesAtOnce) {
    int calls = 0;
    _node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    step();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, RepeatForeverKeepsTurningAndCarriesLeftOverTime) {
    _node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    // Two and a half turns make 900 degrees. One frame is worth 360 / 60 = 6 degrees, so dropping
    // the rest of a frame at a cycle's end could exceed the 0.1 tolerance.
    step(1 + 150); // 2.5 s
    EXPECT_NEAR(_node->getRotation(), 900, 0.1f);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 1u);
}

// The callback opens each 0.5 s cycle, so waves begin at 0, 0.5, 1 and 1.5 s. After the first
// step, 31 frames reach 31/60 s, just past the second start, and 60 more reach 91/60 s, just past
// the fourth. The spare frame keeps rounding from deciding the count.
TEST_F(CompositeTest, RepeatForeverRestartsASequenceEveryCycle) {
    int waves = 0;
    _node->runAction(RepeatForever::create(
        Sequence::create({CallFunc::create([&] { ++waves; }), DelayTime::create(0.5f)})));
    step();
    EXPECT_EQ(waves, 1);
    step(31);
    EXPECT_EQ(waves, 2);
    step(60);
    EXPECT_EQ(waves, 4);
}

// A cycle of length 0 uses up no time, so repeating until the time is spent would never end. One
// play per frame is the rule here.
TEST_F(CompositeTest, RepeatForeverOfZeroLengthActionPlaysOncePerFrame) {
    int calls = 0;
    _node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    step(5);
    EXPECT_EQ(calls, 5);
}

// The lengths add up to 0.08 + 0.08 + 0.14 + 0.4 = 0.7 s. The opening zero-length scale hides the
// node at once, and the elastic curve, though it overshoots on the way, must land exactly on 1.
TEST_F(CompositeTest, BounceInBuiltFromEasedScales) {
    _node->runAction(Sequence::create({
        ScaleTo::create(0, 0),
        EaseInOut::create(ScaleTo::create(0.08f, 0.3f, 1.1f), 1.2f),
        EaseIn::create(ScaleTo::create(0.08f, 0.8f, 1.1f), 1.3f),
        EaseInOut::create(ScaleTo::create(0.14f, 1.1f, 0.6f), 1.3f),
        EaseElasticOut::create(ScaleTo::create(0.4f, 1), 0.3f),
    }));
    step();
    EXPECT_FLOAT_EQ(_node->getScaleX(), 0);
    step(framesFor(0.7f));
    EXPECT_FLOAT_EQ(_node->getScaleX(), 1);
    EXPECT_FLOAT_EQ(_node->getScaleY(), 1);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

} // namespace
