/*
 * Builds and evaluates an inverse power curve; with rate 2, progress 0.25 becomes 0.5.
 */
#include "Actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!checkRate(action, rate, "EaseOut"))
        return nullptr;
    return autoreleased(new EaseOut(action, rate));
}

float EaseOut::ease(float t) const {
    return std::pow(t, 1.0f / _rate);
}

} // namespace engine
