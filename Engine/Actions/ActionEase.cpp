/*
 * Wraps an interval action: the wrapper keeps the time, and the inner action is started, stopped
 * and updated through it but never stepped, so only the eased progress reaches it.
 */
#include "Actions/ActionEase.h"

#include "Base/Log.h"

#include <cmath>

namespace engine {

bool ActionEase::checkInner(ActionInterval* inner, const char* actionName) {
    if (inner)
        return true;
    log("%s: null action refused", actionName);
    return false;
}

bool ActionEase::checkPositive(float value, const char* actionName, const char* what) {
    if (std::isfinite(value) && value > 0)
        return true;
    log("%s: invalid %s %g refused", actionName, what, value);
    return false;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action may already have been stopped on its own, and must not be stopped twice.
    if (_inner->isRunning())
        _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    _inner->update(ease(progress));
}

} // namespace engine
