/*
 * Drives a director frame by frame through a test harness and checks scene changes, fades, touch
 * delivery, the order of work within a frame, and the mapping between frame and world coordinates.
 * Probe scenes count how often they are entered and left, and those counters are the main
 * evidence. Scene changes are requests carried out at the start of a later frame, so the tests
 * step the harness between asking and checking. A scene whose counters are read after the director
 * may have let it go is held in a RefPtr.
 */
#include "engine/scene/SceneProbes.h"

#include "Base/AutoreleasePool.h"
#include "Events/EventDispatcher.h"
#include "Events/EventListener.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Scene/TransitionFade.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Director;
using probes::ProbeScene;

// The test framework builds a new fixture for each test, so every test starts with its own
// harness. The harness outlives the locals of the test body, which matters for callbacks that
// capture those locals by reference.
class DirectorTest : public ::testing::Test {
protected:
    Director* director() const { return harness.director(); }

    engine::TestHarness harness;
};

// A scene type that is never run, so that asking for the running scene as this type must give
// null.
class OtherScene : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(OtherScene)

protected:
    OtherScene() = default;
};

TEST_F(DirectorTest, RunWithSceneEntersAtOnce) {
    ProbeScene* scene = ProbeScene::create();
    director()->runWithScene(scene);
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(scene->enters, 1);
    EXPECT_EQ(director()->getRunningSceneAs<ProbeScene>(), scene);
    EXPECT_EQ(director()->getRunningSceneAs<OtherScene>(), nullptr);
}

TEST_F(DirectorTest, ReplaceIsDeferredToTheStartOfTheNextFrame) {
    ProbeScene* first = ProbeScene::create();
    ProbeScene* second = ProbeScene::create();
    director()->runWithScene(first);
    // The director lets go of the first scene when it is replaced, and its counters are still read
    // after that.
    engine::RefPtr<ProbeScene> keep(first);
    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(second->enters, 0);
    // The pending request is carried out here: the old scene leaves and the new one enters within
    // the same step.
    harness.step();
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(first->exits, 1);
    EXPECT_EQ(second->enters, 1);
    EXPECT_FALSE(first->isRunning());
}

TEST_F(DirectorTest, ReplaceFromAnActionOfTheOutgoingSceneIsSafe) {
    ProbeScene* first = ProbeScene::create();
    director()->runWithScene(first);
    // The first scene is deliberately not held, so this flag, set when its child node dies, shows
    // that the whole outgoing tree was released.
    bool firstDestroyed = false;
    auto* node = probes::ProbeNode::create();
    node->destroyed = &firstDestroyed;
    first->addChild(node);
    ProbeScene* second = ProbeScene::create();
    engine::RefPtr<ProbeScene> keepSecond(second);
    int stepsAfterReplace = 0;
    // The first callback asks for the replacement from inside the outgoing scene's own action. The
    // two after it would count later steps, but the change at the start of the next frame comes
    // before them.
    node->runAction(probes::StepsAction::create({
        [&](engine::Node*) { director()->replaceScene(second); },
        [&](engine::Node*) { ++stepsAfterReplace; },
        [&](engine::Node*) { ++stepsAfterReplace; },
    }));
    harness.step(4);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_TRUE(firstDestroyed);
    // The outgoing scene ran to the end of its last frame, then its actions stopped.
    EXPECT_EQ(stepsAfterReplace, 0);
}

TEST_F(DirectorTest, FadeEntersTheIncomingSceneAtItsStartAndNeverExposesATransition) {
    ProbeScene* night = ProbeScene::create();
    ProbeScene* day = ProbeScene::create();
    director()->runWithScene(night);
    engine::RefPtr<ProbeScene> keepNight(night);
    director()->replaceSceneWithFade(day, 1.0f);
    harness.step();
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_EQ(day->enters, 1);
    // During a fade the incoming scene already counts as the running one, although the outgoing
    // scene has not exited and is still the one drawn.
    EXPECT_EQ(director()->getRunningSceneAs<ProbeScene>(), day);
    EXPECT_TRUE(night->isRunning());
    EXPECT_EQ(director()->getTransition()->getSceneToDraw(), night);

    // Half of the one-second fade has passed, which is where the drawn scene switches from
    // outgoing to incoming.
    harness.advance(0.5f);
    EXPECT_EQ(director()->getTransition()->getSceneToDraw(), day);
    EXPECT_EQ(director()->getRunningScene(), day);
    harness.advance(0.5f);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(night->exits, 1);
    // The incoming scene entered when the fade began and must not be entered a second time when it
    // ends.
    EXPECT_EQ(day->enters, 1);
    EXPECT_EQ(day->exits, 0);
}

