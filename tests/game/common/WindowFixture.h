#pragma once

#include "App/GlobalValues.h"
#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Scene/Director.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Sets the window (frame and design size) and the densities for a test, records log lines, and puts
// back the 960 x 640 window, zero globals and an empty autorelease pool afterwards.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        setWindow(960, 640);
        GAME_DESTINY_X = GAME_DESTINY_Y = GAME_SCALE_X = GAME_SCALE_Y = 0.0f;
        engine::AutoreleasePool::getInstance().clear();
        engine::setLogSink(nullptr);
    }

    static void setWindow(float width, float height) {
        engine::Director::getInstance()->setFrameSize({width, height});
        engine::Director::getInstance()->setDesignResolutionSize({width, height});
    }

    std::vector<std::string> lines;
};
