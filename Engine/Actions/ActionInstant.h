#pragma once

#include "Actions/FiniteTimeAction.h"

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

} // namespace engine
