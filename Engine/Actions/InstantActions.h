#pragma once

#include "Actions/Action.h"
#include "Base/Types.h"

#include <functional>

// Zero-length actions: calls, visibility, placement and removal.

namespace engine {

// A zero-length action: its update runs once, on the first step, and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool _done = false;
};

// Calls a function without arguments; an empty function does nothing.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float progress) override;

protected:
    explicit CallFunc(std::function<void()> function) : _function(std::move(function)) {}

private:
    std::function<void()> _function;
};

// Calls a function with the node the action runs on; an empty function does nothing.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float progress) override;

protected:
    explicit CallFuncN(std::function<void(Node*)> function) : _function(std::move(function)) {}

private:
    std::function<void(Node*)> _function;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float progress) override;

protected:
    Hide() = default;
};

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float progress) override;

protected:
    Show() = default;
};

// Puts the node at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float progress) override;

protected:
    explicit Place(const Vec2& position) : _position(position) {}

private:
    Vec2 _position;
};

// Removes the node from its parent with clean-up, which stops this action and the rest of any
// sequence it is part of.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float progress) override;

protected:
    RemoveSelf() = default;
};

} // namespace engine
