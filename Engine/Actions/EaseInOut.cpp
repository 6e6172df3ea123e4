/*
 * Joins two mirrored power curves that meet at 0.5; with rate 2, 0.25 becomes 0.125 and 0.75
 * becomes 0.875.
 */
#include "Actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (!checkRate(action, rate, "EaseInOut"))
        return nullptr;
    return autoreleased(new EaseInOut(action, rate));
}

float EaseInOut::ease(float t) const {
    if (t < 0.5f)
        return std::pow(2 * t, _rate) / 2;
    return 1 - std::pow(2 - 2 * t, _rate) / 2;
}

} // namespace engine
