#pragma once

#include "Base/Ref.h"

#include <vector>

// The bases of every action: the action a node runs, the action of known length, and the action
// spread over its duration.

namespace engine {

class Node;

// Base of every action. An action runs on one target node through the ActionManager: it captures
// its start values in startWithTarget (called at once by runAction, or when a sequence reaches it),
// then receives step(dt) once per frame until isDone(). stop() clears the target, so a stopped
// action can be told apart from a running one, and may be run again.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // Progress in [0, 1] (easings may overshoot); interval actions map it onto their property.
    virtual void update(float progress);
    virtual bool isDone() const { return true; }
    bool isRunning() const { return _target != nullptr; }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    // Hands a freshly constructed action to the autorelease pool (the tail of every create()).
    template <typename T> static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

// An action with a known length in seconds (zero for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }

protected:
    explicit FiniteTimeAction(float duration) : _duration(duration) {}

    // Durations that are negative or not finite become 0, with a log line naming the action.
    static float checkedDuration(float duration, const char* actionName);
    // False (with a log line naming the action and the value) when `value` is not finite.
    static bool checkFinite(float value, const char* actionName, const char* what);
    // False (with a log line naming the action) when the list is empty or holds a null action.
    static bool checkActions(const std::vector<FiniteTimeAction*>& actions, const char* actionName);

    float _duration = 0;
};

// An action spread over its duration. The first step after a start applies progress 0 (elapsed 0),
// later steps add their dt; a zero-length action applies progress 1 on its first step and is done.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

    float _elapsed = 0;
    bool _firstTick = true;
};

} // namespace engine
