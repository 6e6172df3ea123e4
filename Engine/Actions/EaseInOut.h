#pragma once

#include "Actions/EaseRateAction.h"

namespace engine {

// Starts and ends slowly: (2t)^rate / 2, then 1 - (2 - 2t)^rate / 2.
class EaseInOut : public EaseRateAction {
public:
    // Null (with a log line) for a null action or a rate that is not a finite positive number.
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    using EaseRateAction::EaseRateAction;
};

} // namespace engine
