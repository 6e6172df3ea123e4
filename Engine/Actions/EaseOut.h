#pragma once

#include "Actions/EaseRateAction.h"

namespace engine {

// Ends slowly: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    // Null (with a log line) for a null action or a rate that is not a finite positive number.
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    using EaseRateAction::EaseRateAction;
};

} // namespace engine
