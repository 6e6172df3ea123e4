#pragma once

#include "Actions/EaseRateAction.h"

namespace engine {

// Starts slowly: t^rate.
class EaseIn : public EaseRateAction {
public:
    // Null (with a log line) for a null action or a rate that is not a finite positive number.
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    using EaseRateAction::EaseRateAction;
};

} // namespace engine
