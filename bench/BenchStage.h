/*
 * Construction opens the window, fills the shared catalogues, runs the caller's hook, then starts
 * the scene and steps one frame. Apart from the window, the state it sets up lives in process-wide
 * singletons, so one stage should be gone before the next is built.
 */
#pragma once

// The set-up the game's frame benchmarks share: an offscreen 960 x 640 window, the game's res (and the
// benchmarks' fixtures), its catalogues, and a running scene that the benchmark makes.
#include "Base/AutoreleasePool.h"
#include "Data/ConfigDataCenter.h"
#include "Data/JsonReader.h"
#include "Drawing/Renderer.h"
#include "Entity/AniList.h"
#include "Entity/ItemList.h"
#include "Entity/MessageList.h"
#include "Entity/Player.h"
#include "Entity/RoleList.h"
#include "Entity/SoundList.h"
#include "Platform/FileUtils.h"
#include "Platform/Window.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"

#include <cstdlib>
#include <functional>
#include <memory>

constexpr float BENCH_FRAME = 1.0f / 60;

template <typename SceneType> struct BenchStage {
    std::unique_ptr<engine::Window> window;
    SceneType* scene = nullptr;

    // `prepare` runs once the catalogues are read and before the scene is made.
    BenchStage(const std::function<SceneType*()>& makeScene, const std::function<void()>& prepare = {}) {
        // The 0 keeps a driver already set in the environment; this must precede the window's
        // creation to have effect.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window =
            engine::Window::create("bench", 960, 640, false, engine::Renderer::getInstance().windowHooks());
        engine::FileUtils::getInstance().setSearchPaths(
            {QUILLOP_SOURCE_DIR "/res", QUILLOP_SOURCE_DIR "/bench/fixtures"});
        JsonReader::getInstance()->purgeAll();
        ConfigDataCenter* config = ConfigDataCenter::getInstance();
        ItemList::getInstance()->initItemList();
        AniList::getInstance()->initAniList(config->animation());
        MessageList::getInstance()->initMessageList(config->message());
        RoleList::getInstance()->initItemList(config->roles());
        SoundList::getInstance()->initSoundList(config->sound());
        Player::getInstance()->reset();
        if (prepare)
            prepare();
        // Without a window `scene` stays null, so callers test `window` first. `prepare` has run
        // by then either way.
        if (!window)
            return;
        engine::Renderer::getInstance().install();
        scene = makeScene();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop(BENCH_FRAME);
    }
    // `window` is destroyed after this body, so the last loop and the pool's clearing still have
    // it.
    ~BenchStage() {
        engine::Director::getInstance()->end();
        engine::Director::getInstance()->mainLoop(BENCH_FRAME);
        engine::AutoreleasePool::getInstance().clear();
    }
    // A copy's destructor would end the shared director a second time.
    BenchStage(const BenchStage&) = delete;
    BenchStage& operator=(const BenchStage&) = delete;

    // Steps simulated time, not the clock: run(1.5f) is about 90 frames, however long they take.
    static void run(float seconds) {
        for (float t = 0; t < seconds; t += BENCH_FRAME)
            engine::Director::getInstance()->mainLoop(BENCH_FRAME);
    }
};
