/*
 * Times a frame of a full-screen background and 300 sprites on an offscreen window. The scene is
 * built once and drawn once before timing starts; the loop then redraws the same scene and waits
 * for it to finish. Afterwards the last frame's draw calls are reported, and the benchmark fails
 * if sprites sharing a texture were not batched well enough.
 */
#include "Base/AutoreleasePool.h"
#include "Drawing/Renderer.h"
#include "Platform/Window.h"
#include "Render/Image.h"
#include "Render/Texture.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Keep this a multiple of TEXTURE_COUNT: the division in buildScene drops a remainder, so 305
// would still give 300 sprites.
constexpr int SPRITE_COUNT = 300;
constexpr int TEXTURE_COUNT = 10;

engine::Texture* solidTexture(int width, int height, uint8_t shade) {
    // Four bytes a pixel, all set to `shade`, so alpha equals the grey level too.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width * height) * 4, shade);
    engine::Image* image = engine::Image::create();
    image->initWithRawData(width, height, pixels.data());
    return engine::Texture::create(image, "bench");
}

// A full-screen background, then the sprites in runs of one texture each, as item lists are.
engine::Scene* buildScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* background = engine::Sprite::createWithTexture(solidTexture(960, 640, 90));
    background->setPosition(480, 320);
    scene->addChild(background, -1);
    for (int t = 0; t < TEXTURE_COUNT; ++t) {
        // The shade peaks at 100 + 9 * 15 = 235, which still fits a byte.
        engine::Texture* texture = solidTexture(64, 64, static_cast<uint8_t>(100 + t * 15));
        for (int i = 0; i < SPRITE_COUNT / TEXTURE_COUNT; ++i) {
            engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
            sprite->setPosition(static_cast<float>(40 + i * 30), static_cast<float>(30 + t * 60));
            sprite->setRotation(static_cast<float>(i * 7 % 45));
            sprite->setOpacity(static_cast<uint8_t>(150 + i));
            scene->addChild(sprite);
        }
    }
    return scene;
}

void BM_RenderFrame300Sprites(benchmark::State& state) {
    // The final 0 leaves a driver already chosen in the environment alone. It must be set before
    // the window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window =
        engine::Window::create("bench", 960, 640, false, engine::Renderer::getInstance().windowHooks());
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::Renderer& renderer = engine::Renderer::getInstance();
    engine::Scene* scene = buildScene();
    // Holds the scene until the release below, independently of the pool.
    scene->retain();
    // One frame before timing, so first-use costs stay out of the result.
    renderer.drawScene(scene);
    renderer.finish();
    for (auto _ : state) {
        renderer.drawScene(scene);
        renderer.finish();
    }
    const int drawCalls = renderer.getLastFrameDrawCalls();
    state.counters["draw_calls"] = drawCalls;
    state.counters["textures"] = TEXTURE_COUNT + 1;
    // The limit is 21: one call for each of the 11 textures and ten to spare.
    if (drawCalls > TEXTURE_COUNT + 1 + 10)
        state.SkipWithError("too many draw calls");
    scene->release();
    engine::AutoreleasePool::getInstance().clear();
}

} // namespace

BENCHMARK(BM_RenderFrame300Sprites)->Unit(benchmark::kMillisecond);
