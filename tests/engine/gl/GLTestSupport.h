/*
 * Gives the drawing tests one shared offscreen window, a fresh scene each, and a way to read
 * pixels back. GLEnvironment makes the window once, and GLTest builds a harness and a scene on top
 * of it or skips the test when there is no window. A test adds nodes, then drawFrame() steps the
 * harness and keeps the picture that pixelAt() reads. Search paths, log sink and texture cache
 * belong to the whole process, so teardown restores or empties them for the next test.
 */
#pragma once

#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Drawing/Renderer.h"
#include "Platform/FileUtils.h"
#include "Platform/Window.h"
#include "Render/Image.h"
#include "Render/Texture.h"
#include "Render/TextureCache.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Scene/Sprite.h"
#include "Testing/TestHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Plain colours the drawing tests paint and read back.
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};

// One offscreen window for the whole test program (SDL_VIDEODRIVER=offscreen under ctest).
inline std::unique_ptr<engine::Window>& testWindow() {
    // An inline function's static is one object for all files that include this header. It stays
    // null until GLEnvironment fills it.
    static std::unique_ptr<engine::Window> window;
    return window;
}

class GLEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A null window is not a failure here: GLTest::SetUp finds it and skips.
        testWindow() = engine::Window::create("Quillop tests", 960, 640, true,
                                              engine::Renderer::getInstance().windowHooks());
    }
    void TearDown() override {
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        // Kept to the end of the process: unloading the GL driver makes its own allocations look
        // like leaks of an unknown module.
        [[maybe_unused]] static engine::Window* kept = nullptr;
        // release() hands over the pointer without destroying the window, and the static keeps it
        // reachable, so the window itself is no leak.
        kept = testWindow().release();
    }
};

// A running scene at 960 x 640 drawn by the renderer; fixture pictures from tests/fixtures/gl.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This leaves only this method. A derived SetUp has to check IsSkipped() before it touches
        // GL or the harness.
        if (!testWindow())
            GTEST_SKIP() << "no GL context";
        _savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths(
            {std::string(QUILLOP_SOURCE_DIR) + "/tests/fixtures/gl",
             std::string(QUILLOP_SOURCE_DIR) + "/res"});
        engine::TextureCache::getInstance().reloadPlaceholders();
        engine::setLogSink([this](const std::string& line) { _lines.push_back(line); });
        _harness = std::make_unique<engine::TestHarness>();
        testWindow()->setSize(960, 640);
        engine::Renderer::getInstance().install();
        _scene = engine::Scene::create();
        _harness->director()->runWithScene(_scene);
        // One step takes the new scene through a frame before the test adds to it.
        _harness->step();
    }
    void TearDown() override {
        // Without a window SetUp changed nothing, and restoring the empty _savedPaths would wipe
        // the search paths.
        if (!testWindow())
            return;
        _harness.reset();
        engine::Director::getInstance()->setDrawHook({});
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        // The sink holds this fixture's address, so it must go before the fixture does. It goes
        // after the releases above, so lines logged by them are still caught.
        engine::setLogSink(nullptr);
        engine::FileUtils::getInstance().setSearchPaths(_savedPaths);
    }

    // A picture of one colour.
    static engine::Image* solidImage(const engine::Color4B& color, int width = 20, int height = 20) {
        std::vector<uint8_t> pixels;
        // Four bytes a pixel in the order r, g, b, a: the default 20 x 20 picture takes 1600
        // bytes.
        for (int i = 0; i < width * height; ++i)
            pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        engine::Image* image = engine::Image::create();
        image->initWithRawData(width, height, pixels.data());
        return image;
    }
    static engine::Texture* solidTexture(const engine::Color4B& color, int width = 20, int height = 20) {
        return engine::Texture::create(solidImage(color, width, height), "solid");
    }
    // The sprite is 20 x 20 before scaling. The returned pointer owns nothing; the parent node, or
    // the scene when none is given, holds the sprite.
    engine::Sprite* addSprite(const engine::Color4B& color, const engine::Vec2& position, int z = 0,
                              engine::Node* parent = nullptr) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture(color));
        sprite->setPosition(position);
        (parent ? parent : _scene)->addChild(sprite, z);
        return sprite;
    }

    // Draws a frame and reads the frame pixel under a world point.
    engine::Color4B pixelAt(const engine::Vec2& world) {
        // Draws only when no frame is held yet. After a change to the scene a test must call
        // drawFrame() itself, or this reads the old picture.
        if (!_frame)
            drawFrame();
        engine::Vec2 pixel = _harness->director()->convertWorldToFramePoint(world);
        return _frame->getPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
    void drawFrame() {
        _harness->step();
        _frame = engine::Renderer::getInstance().readFrame();
    }
    bool logged(const std::string& part) const {
        for (const auto& line : _lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<engine::TestHarness> _harness;
    // Not owned here: the director of _harness runs it, and it must not be used after the harness
    // is reset.
    engine::Scene* _scene = nullptr;
    engine::RefPtr<engine::Image> _frame;
    std::vector<std::string> _lines;
    std::vector<std::string> _savedPaths;
};

// Channels equal within a rounding step or two.
MATCHER_P(NearColor, expected, "") {
    // A difference of 3 still passes: 252 counts as 255, 251 does not. The int parameters let the
    // difference go below zero.
    auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    return near(arg.r, expected.r) && near(arg.g, expected.g) && near(arg.b, expected.b) &&
           near(arg.a, expected.a);
}
