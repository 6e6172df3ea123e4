/*
 * Gives actions their target bookkeeping, the argument checks that log and refuse bad input, and
 * the clock that turns frame times into progress. A start resets the clock, step moves it and
 * passes the progress on to update, and isDone compares it with the duration.
 */
#include "Actions/Action.h"

#include "Base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

void Action::stop() {
    // _originalTarget stays set, since ActionManager::removeAction finds an action's element
    // through it.
    _target = nullptr;
}

void Action::update(float) {}

float FiniteTimeAction::checkedDuration(float duration, const char* actionName) {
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
        log("%s: action %zu is null, refused", actionName, i);
        return false;
    }
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
    } else {
        _elapsed += dt;
    }
    // The test keeps a zero duration out of the division. With duration 0.5 and steps of 0.2 the
    // progress runs 0, 0.4, 0.8, then 1, capped from 1.2.
    update(_duration > 0 ? std::min(1.0f, _elapsed / _duration) : 1.0f);
}

bool ActionInterval::isDone() const {
    return !_firstTick && _elapsed >= _duration;
}

} // namespace engine
