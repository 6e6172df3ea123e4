/*
 * Builds and evaluates the elastic end curve, whose swings die away around 1.
 */
#include "Actions/EaseElasticOut.h"

#include <cmath>

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    if (!checkPeriod(action, period, "EaseElasticOut"))
        return nullptr;
    return autoreleased(new EaseElasticOut(action, period));
}

float EaseElasticOut::ease(float t) const {
    // Without this, t = 1 would generally miss 1 by up to 2^-10.
    if (t == 0 || t == 1)
        return t;
    return std::exp2(-10 * t) * swing(t - _period / 4) + 1;
}

} // namespace engine
