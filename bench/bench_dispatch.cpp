// Touch dispatch through 1,000 node-bound listeners in a running scene, and scheduler updates.
//
// BM_TouchBeganAndEnded: one dispatched touch = BEGAN + ENDED through the dispatcher, with the running
// scene as root. Every listener sits on its own node under the scene; none claims except the
// bottom-most one (the last in scene-graph order), so BEGAN offers the touch to all 1,000 and ENDED
// goes to the single claimer. BM_TouchBeganHalfDecline: BEGAN alone, half the listeners claim
// (without swallowing) and half decline. Target: at most 50 µs per dispatched touch.
#include "Base/AutoreleasePool.h"
#include "Events/EventDispatcher.h"
#include "Events/EventListener.h"
#include "Events/Scheduler.h"
#include "Scene/Director.h"
#include "Scene/Node.h"
#include "Scene/Scene.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::Director;
using engine::Touch;
using engine::TouchEventCode;

constexpr int LISTENERS = 1000;

// Builds a running scene with one listener per node; `claims(i)` says whether the i-th node from the
// bottom claims.
template <typename Claims> engine::Scene* runSceneWithListeners(Claims claims) {
    Director* director = Director::getInstance();
    auto* scene = engine::Scene::create();
    for (int i = 0; i < LISTENERS; ++i) {
        auto* node = engine::Node::create();
        scene->addChild(node);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        bool claim = claims(i);
        listener->onTouchBegan = [claim](Touch*) { return claim; };
        listener->onTouchEnded = [](Touch*) {};
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    director->runWithScene(scene);
    director->mainLoop(0);
    return scene;
}

void BM_TouchBeganAndEnded(benchmark::State& state) {
    Director* director = Director::getInstance();
    engine::Scene* scene = runSceneWithListeners([](int i) { return i == 0; });
    engine::RefPtr<Touch> touch(Touch::create(0, {10, 10}, {10, 630}));
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    for (auto _ : state) {
        dispatcher->dispatchTouch(TouchEventCode::BEGAN, touch.get(), scene);
        dispatcher->dispatchTouch(TouchEventCode::ENDED, touch.get(), scene);
    }
    state.SetItemsProcessed(state.iterations());
    director->end();
}
BENCHMARK(BM_TouchBeganAndEnded)->Unit(benchmark::kMicrosecond);

void BM_TouchBeganHalfDecline(benchmark::State& state) {
    Director* director = Director::getInstance();
    engine::Scene* scene = runSceneWithListeners([](int i) { return i % 2 == 0; });
    engine::RefPtr<Touch> touch(Touch::create(0, {10, 10}, {10, 630}));
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    for (auto _ : state)
        dispatcher->dispatchTouch(TouchEventCode::BEGAN, touch.get(), scene);
    dispatcher->dispatchTouch(TouchEventCode::CANCELLED, touch.get(), scene);
    state.SetItemsProcessed(state.iterations());
    director->end();
}
BENCHMARK(BM_TouchBeganHalfDecline)->Unit(benchmark::kMicrosecond);

// One scheduler update over `range(0)` targets, each with one every-frame timer.
void BM_SchedulerUpdate(benchmark::State& state) {
    engine::Scheduler scheduler;
    std::vector<engine::RefPtr<engine::Node>> targets;
    int runs = 0;
    for (int i = 0; i < state.range(0); ++i) {
        targets.emplace_back(engine::Node::create());
        scheduler.schedule([&runs](float) { ++runs; }, targets.back().get(), 0,
                           engine::Scheduler::REPEAT_FOREVER, 0, false, "tick");
    }
    engine::AutoreleasePool::getInstance().clear();
    for (auto _ : state)
        scheduler.update(1.0f / 60);
    benchmark::DoNotOptimize(runs);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SchedulerUpdate)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Re-requesting the same pending key, as the resource manager does on every clear request.
void BM_SchedulerReplaceKey(benchmark::State& state) {
    engine::Scheduler scheduler;
    engine::RefPtr<engine::Node> target(engine::Node::create());
    engine::AutoreleasePool::getInstance().clear();
    for (auto _ : state)
        scheduler.schedule([](float) {}, target.get(), 0.02f, 0, 0, false, "SCHEDULE_CLEAR");
}
BENCHMARK(BM_SchedulerReplaceKey);

} // namespace
