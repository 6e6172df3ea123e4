/*
 * Builds and evaluates an exponential end; halfway gives 1 - 2^-5, about 0.969.
 */
#include "Actions/EaseExponentialOut.h"

#include <cmath>

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    if (!checkInner(action, "EaseExponentialOut"))
        return nullptr;
    return autoreleased(new EaseExponentialOut(action));
}

float EaseExponentialOut::ease(float t) const {
    // The formula alone stops 2^-10 short of 1.
    return t == 1 ? 1.0f : 1 - std::exp2(-10 * t);
}

} // namespace engine
