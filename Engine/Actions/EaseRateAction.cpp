/*
 * Accepts a rate only with a non-null action, logging the first failure.
 */
#include "Actions/EaseRateAction.h"

namespace engine {

bool EaseRateAction::checkRate(ActionInterval* inner, float rate, const char* actionName) {
    return checkInner(inner, actionName) && checkPositive(rate, actionName, "rate");
}

} // namespace engine
