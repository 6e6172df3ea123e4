/*
 * Gives the widget tests a fixture that runs a live scene. SetUp() points file lookup at the
 * fixture pictures, captures log lines and starts the scene; TearDown() stops the director,
 * empties the caches and restores the search paths. Input goes through touch(), which queues one
 * event and runs one frame, so its effect can be checked as soon as the call returns. The
 * director, the caches, the pool and the log sink outlive a single test, so whatever a test
 * changes there has to be put back.
 */
#pragma once

#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/SpriteFrameCache.h"
#include "Render/TextureCache.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "UI/Widget.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A running scene fed with touches through the director, pictures from tests/fixtures/ui, log lines
// recorded; caches and pool emptied afterwards.
class UiTest : public ::testing::Test {
protected:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    void SetUp() override {
        _savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths(
            {std::string(QUILLOP_SOURCE_DIR) + "/tests/fixtures/ui"});
        engine::setLogSink([this](const std::string& line) { _lines.push_back(line); });
        engine::TextureCache::getInstance().reloadPlaceholders();
        _scene = engine::Scene::create();
        director()->runWithScene(_scene);
        director()->mainLoop(kFrame);
    }
    void TearDown() override {
        director()->end();
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        engine::setLogSink(nullptr);
        engine::FileUtils::getInstance().setSearchPaths(_savedPaths);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // One touch event, dispatched by the next frame.
    void touch(engine::TouchEventCode code, engine::Vec2 point, int id = 1) {
        director()->queueTouch(code, id, point);
        director()->mainLoop(kFrame);
    }
    void tap(engine::Vec2 point) {
        // Both events use the default id 1, so the second one ends the touch that the first one
        // began. They arrive in two separate frames.
        touch(engine::TouchEventCode::BEGAN, point);
        touch(engine::TouchEventCode::ENDED, point);
    }

    // A touch-enabled widget of the given size, lower-left corner at `origin`, recording its events.
    template <typename W = engine::ui::Widget>
    W* addRecordedWidget(engine::Node* parent, engine::Vec2 origin, engine::Size size,
                         std::vector<TouchEventType>& events) {
        W* widget = W::create();
        // A zero anchor makes the position below mean the lower-left corner.
        widget->setAnchorPoint(engine::Vec2());
        widget->setContentSize(size);
        widget->setPosition(origin);
        widget->setTouchEnabled(true);
        // The listener keeps a reference to `events`, so the vector must live as long as the
        // widget can hear touches. A test that adds its own touch listener later replaces this one
        // and has to record the events itself.
        widget->addTouchEventListener(
            [&events](engine::Ref*, TouchEventType type) { events.push_back(type); });
        parent->addChild(widget);
        return widget;
    }

    static constexpr float kFrame = 1.0f / 60;
    engine::Scene* _scene = nullptr;
    std::vector<std::string> _lines;

private:
    std::vector<std::string> _savedPaths;
};
