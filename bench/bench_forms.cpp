// A whole frame of every form in the table of window ids (hubs, games, screens), built as the game
// builds it: a running game scene switched to the form's id. Forms that join the table later are
// measured without touching this file. Each benchmark is labelled with the form's class and counts
// the draw calls of its last frame.
#include "Base/Log.h"
#include "BenchStage.h"
#include "GUI/Form.h"
#include "GUI/Screens/GameScene.h"
#include "GUI/Screens/WindowForms.h"
#include "Scene/Director.h"

#include <benchmark/benchmark.h>

#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

using namespace engine;

// Long enough for every entrance (a hub's hero walking in, a tray flying out) to have ended.
constexpr float SETTLE_SECONDS = 2.5f;

std::string className(const Node* node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(*node).name();
}

void formFrame(benchmark::State& state, int id) {
    BenchStage<GameScene> stage([] { return GameScene::scene(); });
    if (!stage.window) {
        state.SkipWithError("no GL context");
        return;
    }
    stage.scene->setCurrentForm(id);
    stage.scene->finishLoading();
    const Node* form = stage.scene->getCurrentFormNode();
    if (!form) {
        state.SkipWithError("the form was not built");
        return;
    }
    state.SetLabel(className(form));
    stage.run(SETTLE_SECONDS);
    for (auto _ : state) {
        Director::getInstance()->mainLoop(BENCH_FRAME);
        Renderer::getInstance().finish(); // the frame rasterised, not only submitted
    }
    state.counters["draw_calls"] = Renderer::getInstance().getLastFrameDrawCalls();
}

} // namespace

// Its own main: the table is complete only once static initialisation is over.
int main(int argc, char** argv) {
    // The forms' log (pictures standing in, music) would bury the table.
    engine::setLogSink([](const std::string&) {});
    for (int id : WindowForms::formIds())
        benchmark::RegisterBenchmark(("BM_FormFrame/" + std::to_string(id)).c_str(), formFrame, id)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
