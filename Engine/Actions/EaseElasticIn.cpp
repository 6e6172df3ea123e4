/*
 * Builds and evaluates the elastic start curve, whose swings grow towards the end.
 */
#include "Actions/EaseElasticIn.h"

#include <cmath>

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    if (!checkPeriod(action, period, "EaseElasticIn"))
        return nullptr;
    return autoreleased(new EaseElasticIn(action, period));
}

float EaseElasticIn::ease(float t) const {
    // Without this, t = 0 would generally give a small non-zero value.
    if (t == 0 || t == 1)
        return t;
    return -std::exp2(10 * (t - 1)) * swing(t - 1 - _period / 4);
}

} // namespace engine
