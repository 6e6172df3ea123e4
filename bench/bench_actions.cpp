#include "Actions/Actions.h"
#include "Scene/Director.h"
#include "Scene/Node.h"
#include "Scene/Scene.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace engine;

// Frames of the action manager with `range(0)` nodes on a running scene, each running one action
// made by `make`; the figure to watch is ns_per_action (per running action per frame).
void stepRunningActions(benchmark::State& state, const std::function<Action*()>& make) {
    auto count = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(make());
    }
    director->mainLoop(1.0f / 60);
    ActionManager* manager = director->getActionManager();
    for (auto _ : state)
        manager->update(1.0f / 60);
    double steps = static_cast<double>(state.iterations()) * count;
    state.counters["ns_per_action"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director->end();
}

void BM_MoveByForever(benchmark::State& state) {
    stepRunningActions(state, [] { return RepeatForever::create(MoveBy::create(1, Vec2(10, 5))); });
}
BENCHMARK(BM_MoveByForever)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LongMoveToInSequence(benchmark::State& state) {
    stepRunningActions(state, [] {
        return Sequence::create({MoveTo::create(1e6f, Vec2(1000, 1000)), CallFunc::create({})});
    });
}
BENCHMARK(BM_LongMoveToInSequence)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
