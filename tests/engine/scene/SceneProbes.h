#pragma once

#include "Actions/Action.h"
#include "Scene/Node.h"
#include "Scene/Scene.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace probes {

// Counts its stage entries and exits and reports its destruction.
class ProbeNode : public engine::Node {
public:
    ENGINE_CREATE_FUNC(ProbeNode)
    ~ProbeNode() override {
        if (destroyed)
            *destroyed = true;
    }
    void onEnter() override {
        engine::Node::onEnter();
        ++enters;
        if (afterEnter)
            afterEnter(this);
    }
    void onExit() override {
        engine::Node::onExit();
        ++exits;
    }

    int enters = 0;
    int exits = 0;
    bool* destroyed = nullptr;
    std::function<void(ProbeNode*)> afterEnter;

protected:
    ProbeNode() = default;
};

// A scene that counts its entries and exits.
class ProbeScene : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(ProbeScene)
    void onEnter() override {
        engine::Scene::onEnter();
        ++enters;
    }
    void onExit() override {
        engine::Scene::onExit();
        ++exits;
    }

    int enters = 0;
    int exits = 0;

protected:
    ProbeScene() = default;
};

// Runs one step function per frame, in order, like a sequence of instant steps.
class StepsAction : public engine::Action {
public:
    using Step = std::function<void(engine::Node* target)>;
    static StepsAction* create(std::vector<Step> steps) {
        auto* action = new StepsAction(std::move(steps));
        action->autorelease();
        return action;
    }
    void step(float) override {
        if (_next < _steps.size())
            _steps[_next++](getTarget());
    }
    bool isDone() const override { return _next >= _steps.size(); }

private:
    explicit StepsAction(std::vector<Step> steps) : _steps(std::move(steps)) {}
    std::vector<Step> _steps;
    std::size_t _next = 0;
};

} // namespace probes
