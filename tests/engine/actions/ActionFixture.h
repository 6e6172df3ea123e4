#pragma once

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Scene/Director.h"
#include "Scene/Node.h"
#include "Scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A running scene with one node on it, stepped in frames of 1/60 s; log lines are captured.
class ActionFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { _logs.push_back(line); });
        _scene = engine::Scene::create();
        _director->runWithScene(_scene);
        _node = engine::Node::create();
        _node->setName("actor");
        _scene->addChild(_node);
    }

    void TearDown() override {
        _director->end();
        engine::setLogSink({});
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            _director->mainLoop(FRAME);
    }

    // Frames that surely cover `seconds` of game time: one more for the first step (it applies
    // progress 0) and one more against rounding in the summed frame times.
    static int framesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f) + 2; }

    bool logged(const std::string& part) const {
        for (const std::string& line : _logs) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    engine::Director* _director = engine::Director::getInstance();
    engine::Scene* _scene = nullptr;
    engine::Node* _node = nullptr;
    std::vector<std::string> _logs;
};

// A node that reports its destruction, for tests where a callback destroys its own node.
class TrackedNode : public engine::Node {
public:
    static TrackedNode* create(bool* destroyed) {
        auto* node = new TrackedNode(destroyed);
        node->autorelease();
        return node;
    }
    ~TrackedNode() override { *_destroyed = true; }

private:
    explicit TrackedNode(bool* destroyed) : _destroyed(destroyed) {}
    bool* _destroyed;
};