TEST_F(DirectorTest, VeilGrowsToFullThenFadesAway) {
    director()->runWithScene(ProbeScene::create());
    director()->replaceSceneWithFade(ProbeScene::create(), 1.0f, engine::Color3B::WHITE);
    harness.step();
    const engine::TransitionFade* fade = director()->getTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getColor(), engine::Color3B::WHITE);
    // Samples are taken after 1, 30 and 50 frames: the veil is almost clear, then almost full on
    // the 0 to 255 scale, then on its way down again.
    std::uint8_t early = fade->getVeilOpacity();
    harness.step(29);
    std::uint8_t middle = director()->getTransition()->getVeilOpacity();
    harness.step(20);
    std::uint8_t late = director()->getTransition()->getVeilOpacity();
    EXPECT_LT(early, 20);
    EXPECT_GT(middle, 240);
    EXPECT_LT(late, middle);
}

TEST_F(DirectorTest, ReplaceDuringAFadeWaitsForItToEnd) {
    ProbeScene* night = ProbeScene::create();
    ProbeScene* game = ProbeScene::create();
    ProbeScene* nextGame = ProbeScene::create();
    engine::RefPtr<ProbeScene> keep[] = {night, game, nextGame};
    director()->runWithScene(night);
    director()->replaceSceneWithFade(game, 1.0f);
    harness.step();
    // Asked for in the middle of the first fade, so the request is kept and neither cuts that fade
    // short nor gets lost.
    director()->replaceSceneWithFade(nextGame, 1.0f);
    harness.advance(0.9f);
    EXPECT_EQ(director()->getRunningScene(), game);
    EXPECT_EQ(nextGame->enters, 0);
    // Together with the 0.9 seconds before, this passes the end of the first one-second fade, so
    // the waiting request can start.
    harness.advance(0.2f);
    // The first fade has ended and the second one started with the game scene going out.
    EXPECT_EQ(night->exits, 1);
    EXPECT_EQ(director()->getRunningScene(), nextGame);
    EXPECT_EQ(nextGame->enters, 1);
    EXPECT_EQ(director()->getTransition()->getOutgoing(), game);
    // Outlasts the second fade, which also takes one second, so the game scene finally exits.
    harness.advance(1.1f);
    EXPECT_EQ(game->exits, 1);
    EXPECT_FALSE(director()->isInTransition());
}

