#pragma once

#include "Actions/Action.h"

#include <vector>

namespace engine {

// An action with a known length in seconds (zero for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }

protected:
    explicit FiniteTimeAction(float duration) : _duration(duration) {}

    // Durations that are negative or not finite become 0, with a log line naming the action.
    static float checkedDuration(float duration, const char* actionName);
    // False (with a log line naming the action and the value) when `value` is not finite.
    static bool checkFinite(float value, const char* actionName, const char* what);
    // False (with a log line naming the action) when the list is empty or holds a null action.
    static bool checkActions(const std::vector<FiniteTimeAction*>& actions, const char* actionName);

    float _duration = 0;
};

} // namespace engine
