/*
 * Base fixture for layout tests. Each test gets its own harness running a new scene, and what the
 * test changes in process-wide state, such as the search paths, the textures and the autorelease
 * pool, is restored or emptied afterwards. Trees loaded through the fixture join the running
 * scene, so stepping the harness advances them.
 */
#pragma once

#include "Base/AutoreleasePool.h"
#include "Platform/FileUtils.h"
#include "Render/TextureCache.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"
#include "UI/LayoutLoader.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// A running scene stepped by the harness, files from tests/fixtures/layout, log lines captured.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths(
            {std::string(QUILLOP_SOURCE_DIR) + "/tests/fixtures/layout"});
        _harness.emplace();
        _log.emplace();
        engine::TextureCache::getInstance().reloadPlaceholders();
        _scene = engine::Scene::create();
        _harness->director()->runWithScene(_scene);
        _harness->step();
        // Lines logged while setting up are dropped, so a test can check the log for its own
        // messages alone.
        _log->clear();
    }
    void TearDown() override {
        // The harness goes first, so the running scene ends before the textures and pooled objects
        // it may use are released.
        _harness.reset();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        _log.reset();
        engine::FileUtils::getInstance().setSearchPaths(_savedPaths);
    }

    // Loaded and added to the scene.
    engine::Node* load(const std::string& fileName) {
        engine::Node* root = engine::ui::LayoutLoader::createNode(fileName);
        if (root)
            _scene->addChild(root);
        return root;
    }

    std::optional<engine::TestHarness> _harness;
    std::optional<engine::LogCapture> _log;
    engine::Scene* _scene = nullptr;

private:
    std::vector<std::string> _savedPaths;
};
