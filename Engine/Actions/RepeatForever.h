#pragma once

#include "Actions/RepeatingAction.h"

namespace engine {

// Plays an action again and again until stopped; time left over at the end of a cycle carries into
// the next one. An inner action of zero length plays once per frame.
class RepeatForever : public RepeatingAction {
public:
    // Null (with a log line) for a null action.
    static RepeatForever* create(FiniteTimeAction* action);
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    explicit RepeatForever(FiniteTimeAction* inner) : RepeatingAction(inner, 0) {}
};

} // namespace engine
