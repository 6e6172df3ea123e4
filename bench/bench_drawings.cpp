// Drawn placeholder pictures of the shipped manifest: the whole-screen ones with many layers are the
// largest a screen builds when it first shows them (no emoji or text layer among these, so the
// cost is the shapes'). Against a plain placeholder of the same size.
#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/Image.h"
#include "Render/Placeholders.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const engine::Placeholders& shippedManifest() {
    static engine::Placeholders placeholders = [] {
        engine::FileUtils::getInstance().setSearchPaths({QUILLOP_SOURCE_DIR "/res"});
        engine::setLogSink([](const std::string&) {});
        engine::Placeholders loaded;
        loaded.loadManifest();
        return loaded;
    }();
    return placeholders;
}

void drawPicture(benchmark::State& state, const std::string& path) {
    engine::PlaceholderStyle style = shippedManifest().styleFor(path);
    for (auto _ : state) {
        engine::Image* image = engine::Placeholders::makeImage(style);
        benchmark::DoNotOptimize(image);
        engine::AutoreleasePool::getInstance().clear();
    }
    state.counters["layers"] = static_cast<double>(style.drawing.size());
    state.counters["pixels"] = static_cast<double>(style.width) * style.height;
}

void BM_DrawingHallSky(benchmark::State& state) {
    drawPicture(state, "imgs/hall/bg.png");
}
void BM_DrawingCelebrationRays(benchmark::State& state) {
    drawPicture(state, "imgs/result/celebrate_bg.png");
}
void BM_DrawingNightSky(benchmark::State& state) {
    drawPicture(state, "skeleton/night/zhouyejiaoti.png");
}
void BM_DrawingFence(benchmark::State& state) {
    drawPicture(state, "imgs/home/fence.png");
}
void BM_PlainPlaceholderScreenSize(benchmark::State& state) {
    engine::PlaceholderStyle style = shippedManifest().styleFor("imgs/bench/unlisted.png", {960, 640});
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Placeholders::makeImage(style));
        engine::AutoreleasePool::getInstance().clear();
    }
}

} // namespace

BENCHMARK(BM_DrawingHallSky)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingCelebrationRays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingNightSky)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingFence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPlaceholderScreenSize)->Unit(benchmark::kMillisecond);
