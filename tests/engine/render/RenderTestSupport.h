/*
 * Gives the render tests a common start and end, since they share process-wide singletons: search
 * paths, log sink, caches and autorelease pool. SetUp redirects these and TearDown empties or
 * restores them, so a fixture overriding either must call the base version. Tests read log output
 * from _lines and write files under tempDir.
 */
#pragma once

#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/SpriteFrameCache.h"
#include "Render/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// Searches tests/fixtures/render, records log lines, and leaves the caches and the pool empty.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths(
            {std::string(QUILLOP_SOURCE_DIR) + "/tests/fixtures/render"});
        engine::setLogSink([this](const std::string& line) { _lines.push_back(line); });
        engine::TextureCache::getInstance().reloadPlaceholders();
        // The sink is already active while the placeholders reload, so lines from that step are
        // dropped before the test starts.
        _lines.clear();
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        engine::setLogSink(nullptr);
        engine::FileUtils::getInstance().setSearchPaths(_savedPaths);
        if (!_tempDir.empty())
            std::filesystem::remove_all(_tempDir);
    }

    // A fresh folder, removed after the test.
    const std::filesystem::path& tempDir() {
        if (_tempDir.empty()) {
            std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            // Names of parameterized tests contain slashes, which would otherwise create nested
            // folders. The process id keeps test processes running side by side apart.
            std::replace(test.begin(), test.end(), '/', '_');
            _tempDir = std::filesystem::temp_directory_path() /
                       ("quillop_render_" + std::to_string(::getpid()) + "_" + test);
            std::filesystem::create_directories(_tempDir);
        }
        return _tempDir;
    }

    int linesMentioning(const std::string& text) const {
        return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    static void drainPool() { engine::AutoreleasePool::getInstance().clear(); }

    std::vector<std::string> _lines;

private:
    std::vector<std::string> _savedPaths;
    std::filesystem::path _tempDir;
};
