/*
 * Builds and evaluates an exponential start; halfway gives 2^-5, about 0.031.
 */
#include "Actions/EaseExponentialIn.h"

#include <cmath>

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    if (!checkInner(action, "EaseExponentialIn"))
        return nullptr;
    return autoreleased(new EaseExponentialIn(action));
}

float EaseExponentialIn::ease(float t) const {
    // The formula alone gives 2^-10 at 0.
    return t == 0 ? 0.0f : std::exp2(10 * (t - 1));
}

} // namespace engine
