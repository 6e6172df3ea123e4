#pragma once

#include "Actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. The first step after a start applies progress 0 (elapsed 0),
// later steps add their dt; a zero-length action applies progress 1 on its first step and is done.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return _elapsed; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

    float _elapsed = 0;
    bool _firstTick = true;
};

} // namespace engine
