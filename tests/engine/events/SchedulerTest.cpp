/*
 * Advances timers in steps of a hundredth of a second and checks on which frames they run. The
 * first fixture owns a scheduler and updates it by hand: a frame number is stored before each
 * update and the callbacks record it, so results read as lists of frames. The second goes through
 * the director's main loop to show how timers of nodes follow the node on and off the stage.
 * Timers are addressed by target and key together.
 */
#include "Events/Scheduler.h"
#include "Actions/Action.h"
#include "Base/AutoreleasePool.h"
#include "Scene/Director.h"
#include "Scene/Node.h"
#include "Scene/Scene.h"
#include "engine/events/EventsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::RefPtr;
using engine::Scheduler;
using events_test::LogCapture;
using events_test::Probe;

constexpr float FRAME = 0.01f;

class SchedulerTest : public ::testing::Test {
protected:
    // Nothing else drains the pool in these tests, so the probes' autoreleased references are
    // dropped here.
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }

    // Frames (1-based) on which the timer ran, over `frames` updates of FRAME seconds.
    std::vector<int> runFrames(int frames) {
        for (int frame = 1; frame <= frames; ++frame) {
            // Must be set before the update, because the callbacks read it while the update runs.
            _frame = frame;
            _scheduler.update(FRAME);
        }
        return _ran;
    }
    engine::SchedulerCallback recorder() {
        return [this](float) { _ran.push_back(_frame); };
    }

    Scheduler _scheduler;
    RefPtr<Probe> _target{Probe::create()};
    std::vector<int> _ran;
    int _frame = 0;
};

struct TimingCase {
    const char* name;
    float interval;
    // Counts the runs after the first one: 0 means a single run and 2 means three.
    unsigned int repeat;
    float delay;
    std::vector<int> frames;
};

class SchedulerTiming : public SchedulerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SchedulerTiming, RunsOnTheExpectedFrames) {
    const TimingCase& c = GetParam();
    _scheduler.schedule(recorder(), _target.get(), c.interval, c.repeat, c.delay, false, "key");
    EXPECT_EQ(runFrames(10), c.frames);
    // A timer with a limited count drops its key after its last run, and all such cases finish
    // within ten frames. Only the endless ones are still scheduled.
    EXPECT_EQ(_scheduler.isScheduled("key", _target.get()), c.repeat == Scheduler::REPEAT_FOREVER);
}

