#pragma once

#include "Actions/ActionEase.h"

namespace engine {

// Exponential start: 0 at 0, else 2^(10(t - 1)).
class EaseExponentialIn : public ActionEase {
public:
    // Null (with a log line) for a null action.
    static EaseExponentialIn* create(ActionInterval* action);
    float ease(float t) const override;

protected:
    using ActionEase::ActionEase;
};

} // namespace engine