TEST_F(DirectorTest, InputWaitsOutAFade) {
    director()->runWithScene(ProbeScene::create());
    ProbeScene* incoming = ProbeScene::create();
    int began = 0;
    director()->replaceSceneWithFade(incoming, 0.5f);
    harness.step();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The comma expression counts the call and then returns true, which claims the touch.
    listener->onTouchBegan = [&](engine::Touch*) { return ++began, true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, incoming);
    harness.touchDown(0, {10, 10});
    EXPECT_EQ(began, 0);
    // The touch was held back rather than dropped: it arrives once the half-second fade is over,
    // without a new touchDown.
    harness.advance(0.5f);
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, MovesWithoutMovementAreNotSent) {
    ProbeScene* scene = ProbeScene::create();
    director()->runWithScene(scene);
    int moves = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    listener->onTouchMoved = [&](engine::Touch*) { ++moves; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    harness.touchDown(0, {10, 10});
    // A move is compared with the last known position. This one repeats the point of the touch
    // down and the later repeat of (11, 10) changes nothing either, so three calls give one event.
    harness.touchMove(0, {10, 10});
    EXPECT_EQ(moves, 0);
    harness.touchMove(0, {11, 10});
    harness.touchMove(0, {11, 10});
    EXPECT_EQ(moves, 1);
    harness.touchUp(0, {11, 10});
}

TEST_F(DirectorTest, InvalidScenesAreRefusedWithALogLine) {
    engine::LogCapture log;
    ProbeScene* scene = ProbeScene::create();
    director()->runWithScene(scene);
    director()->replaceScene(nullptr);
    director()->replaceScene(scene);
    ProbeScene* adopted = ProbeScene::create();
    // No variable holds the parent; the autorelease pool keeps it until the end of a frame, so the
    // scene still has a parent when the director looks at it.
    engine::Node::create()->addChild(adopted);
    director()->replaceScene(adopted);
    // Changes are deferred, so without this step a wrongly accepted scene would not show up in the
    // checks below.
    harness.step();
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(scene->enters, 1);
    EXPECT_EQ(scene->exits, 0);
    EXPECT_TRUE(log.contains("null scene ignored"));
    EXPECT_TRUE(log.contains("already runs"));
    EXPECT_TRUE(log.contains("part of another tree"));
}

TEST_F(DirectorTest, NegativeFadeDurationFadesAtOnce) {
    engine::LogCapture log;
    director()->runWithScene(ProbeScene::create());
    ProbeScene* next = ProbeScene::create();
    director()->replaceSceneWithFade(next, -1.0f);
    // One step is enough to carry out the change and finish the fade, so no transition is left
    // even though one was asked for.
    harness.step();
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_TRUE(log.contains("invalid duration"));
}

TEST_F(DirectorTest, FrameOrderIsInputTimersActionsUpdatersDrawPostDrawDrain) {
    ProbeScene* scene = ProbeScene::create();
    director()->runWithScene(scene);
    std::vector<std::string> order;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*) { return order.push_back("input"), true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    // An interval of 0 makes the timer due in the very next frame.
    scene->scheduleOnce([&](float) { order.push_back("timer"); }, 0, "t");
    scene->runAction(probes::StepsAction::create({[&](engine::Node*) { order.push_back("action"); }}));
    int updater = director()->addFrameUpdater([&](float) { order.push_back("updater"); });
    director()->setDrawHook([&](engine::Scene* drawn) {
        EXPECT_EQ(drawn, scene);
        order.push_back("draw");
    });
    director()->addPostDrawTask([&] {
        order.push_back("post-draw");
        // A task added while post-draw tasks run waits for the next frame, so a task that adds
        // itself again cannot keep one frame going forever.
        director()->addPostDrawTask([&] { order.push_back("late task"); });
        // Leaves an object in the pool during the last stage. The pool being empty after the frame
        // then proves that draining comes after the post-draw tasks.
        engine::Node::create();
        EXPECT_GT(engine::AutoreleasePool::getInstance().size(), 0u);
    });
    // The touch call runs a whole frame by itself, so one entry from each stage is expected
    // without a separate step.
    harness.touchDown(0, {1, 1});
    // The updater and the draw hook capture locals by reference and the harness outlives them, so
    // both are taken off before the test ends.
    director()->removeFrameUpdater(updater);
    director()->setDrawHook({});
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "action", "updater", "draw", "post-draw"}));
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
    harness.step();
    EXPECT_EQ(order.back(), "late task");
}

TEST_F(DirectorTest, StoppedLoopRunsNoFrameUntilStarted) {
    ProbeScene* scene = ProbeScene::create();
    director()->runWithScene(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0, engine::Scheduler::REPEAT_FOREVER, 0, "tick");
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    std::uint64_t frames = director()->getTotalFrames();
    // The harness may ask for frames, but a stopped director runs none and does not count them
    // either.
    harness.step(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director()->getTotalFrames(), frames);
    director()->startAnimation();
    harness.step();
    // Exactly one tick: frames skipped while the loop was stopped are not made up for.
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, FrameIntervalAcceptsOnlyPositiveFiniteValues) {
    engine::LogCapture log;
    director()->setAnimationInterval(1.0f / 60);
    EXPECT_EQ(director()->getAnimationInterval(), 0.016666668f);
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity()})
        director()->setAnimationInterval(bad);
    // A refused value leaves the earlier interval in place, and each of the three adds one log
    // line.
    EXPECT_EQ(director()->getAnimationInterval(), 0.016666668f);
    EXPECT_EQ(log.lines().size(), 3u);
    director()->setDisplayStats(true);
}

