/*
 * Replays one inner action for its subclasses, which decide when a cycle ends.
 */
#include "Actions/RepeatingAction.h"

#include "Base/Log.h"

namespace engine {

bool RepeatingAction::checkInner(FiniteTimeAction* inner, const char* actionName) {
    if (inner)
        return true;
    log("%s: null action refused", actionName);
    return false;
}

void RepeatingAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _inner->startWithTarget(target);
}

void RepeatingAction::stop() {
    if (_inner->isRunning())
        _inner->stop();
    ActionInterval::stop();
}

bool RepeatingAction::finishCycle(bool restart) {
    _inner->update(1.0f);
    // The last update may have stopped this action, for example through a callback; restarting the
    // inner action would then revive something already cancelled.
    if (!isRunning())
        return false;
    _inner->stop();
    ++_completed;
    if (restart)
        _inner->startWithTarget(_target);
    return true;
}

} // namespace engine
