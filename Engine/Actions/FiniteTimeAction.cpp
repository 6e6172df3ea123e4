/*
 * Shared argument checks for timed actions: a bad duration is replaced by 0, while other bad
 * values and lists are reported as false for the caller to act on.
 */
#include "Actions/FiniteTimeAction.h"

#include "Base/Log.h"

#include <cmath>

namespace engine {

float FiniteTimeAction::checkedDuration(float duration, const char* actionName) {
    // NaN and infinity fail the first test, -2 the second; 0 is accepted.
    if (std::isfinite(duration) && duration >= 0)
        return duration;
    log("%s: invalid duration %g, using 0", actionName, duration);
    return 0;
}

bool FiniteTimeAction::checkFinite(float value, const char* actionName, const char* what) {
    if (std::isfinite(value))
        return true;
    log("%s: non-finite %s refused", actionName, what);
    return false;
}

bool FiniteTimeAction::checkActions(const std::vector<FiniteTimeAction*>& actions, const char* actionName) {
    if (actions.empty()) {
        log("%s: no actions, refused", actionName);
        return false;
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i])
            continue;
        // Only the first null is logged, with its index counted from 0.
        log("%s: action %zu is null, refused", actionName, i);
        return false;
    }
    return true;
}

} // namespace engine
