/*
 * Builds and evaluates a power curve; with rate 2, progress 0.5 becomes 0.25.
 */
#include "Actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!checkRate(action, rate, "EaseIn"))
        return nullptr;
    return autoreleased(new EaseIn(action, rate));
}

float EaseIn::ease(float t) const {
    return std::pow(t, _rate);
}

} // namespace engine
