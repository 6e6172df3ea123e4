// Layout loading and timeline stepping. Targets: a 300-node layout with a 20-track timeline loads in
// at most 2 ms; a 100-track timeline steps in at most 20 us a frame.

#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Scene/Node.h"
#include "UI/LayoutLoader.h"
#include "UI/Timeline.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Indexed by id % 5, so the order decides which ids carry extra fields: id 6 is an image, id 7 a
// button, id 8 a text, id 9 a plain node and id 10 a panel.
const char* const KINDS[] = {"panel", "image", "button", "text", "node"};

// A root panel with `nodes` - 1 children in groups of ten under panels, and a timeline with one
// three-key track per node for the first `tracks` nodes.
std::string makeLayout(int nodes, int tracks) {
    std::string children;
    // Ids start at 2 because the root written at the end takes id 1; `nodes` therefore counts the
    // root, and 300 gives 299 children.
    for (int id = 2; id <= nodes; ++id) {
        const char* kind = KINDS[id % 5];
        std::string node = "{\"kind\": \"" + std::string(kind) + "\", \"id\": " + std::to_string(id) +
                           ", \"name\": \"Node_" + std::to_string(id) + "\", \"position\": [" +
                           std::to_string(id) + ", 10], \"size\": [40, 30]";
        // Only seven picture paths exist, picked by id % 7, so many nodes name the same file: ids
        // 2 and 37 are both buttons on pic_2.png.
        if (std::string(kind) == "image" || std::string(kind) == "button")
            node += ", \"picture\": \"imgs/bench/pic_" + std::to_string(id % 7) + ".png\"";
        if (std::string(kind) == "text")
            node += ", \"text\": \"Hello\", \"fontSize\": 24";
        node += "}";
        // The separator goes before every node but the first, since JSON allows no trailing comma.
        children += (children.empty() ? "" : ", ") + node;
    }
    std::string trackList;
    const char* properties[] = {"position", "rotation", "opacity"};
    const char* values[][3] = {{"[0, 0]", "[50, 20]", "[0, 0]"}, {"0", "90", "180"}, {"255", "0", "255"}};
    for (int i = 0; i < tracks; ++i) {
        // One index picks both the property and its row of key values, so the two arrays must stay
        // in step: track 4 gets p = 1, a rotation going 0, 90, 180. The target is node 2 + i, so
        // `tracks` may be at most `nodes` - 1 for each track to find its node.
        int p = i % 3;
        trackList += std::string(trackList.empty() ? "" : ", ") + "{\"node\": " + std::to_string(2 + i) +
                     ", \"property\": \"" + properties[p] +
                     "\", \"keys\": [{\"frame\": 0, \"value\": " + values[p][0] +
                     "}, {\"frame\": 30, \"value\": " + values[p][1] +
                     ", \"ease\": \"inOut\"}, {\"frame\": 60, \"value\": " + values[p][2] + "}]}";
    }
    return "{\"format\": \"layout/1\", \"root\": {\"kind\": \"panel\", \"id\": 1, \"size\": [960, 640], "
           "\"children\": [" +
           children +
           "]}, \"timeline\": {\"animations\": [{\"name\": \"aniLoop\", \"start\": 0, \"end\": 60}], " +
           "\"events\": [{\"frame\": 30, \"event\": \"OnHit\"}], \"tracks\": [" + trackList + "]}}";
}

void BM_LoadLayout300Nodes20Tracks(benchmark::State& state) {
    // An empty sink swallows log lines, so writing them costs nothing in the timed loop. The sink
    // is global and is set back to null at the end.
    engine::setLogSink([](const std::string&) {});
    const std::string text = makeLayout(300, 20);
    for (auto _ : state) {
        engine::Node* root = engine::ui::LayoutLoader::createNodeFromText(text, "ui/Bench.csb");
        engine::ui::Timeline* timeline =
            engine::ui::LayoutLoader::createTimelineFromText(text, "ui/Bench.csb");
        benchmark::DoNotOptimize(root);
        benchmark::DoNotOptimize(timeline);
        // Emptying the pool is left out of the timing, yet done in each iteration so that pooled
        // objects do not pile up over a long run.
        state.PauseTiming();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_LoadLayout300Nodes20Tracks)->Unit(benchmark::kMillisecond);

void BM_StepTimeline100Tracks(benchmark::State& state) {
    engine::setLogSink([](const std::string&) {});
    // 101 nodes are the least that give 100 tracks a target each: nodes 2 to 101.
    const std::string text = makeLayout(101, 100);
    // The RefPtrs keep the tree and its timeline alive through the whole loop, whatever happens to
    // the pool.
    engine::RefPtr<engine::Node> root(engine::ui::LayoutLoader::createNodeFromText(text, "ui/Bench.csb"));
    engine::RefPtr<engine::ui::Timeline> timeline(
        engine::ui::LayoutLoader::createTimelineFromText(text, "ui/Bench.csb"));
    int events = 0;
    timeline->setFrameEventCallFunc([&events](const engine::ui::TimelineEvent&) { ++events; });
    root->runAction(timeline.get());
    // The name must match the animation written by makeLayout, which spans frames 0 to 60.
    timeline->play("aniLoop", true);
    for (auto _ : state)
        timeline->step(1.0f / 60);
    benchmark::DoNotOptimize(events);
    // Takes the timeline off the node before the locals go; its callback refers to `events`, which
    // is destroyed before either RefPtr.
    root->stopAllActions();
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_StepTimeline100Tracks)->Unit(benchmark::kMicrosecond);

} // namespace
