#pragma once

// A registered form built as the game builds it: a running game scene switched to the form's id, each
// benchmark labelled with the form's class. Forms that join the table of window ids later are
// measured without touching the benchmarks.
#include "Base/Log.h"
#include "BenchStage.h"
#include "GUI/Form.h"
#include "GUI/Screens/GameScene.h"
#include "GUI/Screens/WindowForms.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

// Long enough for every entrance (a hub's hero walking in, a tray flying out) to have ended.
constexpr float FORM_SETTLE_SECONDS = 2.5f;

inline std::string formClassName(const engine::Node* node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(*node).name();
}

struct FormStage {
    BenchStage<GameScene> stage{[] { return GameScene::scene(); }};

    // Shows the form and lets it settle; false (the benchmark skipped) when it cannot be shown.
    bool show(benchmark::State& state, int id) {
        if (!stage.window) {
            state.SkipWithError("no GL context");
            return false;
        }
        stage.scene->setCurrentForm(id);
        stage.scene->finishLoading();
        const engine::Node* form = stage.scene->getCurrentFormNode();
        if (!form) {
            state.SkipWithError("the form was not built");
            return false;
        }
        state.SetLabel(formClassName(form));
        stage.run(FORM_SETTLE_SECONDS);
        return true;
    }
};

// Its own main: the table is complete only once static initialisation is over. `iterations` 0 lets
// the library choose.
inline int runFormBenchmarks(int argc, char** argv, const std::string& prefix,
                             void (*measure)(benchmark::State&, int), int iterations = 0) {
    // The forms' log (pictures standing in, music) would bury the table.
    engine::setLogSink([](const std::string&) {});
    for (int id : WindowForms::formIds()) {
        auto* registered =
            benchmark::RegisterBenchmark((prefix + "/" + std::to_string(id)).c_str(), measure, id)
                ->Unit(benchmark::kMillisecond);
        if (iterations > 0)
            registered->Iterations(iterations);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
