#pragma once

#include "Base/Log.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A running scene stepped with whatever frame time a test chooses, and the log lines written meanwhile.
class RunningSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { _logLines.push_back(line); });
        _scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(_scene);
        step(0);
    }
    void TearDown() override {
        engine::Director::getInstance()->end();
        step(0);
        engine::setLogSink(nullptr);
    }
    static void step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine::Director::getInstance()->mainLoop(dt);
    }

    engine::Scene* _scene = nullptr;
    std::vector<std::string> _logLines;
};
