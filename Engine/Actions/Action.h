#pragma once

#include "Base/Ref.h"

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

} // namespace engine
