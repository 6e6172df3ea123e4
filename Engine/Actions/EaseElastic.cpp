/*
 * Checks the period and computes the sine wave for elastic curves.
 */
#include "Actions/EaseElastic.h"

#include <cmath>
#include <numbers>

namespace engine {

bool EaseElastic::checkPeriod(ActionInterval* inner, float period, const char* actionName) {
    // A null action stops the check, so only one problem is logged.
    return checkInner(inner, actionName) && checkPositive(period, actionName, "period");
}

float EaseElastic::swing(float x) const {
    return std::sin(x * 2 * std::numbers::pi_v<float> / _period);
}

} // namespace engine
