/*
 * Drives the inner action from step, without using progress or a total duration.
 */
#include "Actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!checkInner(action, "RepeatForever"))
        return nullptr;
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::step(float dt) {
    // _elapsed counts the time into the current cycle.
    if (_firstTick) {
        _firstTick = false;
    } else {
        _elapsed += dt;
    }
    float length = _inner->getDuration();
    // A zero length would make the loop below endless.
    if (length <= 0) {
        finishCycle(true);
        return;
    }
    // With length 2 and 4.5 elapsed, two cycles finish and 0.5 stays for the next.
    while (_elapsed >= length) {
        if (!finishCycle(true))
            return;
        _elapsed -= length;
    }
    _inner->update(_elapsed / length);
}

} // namespace engine