// Due times sit clear of frame boundaries: float sums of 0.01 are not exact.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTiming,
    ::testing::Values(TimingCase{"OneShotAfterDelay", 0, 0, 0.035f, {4}},
                      TimingCase{"KeyedOneShotIntervalNoDelay", 0.02f, 0, 0, {2}},
                      TimingCase{"RepeatTwiceAfterDelay", 0.025f, 2, 0.012f, {2, 4, 7}},
                      TimingCase{
                          "EveryFrame", 0, Scheduler::REPEAT_FOREVER, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                      TimingCase{"ForeverAtInterval", 0.022f, Scheduler::REPEAT_FOREVER, 0, {3, 5, 7, 9}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SchedulerTest, RepeatedRequestReplacesThePendingTimerAndRestartsIt) {
    // The resource manager's clear request: interval 0.02, repeat 0, delay 0, same key each time.
    _scheduler.schedule(recorder(), _target.get(), 0.02f, 0, 0, false, "SCHEDULE_CLEAR");
    _frame = 1;
    _scheduler.update(FRAME);
    // The first request has used 0.01 of its 0.02 and would run on frame 2. The repeat throws that
    // away and counts anew over frames 2 and 3, so there is one run, on frame 3.
    _scheduler.schedule(recorder(), _target.get(), 0.02f, 0, 0, false, "SCHEDULE_CLEAR");
    for (_frame = 2; _frame <= 6; ++_frame)
        _scheduler.update(FRAME);
    EXPECT_EQ(_ran, std::vector<int>({3}));
}

TEST_F(SchedulerTest, UnscheduleAllForTargetLeavesOtherTargets) {
    RefPtr<Probe> other(Probe::create());
    int otherRuns = 0;
    _scheduler.schedule(recorder(), _target.get(), 0, 0, 0.005f, false, "a");
    _scheduler.schedule(recorder(), _target.get(), 0, 0, 0.005f, false, "b");
    // Uses key "a" as well, to show that the same key under another target is a different timer.
    _scheduler.schedule([&](float) { ++otherRuns; }, other.get(), 0, 0, 0.005f, false, "a");
    _scheduler.unscheduleAllForTarget(_target.get());
    _scheduler.update(FRAME);
    EXPECT_TRUE(_ran.empty());
    EXPECT_EQ(otherRuns, 1);
}

// The timer is created paused, and frames 1 to 5 add nothing to its time. After resuming it has
// 0.01 on frame 6 and 0.02 on frame 7, which passes 0.015. Had paused time counted, it would have
// run on frame 6.
TEST_F(SchedulerTest, PausedTargetKeepsItsTimeUntilResumed) {
    _scheduler.schedule(recorder(), _target.get(), 0, 0, 0.015f, true, "key");
    EXPECT_TRUE(_scheduler.isTargetPaused(_target.get()));
    for (_frame = 1; _frame <= 5; ++_frame)
        _scheduler.update(FRAME);
    _scheduler.resumeTarget(_target.get());
    for (_frame = 6; _frame <= 8; ++_frame)
        _scheduler.update(FRAME);
    EXPECT_EQ(_ran, std::vector<int>({7}));
}

TEST_F(SchedulerTest, CallbackThatUnschedulesItselfRunsOnce) {
    int runs = 0;
    _scheduler.schedule(
        [&](float) {
            ++runs;
            // Removes the timer whose callback is running, so the scheduler must neither destroy
            // that callback early nor put the endless timer back afterwards.
            _scheduler.unschedule("tick", _target.get());
        },
        _target.get(), 0, Scheduler::REPEAT_FOREVER, 0, false, "tick");
    for (int i = 0; i < 3; ++i)
        _scheduler.update(FRAME);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(_scheduler.isScheduled("tick", _target.get()));
}

TEST_F(SchedulerTest, CallbackReschedulingItsOwnKeyStartsAFreshCountdown) {
    std::function<void(float)> again = [&](float) {
        _ran.push_back(_frame);
        if (_ran.size() < 3)
            _scheduler.schedule(again, _target.get(), 0, 0, 0.015f, false, "again");
    };
    _scheduler.schedule(again, _target.get(), 0, 0, 0.015f, false, "again");
    for (_frame = 1; _frame <= 10; ++_frame)
        _scheduler.update(FRAME);
    EXPECT_EQ(_ran, std::vector<int>({2, 4, 6}));
}

// Both timers are due on the first update and the cancelling one was scheduled first. The victim
// must be checked again just before its call.
TEST_F(SchedulerTest, TimerCancelledByAnEarlierCallbackOfTheSameFrameStaysSilent) {
    RefPtr<Probe> other(Probe::create());
    _scheduler.schedule([&](float) { _scheduler.unscheduleAllForTarget(other.get()); }, _target.get(), 0, 0,
                        0, false, "cancel");
    _scheduler.schedule(recorder(), other.get(), 0, 0, 0, false, "victim");
    _scheduler.update(FRAME);
    EXPECT_TRUE(_ran.empty());
}

// The new timer has no delay and would run at once if the current update counted it. It runs on
// frame 2 instead, so a callback that keeps scheduling cannot trap the update in a loop.
TEST_F(SchedulerTest, TimerAddedByACallbackStartsCountingNextFrame) {
    _scheduler.schedule(
        [&](float) { _scheduler.schedule(recorder(), _target.get(), 0, 0, 0, false, "late"); }, _target.get(),
        0, 0, 0, false, "first");
    for (_frame = 1; _frame <= 3; ++_frame)
        _scheduler.update(FRAME);
    EXPECT_EQ(_ran, std::vector<int>({2}));
}

TEST_F(SchedulerTest, BadRequestsAreRefusedOrClampedWithALogLine) {
    LogCapture log;
    _scheduler.schedule(nullptr, _target.get(), 0, 0, 0, false, "no-callback");
    _scheduler.schedule(recorder(), nullptr, 0, 0, 0, false, "no-target");
    EXPECT_FALSE(_scheduler.isScheduled("no-callback", _target.get()));
    EXPECT_TRUE(log.contains("\"no-callback\" refused"));
    EXPECT_TRUE(log.contains("\"no-target\" refused"));

    // Not-a-number interval and negative delay both become 0, which makes this an every-frame
    // timer. It runs on frame 1, and the single entry also shows that neither refused request ran.
    _scheduler.schedule(recorder(), _target.get(), NAN, Scheduler::REPEAT_FOREVER, -1.0f, false, "clamped");
    EXPECT_TRUE(log.contains("for \"clamped\", clamped to 0"));
    _frame = 1;
    _scheduler.update(FRAME);
    EXPECT_EQ(_ran, std::vector<int>({1}));
}

// --- node timers through the director

// Never finishes: shows whether a node's actions survive.
class EndlessAction : public engine::Action {
public:
    static EndlessAction* create() {
        auto* action = new EndlessAction();
        action->autorelease();
        return action;
    }
    void step(float) override {}
    bool isDone() const override { return false; }
};

class NodeTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _scene = engine::Scene::create();
        _director->runWithScene(_scene);
        // Lets the director process the scene with no time passing, so the frame counts in the
        // tests start from zero.
        _director->mainLoop(0);
    }
    void TearDown() override { _director->end(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            _director->mainLoop(FRAME);
    }

    engine::Director* _director = engine::Director::getInstance();
    engine::Scene* _scene = nullptr;
};

// Three frames are 0.03 seconds, enough for the 0.015 timer to have run had it survived. The
// action stays, so the call clears timers alone.
TEST_F(NodeTimerTest, UnscheduleAllCallbacksDoesNotStopActions) {
    auto* form = engine::Node::create();
    _scene->addChild(form);
    form->runAction(EndlessAction::create());
    int runs = 0;
    form->scheduleOnce([&](float) { ++runs; }, 0.015f, "guide");
    form->unscheduleAllCallbacks();
    frames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(form->getNumberOfRunningActions(), 1u);
}

// Time off the stage does not count: five frames pass without a run, then two frames after
// entering make 0.02 and reach 0.015. The RefPtr holds the node while it has no parent.
TEST_F(NodeTimerTest, TimersOfANodeOffTheStageWaitUntilItEnters) {
    RefPtr<engine::Node> form(engine::Node::create());
    int runs = 0;
    form->scheduleOnce([&](float) { ++runs; }, 0.015f, "guide");
    frames(5);
    EXPECT_EQ(runs, 0);
    _scene->addChild(form.get());
    frames(2);
    EXPECT_EQ(runs, 1);
}

// Both timers are due on the first frame and the remover's runs first. Removal without cleanup
// keeps the victim's timer but holds it back, even though it was due in that very frame. The
// pending run is not lost: it happens one frame after the node returns.
TEST_F(NodeTimerTest, NodeRemovedWithoutCleanupByAnEarlierTimerDoesNotFireOffStage) {
    auto* remover = engine::Node::create();
    RefPtr<engine::Node> victim(engine::Node::create());
    _scene->addChild(remover);
    _scene->addChild(victim.get());
    int victimRuns = 0;
    remover->scheduleOnce([&](float) { victim->removeFromParentAndCleanup(false); }, 0, "remove");
    victim->scheduleOnce([&](float) { ++victimRuns; }, 0, "tick");
    frames(3);
    EXPECT_EQ(victimRuns, 0);
    _scene->addChild(victim.get());
    frames(1);
    EXPECT_EQ(victimRuns, 1);
}

// The node is removed while its own callback runs, and the scene was its owner, so it has to live
// until that callback returns. The second timer was due in the same frame and must be dropped, not
// just paused.
TEST_F(NodeTimerTest, CallbackRemovingItsOwnNodeWithCleanupStopsTheNodesOtherTimers) {
    auto* tool = engine::Node::create();
    _scene->addChild(tool);
    int laterRuns = 0;
    tool->scheduleOnce([tool](float) { tool->removeFromParentAndCleanup(true); }, 0, "close");
    tool->schedule([&](float) { ++laterRuns; }, 0, Scheduler::REPEAT_FOREVER, 0, "later");
    frames(3);
    EXPECT_EQ(laterRuns, 0);
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
}

} // namespace
