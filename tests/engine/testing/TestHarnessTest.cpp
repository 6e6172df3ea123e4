/*
 * Checks the test harness itself: its simulated touches and keys, its frame-driven clock, its
 * seeding and the state it restores when destroyed. The input tests share a fixture whose scene
 * listener records each touch phase with its place and time. The others build a harness in a scope
 * of their own, because what they check often happens in its destructor.
 */
#include "Testing/TestHarness.h"
#include "Events/EventDispatcher.h"
#include "Events/EventListener.h"
#include "Platform/Clock.h"
#include "Platform/Random.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TestHarness;
using engine::Vec2;

// Records every touch phase a scene-graph listener on the running scene hears.
class HarnessInput : public ::testing::Test {
protected:
    HarnessInput() {
        scene = engine::Scene::create();
        scene->setName("root");
        harness.director()->runWithScene(scene);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // The comma expression records and then returns true, which claims the touch so that its
        // later phases arrive here too.
        listener->onTouchBegan = [this](engine::Touch* t) { return record("began", t), true; };
        listener->onTouchMoved = [this](engine::Touch* t) { record("moved", t); };
        listener->onTouchEnded = [this](engine::Touch* t) { record("ended", t); };
        listener->onTouchCancelled = [this](engine::Touch* t) { record("cancelled", t); };
        harness.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }

    // Appends to all three lists together, so one index describes the same event in each of them.
    void record(const std::string& phase, engine::Touch* touch) {
        events.push_back(phase + " " + std::to_string(touch->getId()));
        points.push_back(touch->getLocation());
        millis.push_back(engine::wallClockMillis());
    }

    TestHarness harness;
    engine::Scene* scene = nullptr;
    std::vector<std::string> events;
    std::vector<Vec2> points;
    std::vector<std::int64_t> millis;
};

TEST_F(HarnessInput, TapIsDownThenUpOneFrameApart) {
    harness.tap({30, 40}, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"began 2", "ended 2"}));
    EXPECT_EQ(points[1], Vec2(30, 40));
    // One frame is 1000 / 60, about 16.67 ms. The clock gives whole milliseconds, hence the
    // tolerance of 1.
    EXPECT_NEAR(static_cast<double>(millis[1] - millis[0]), 1000.0 / 60, 1.0);
}

TEST_F(HarnessInput, TwoFingersAndACancelKeepTheirIds) {
    harness.touchDown(0, {1, 1});
    harness.touchDown(1, {2, 2});
    harness.touchMove(1, {3, 3});
    // Cancelling finger 0 must not end finger 1, which is still down and finishes on its own.
    harness.touchCancel(0, {1, 1});
    harness.touchUp(1, {4, 4});
    EXPECT_EQ(events, (std::vector<std::string>{"began 0", "began 1", "moved 1", "cancelled 0", "ended 1"}));
}

TEST_F(HarnessInput, DragSpreadsItsMovesOverTheGivenTime) {
    harness.drag({0, 0}, {90, 30}, 0.5f, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"began 0", "moved 0", "moved 0", "moved 0", "ended 0"}));
    // The first of three even moves: a third of the way is 90 / 3 = 30 and 30 / 3 = 10.
    EXPECT_EQ(points[1], Vec2(30, 10));
    EXPECT_EQ(points[3], Vec2(90, 30));
    // Three moves ten frames apart.
    EXPECT_EQ(harness.framesStepped(), 31u + 1u);
    // From the began phase to the last move pass 3 x 10 = 30 of the 32 frames, which is 30 / 60 s
    // or 500 ms.
    EXPECT_NEAR(static_cast<double>(millis[3] - millis[0]), 500.0, 1.0);
}

TEST_F(HarnessInput, BackKeyReachesKeyboardListeners) {
    std::vector<std::string> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    // Returns false for the press, yet the release is still expected to arrive.
    listener->onKeyPressed = [&](engine::KeyCode key) {
        return keys.push_back(key == engine::KeyCode::BACK ? "down" : "?"), false;
    };
    listener->onKeyReleased = [&](engine::KeyCode key) {
        return keys.push_back(key == engine::KeyCode::BACK ? "up" : "?"), true;
    };
    harness.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    harness.pressBack();
    EXPECT_EQ(keys, (std::vector<std::string>{"down", "up"}));
}

