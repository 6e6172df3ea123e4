// Glyph placeholder pictures: the first use of one at 128 x 128 (the glyph drawn by the font, scaled,
// laid over its ground, made a texture) and later uses, against a plain placeholder's later use.
#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/Texture.h"
#include "Render/TextureCache.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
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

} // namespace
