// The hall's build (layout, six room skeletons, waiting children, hero), the snapshot's picture
// of it (drawn into a window-sized render texture and read back) and the first drawn frame after
// switching back to it, on the game's own data.
#include "Base/AutoreleasePool.h"
#include "Data/ConfigDataCenter.h"
#include "Data/JsonReader.h"
#include "Drawing/Renderer.h"
#include "Entity/ItemList.h"
#include "Entity/RoleList.h"
#include "GUI/RoleArmature.h"
#include "GUI/Screens/HallForm.h"
#include "Platform/FileUtils.h"
#include "Platform/UserDefault.h"
#include "Platform/Window.h"
#include "Render/Image.h"
#include "Render/TextureCache.h"
#include "Scene/Director.h"
#include "Scene/RenderTexture.h"
#include "Scene/Scene.h"
#include "Testing/TestHarness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

void useGameData() {
    engine::FileUtils::getInstance().setSearchPaths({QUILLOP_SOURCE_DIR "/res"});
    JsonReader::getInstance()->purgeAll();
    ItemList::getInstance()->initItemList();
    RoleList::getInstance()->initItemList(ConfigDataCenter::getInstance()->roles());
    engine::UserDefault::getInstance().setFilePath(
        (std::filesystem::temp_directory_path() / "quillop_bench_screens.json").string());
}

// A hall built and on the stage of the running scene: createUI runs as it enters.
HallForm* buildHall(engine::Scene* scene) {
    auto* hall = new HallForm();
    hall->init();
    scene->addChild(hall, 1);
    hall->release();
    return hall;
}

void BM_HallBuild(benchmark::State& state) {
    useGameData();
    engine::TestHarness harness;
    engine::Scene* scene = engine::Scene::create();
    harness.director()->runWithScene(scene);
    harness.step();
    buildHall(scene)->removeFromParent(); // the first build reads and caches the files
    for (auto _ : state) {
        HallForm* hall = buildHall(scene);
        // The hero the entrance adds half a second later.
        hall->addChild(RoleArmature::create(0));
        state.PauseTiming();
        hall->removeFromParent();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HallBuild)->Unit(benchmark::kMillisecond);

// One window for every benchmark, kept to the end: unloading the GL driver makes its own
// allocations look like leaks.
bool haveWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static engine::Window* window = engine::Window::create("bench", 960, 640, false).release();
    if (!window)
        state.SkipWithError("no GL context");
    return window != nullptr;
}

void BM_SnapshotPictureOfTheHall(benchmark::State& state) {
    if (!haveWindow(state))
        return;
    engine::Renderer::getInstance().install();
    useGameData();
    engine::TestHarness harness;
    engine::Scene* scene = engine::Scene::create();
    harness.director()->runWithScene(scene);
    harness.step();
    HallForm* hall = buildHall(scene);
    harness.step();
    for (auto _ : state) {
        engine::RenderTexture* picture = engine::RenderTexture::create(960, 640);
        picture->beginWithClear(0, 0, 0, 0);
        picture->draw(hall);
        picture->end();
        engine::RefPtr<engine::Image> image(picture->newImage());
        benchmark::DoNotOptimize(image->getPixel(480, 320));
        engine::AutoreleasePool::getInstance().clear();
    }
    harness.director()->end();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_SnapshotPictureOfTheHall)->Unit(benchmark::kMillisecond);

// Leaving the hall drops the unused textures as a screen switch does; coming back builds it and
// draws its first frame (the renderer waits for the rasteriser at the frame's end). The argument is
// the kept budget in MiB: 0 makes every glyph picture and drawing again.
void BM_ScreenSwitchFrameToTheHall(benchmark::State& state) {
    if (!haveWindow(state))
        return;
    engine::Renderer::getInstance().install();
    useGameData();
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    textures.setKeptBudget(static_cast<std::size_t>(state.range(0)) << 20);
    engine::TestHarness harness;
    engine::Scene* scene = engine::Scene::create();
    harness.director()->runWithScene(scene);
    harness.step();
    HallForm* hall = buildHall(scene);
    harness.step();
    for (auto _ : state) {
        state.PauseTiming();
        hall->removeFromParent();
        engine::AutoreleasePool::getInstance().clear();
        textures.removeUnusedTextures();
        state.ResumeTiming();
        hall = buildHall(scene);
        harness.step();
    }
    state.counters["kept_KiB"] = static_cast<double>(textures.getKeptBytes() >> 10);
    harness.director()->end();
    textures.setKeptBudget(engine::TextureCache::DEFAULT_KEPT_BUDGET_BYTES);
    textures.removeAllTextures();
    engine::AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_ScreenSwitchFrameToTheHall)
    ->Arg(0)
    ->Arg(engine::TextureCache::DEFAULT_KEPT_BUDGET_BYTES >> 20)
    ->Unit(benchmark::kMillisecond);

} // namespace