TEST_F(HarnessInput, FindByNameSearchesTheRunningSceneAndLogsAMiss) {
    engine::Node* panel = engine::Node::create();
    panel->setName("Panel_Item");
    engine::Node* target = engine::Node::create();
    target->setName("Img_Target");
    panel->addChild(target);
    scene->addChild(panel);
    EXPECT_EQ(harness.findByName("Img_Target"), target);
    EXPECT_EQ(TestHarness::findByName(panel, "Img_Target"), target);
    // Created after the successful searches, so it captures only the misses. The name "root" in
    // the expected line was set by the fixture.
    engine::LogCapture log;
    EXPECT_EQ(harness.findByName("Img_Missing"), nullptr);
    EXPECT_EQ(TestHarness::findByName(nullptr, "Img_Target"), nullptr);
    EXPECT_TRUE(log.contains("no \"Img_Missing\" under \"root\""));
}

TEST(Harness, AdvanceFiresATimerOfExactlyThatLength) {
    TestHarness harness;
    engine::Scene* scene = engine::Scene::create();
    harness.director()->runWithScene(scene);
    for (float seconds : {0.5f, 1.0f, 2.0f}) {
        bool fired = false;
        // The flag is a local captured by reference, so the timer has to fire within its own pass
        // of the loop. The same key can be used again because the earlier timer is already spent.
        scene->scheduleOnce([&](float) { fired = true; }, seconds, "once");
        // Stops two frames short, which leaves room for rounding: for 0.5 s that is 28 frames
        // without firing, then 2 more by which it must have fired.
        harness.advance(seconds - 2 * TestHarness::FRAME_TIME);
        EXPECT_FALSE(fired) << seconds;
        harness.advance(2 * TestHarness::FRAME_TIME);
        EXPECT_TRUE(fired) << seconds;
    }
}

TEST(Harness, WallClockFollowsFramesAndIsRestoredAfterwards) {
    {
        TestHarness harness;
        EXPECT_EQ(engine::wallClockMillis(), TestHarness::START_MILLIS);
        harness.step(60);
        EXPECT_EQ(engine::wallClockMillis(), TestHarness::START_MILLIS + 1000);
        // 72 frames make 72 x 1000 / 60 = 1200 ms. Adding a truncated 16 ms per frame would give
        // only 1152, so fractions must not be lost along the way.
        harness.step(12);
        EXPECT_EQ(engine::wallClockMillis(), TestHarness::START_MILLIS + 1200);
    }
    // The real clock reads today, decades after the harness's start.
    EXPECT_GT(engine::wallClockMillis(), TestHarness::START_MILLIS + 1'000'000'000);
}

TEST(Harness, SeedsTheSharedGeneratorReproducibly) {
    std::vector<int> first, second;
    {
        // Each harness has its own scope, so the first is gone before the second seeds the shared
        // generator again with 7.
        TestHarness harness(7);
        for (int i = 0; i < 3; ++i)
            first.push_back(engine::random());
    }
    {
        TestHarness harness(7);
        for (int i = 0; i < 3; ++i)
            second.push_back(engine::random());
    }
    EXPECT_EQ(first, second);
}

TEST(Harness, DestructorEndsTheSceneAndRestoresSizes) {
    engine::Director* director = engine::Director::getInstance();
    // The director outlives the harness, and its frame size must return to whatever it was before,
    // so it is read first. The window size is compared with a fixed 960 x 640 instead.
    const engine::Size frame = director->getFrameSize();
    {
        TestHarness harness;
        harness.setWindowSize({1024, 768});
        harness.setFrameSize({2048, 1536});
        director->runWithScene(engine::Scene::create());
        director->stopAnimation();
    }
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getWinSize(), engine::Size(960, 640));
    EXPECT_EQ(director->getFrameSize(), frame);
    EXPECT_TRUE(director->isAnimating());
}

TEST(Harness, InvalidTimesAreIgnoredWithALogLine) {
    TestHarness harness;
    engine::LogCapture log;
    harness.advance(-1);
    // Each of the three calls is refused with one log line: a negative time, an absurdly long one
    // and a drag with no moves. The drag is refused before its touch goes down, as no frame is
    // stepped.
    harness.advance(1e9f);
    harness.drag({0, 0}, {1, 1}, 0.1f, 0);
    EXPECT_EQ(harness.framesStepped(), 0u);
    EXPECT_EQ(log.lines().size(), 3u);
}

} // namespace
