#pragma once

#include "Actions/ActionEase.h"

namespace engine {

// An easing shaped by a rate (the power of the curve).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return _rate; }

protected:
    EaseRateAction(ActionInterval* inner, float rate) : ActionEase(inner), _rate(rate) {}
    static bool checkRate(ActionInterval* inner, float rate, const char* actionName);

    float _rate;
};

} // namespace engine