// Frame points have their origin at the top left with y downwards; world points start at the
// bottom left with y upwards.
struct FitCase {
    engine::Size frame;
    engine::Vec2 framePoint;
    engine::Vec2 worldPoint;
};

TEST_F(DirectorTest, DesignResolutionStretchesExactlyOntoAnyFrame) {
    // Each axis is scaled on its own, so proportions may change. In the last case x is 240 * 960 /
    // 480 = 480 and y is 640 - 200 * 640 / 800 = 480.
    const FitCase cases[] = {
        {{960, 640}, {0, 0}, {0, 640}},
        {{1920, 1080}, {1920, 1080}, {960, 0}},
        {{1920, 1080}, {960, 540}, {480, 320}},
        {{480, 800}, {240, 200}, {480, 480}},
    };
    for (const FitCase& c : cases) {
        harness.setFrameSize(c.frame);
        EXPECT_EQ(director()->getWinSize(), engine::Size(960, 640));
        EXPECT_EQ(director()->getFrameSize(), c.frame);
        engine::Vec2 world = director()->convertFramePointToWorld(c.framePoint);
        EXPECT_FLOAT_EQ(world.x, c.worldPoint.x);
        EXPECT_FLOAT_EQ(world.y, c.worldPoint.y);
        engine::Vec2 back = director()->convertWorldToFramePoint(world);
        EXPECT_FLOAT_EQ(back.x, c.framePoint.x);
        EXPECT_FLOAT_EQ(back.y, c.framePoint.y);
    }
    // View coordinates flip y within the design height, 640 - 40 = 600, without scaling: the frame
    // is still 480 by 800 here and x stays 100.
    EXPECT_EQ(director()->convertWorldToView({100, 40}), engine::Vec2(100, 600));
}

TEST_F(DirectorTest, InvalidSizesAreRefused) {
    engine::LogCapture log;
    harness.setWindowSize({1024, 768});
    harness.setWindowSize({0, 768});
    // NaN compares false with every number, so a check for values of zero or less would not catch
    // it by itself.
    harness.setFrameSize({std::numeric_limits<float>::quiet_NaN(), 10});
    EXPECT_EQ(director()->getWinSize(), engine::Size(1024, 768));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(DirectorTest, EndExitsTheRunningAndTheFadingScene) {
    ProbeScene* outgoing = ProbeScene::create();
    ProbeScene* incoming = ProbeScene::create();
    engine::RefPtr<ProbeScene> keep[] = {outgoing, incoming};
    director()->runWithScene(outgoing);
    director()->replaceSceneWithFade(incoming, 1.0f);
    harness.step();
    // Both scenes are entered while a fade runs, so ending in the middle of it owes each of them
    // one exit.
    director()->end();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(outgoing->exits, 1);
    EXPECT_EQ(incoming->exits, 1);
}

} // namespace

TEST_F(DirectorTest, AHarnessThatDrawsEveryNthFrameStillRunsEveryFrameAndItsPostDrawTasks) {
    int draws = 0, tasks = 0;
    director()->setDrawHook([&](engine::Scene*) { ++draws; });
    director()->runWithScene(ProbeScene::create());
    harness.setDrawEvery(4);
    // Steps up to the next multiple of four, so that the following three frames are undrawn. After
    // 6 frames it takes 2 more; on an exact multiple it takes a full 4.
    harness.step(static_cast<int>(4 - harness.framesStepped() % 4));
    // The steps that align the count may have drawn, and only draws from here on matter.
    draws = 0;
    const std::uint64_t before = director()->getTotalFrames();
    director()->addPostDrawTask([&] { ++tasks; });
    harness.step(3);
    EXPECT_EQ(director()->getTotalFrames(), before + 3);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(tasks, 1) << "a post-draw task runs at the end of the next frame, drawn or not";
    harness.step(1);
    EXPECT_EQ(draws, 1) << "the fourth frame draws";
    EXPECT_TRUE(director()->isDrawing()) << "frames stepped outside the harness draw";
    // The hook refers to a local counter that dies before the harness does.
    director()->setDrawHook({});
}
