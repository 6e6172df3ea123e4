// Glyph placeholder pictures: the first use of one at 128 x 128 (the glyph drawn by the font, scaled,
// laid over its ground, made a texture) and later uses, against a plain placeholder's later use; and
// drawing ahead every glyph picture the game's layouts show, as the start-up does in its first frames.
#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/Texture.h"
#include "Render/TextureCache.h"
#include "UI/PictureWarmUp.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

// Glyphs the game's pictures use: each one first drawn once, so the font's own glyph cache is cold.
const std::vector<std::string> kGlyphs = {
    "🪚", "🔨",      "🔧", "🪛", "✂️", "🪡", "🧵",    "🪣", "🖌️", "🧽",  "🧹",
    "🪠", "🪥",   "🔩", "📌",    "🧱",   "🐛",    "🛋️", "🪜", "🛁",       "🚽",     "🪞",
    "🎹",    "📺",      "🐟", "💡",    "🚪",      "🪑", "🛏️", "🧦", "👕",       "🍦",     "🧊",
    "☕",    "🧂",   "🚰", "👷",    "👦",      "👧",    "🧒",    "👆",    "🔊",       "🔇",     "📷",
    "🏠",    "⬅️", "✅", "❌",    "⭐",      "🎉",    "🏆",       "📅",    "🌙",       "☀️"};

std::string pathFor(std::size_t index) {
    return "imgs/bench/glyph_" + std::to_string(index) + ".png";
}

// A manifest of 128 x 128 glyph pictures and one plain placeholder, in a fresh search folder.
void useBenchManifest() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillop_bench_glyphs";
    std::filesystem::create_directories(folder / "imgs");
    std::ofstream manifest(folder / "imgs/placeholders.json");
    manifest << R"({"pictures": {"imgs/bench/plain.png": {"size": [128, 128]})";
    for (std::size_t i = 0; i < kGlyphs.size(); ++i)
        manifest << ", \"" << pathFor(i) << "\": {\"size\": [128, 128], \"glyph\": \"" << kGlyphs[i] << "\"}";
    manifest << "}}";
    manifest.close();
    engine::FileUtils::getInstance().setSearchPaths({folder.string()});
    engine::setLogSink([](const std::string&) {});
    engine::TextureCache::getInstance().reloadPlaceholders();
}

void BM_GlyphPictureFirstUse128(benchmark::State& state) {
    useBenchManifest();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    if (!cache.getEmojiFont().isAvailable()) {
        state.SkipWithError("no emoji font");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        engine::Texture* texture = cache.addImage(pathFor(next++));
        benchmark::DoNotOptimize(texture);
        if (!texture || texture->getSource() != engine::Texture::Source::Glyph)
            state.SkipWithError("no glyph picture");
    }
    cache.removeAllTextures();
    engine::AutoreleasePool::getInstance().clear();
}
// One lap through the glyphs: every iteration is a glyph never drawn before.
BENCHMARK(BM_GlyphPictureFirstUse128)
    ->Iterations(static_cast<benchmark::IterationCount>(kGlyphs.size()))
    ->Unit(benchmark::kMillisecond);

// Later uses of a cached picture; the argument picks a glyph picture (1) or a plain placeholder (0).
void BM_PictureLaterUse(benchmark::State& state) {
    useBenchManifest();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    const std::string path = state.range(0) ? pathFor(0) : "imgs/bench/plain.png";
    cache.addImage(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.addImage(path));
    cache.removeAllTextures();
    engine::AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_PictureLaterUse)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// Every glyph picture of the game's layouts and skeletons, drawn ahead from a cold cache; the counters give
// how many and their pixel bytes, against the glyph budget the cache keeps across screen switches.
void BM_WarmUpOfTheGamePictures(benchmark::State& state) {
    engine::FileUtils::getInstance().setSearchPaths({QUILLOP_SOURCE_DIR "/res"});
    engine::setLogSink([](const std::string&) {});
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.reloadPlaceholders();
    if (!cache.getEmojiFont().isAvailable()) {
        state.SkipWithError("no emoji font");
        return;
    }
    std::size_t drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cache.removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        std::vector<std::string> files = engine::ui::PictureWarmUp::filesIn("ui", ".csb");
        for (std::string& skeleton : engine::ui::PictureWarmUp::filesIn("skeleton", ".json"))
            files.push_back(std::move(skeleton));
        engine::ui::PictureWarmUp warmUp({}, std::move(files));
        state.ResumeTiming();
        drawn = warmUp.step(std::numeric_limits<std::size_t>::max());
    }
    engine::AutoreleasePool::getInstance().clear();
    cache.setKeptBudget(std::numeric_limits<std::size_t>::max());
    cache.removeUnusedTextures();
    state.counters["pictures"] = static_cast<double>(drawn);
    state.counters["drawn_KiB"] = static_cast<double>(cache.getKeptBytes() >> 10);
    cache.setKeptBudget(engine::TextureCache::DEFAULT_KEPT_BUDGET_BYTES);
    state.counters["budget_KiB"] = static_cast<double>(engine::TextureCache::DEFAULT_KEPT_BUDGET_BYTES >> 10);
    cache.removeAllTextures();
    engine::AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_WarmUpOfTheGamePictures)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
