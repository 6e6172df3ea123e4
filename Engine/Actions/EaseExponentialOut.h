#pragma once

#include "Actions/ActionEase.h"

namespace engine {

// Exponential end: 1 at 1, else 1 - 2^(-10t).
class EaseExponentialOut : public ActionEase {
public:
    // Null (with a log line) for a null action.
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float t) const override;

protected:
    using ActionEase::ActionEase;
};

} // namespace engine
