/*
 * Turns frame times into progress over a fixed duration, restarting from zero at each start.
 */
#include "Actions/ActionInterval.h"

#include <algorithm>

namespace engine {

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
    update(_duration > 0 ? std::min(1.0f, _elapsed / _duration) : 1.0f);
}

bool ActionInterval::isDone() const {
    // Without the _firstTick test a zero-length action would count as done before its only update.
    return !_firstTick && _elapsed >= _duration;
}

} // namespace engine
