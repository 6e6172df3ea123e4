#pragma once

#include "Actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Common part of Repeat and RepeatForever: one inner action replayed cycle after cycle, restarted
// (start values captured again) at the start of each cycle.
class RepeatingAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    RepeatingAction(FiniteTimeAction* inner, float duration) : ActionInterval(duration), _inner(inner) {}
    static bool checkInner(FiniteTimeAction* inner, const char* actionName);

    // Ends the running cycle and starts the next one when `restart`; false when the cycle's last
    // step stopped this action.
    bool finishCycle(bool restart);

    RefPtr<FiniteTimeAction> _inner;
    std::uint64_t _completed = 0;
};

} // namespace engine
