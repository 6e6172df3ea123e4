#pragma once

#include "Actions/ActionEase.h"

namespace engine {

// An easing that overshoots and swings back, with a period (0.3 by default).
class EaseElastic : public ActionEase {
public:
    static constexpr float DEFAULT_PERIOD = 0.3f;
    float getPeriod() const { return _period; }

protected:
    EaseElastic(ActionInterval* inner, float period) : ActionEase(inner), _period(period) {}
    static bool checkPeriod(ActionInterval* inner, float period, const char* actionName);
    // sin(x * 2 pi / period), the swing both curves share.
    float swing(float x) const;

    float _period;
};

} // namespace engine
