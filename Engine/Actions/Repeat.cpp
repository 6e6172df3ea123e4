/*
 * Turns overall progress into cycles of the inner action, closing each passed cycle before the
 * next one is updated.
 */
#include "Actions/Repeat.h"

#include "Base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!checkInner(action, "Repeat"))
        return nullptr;
    if (times == 0) {
        log("Repeat: zero times refused");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* inner, unsigned int times)
    : RepeatingAction(inner, checkedDuration(inner->getDuration() * static_cast<float>(times), "Repeat")),
      _times(times) {}

void Repeat::update(float progress) {
    bool finishing = progress >= 1;
    float length = _inner->getDuration();
    float time = progress * _duration;
    // One large step can pass several cycles: with length 2 and 3 times, progress 0.75 is time
    // 4.5, so two cycles finish and the third gets (4.5 - 4) / 2 = 0.25.
    while (_completed < _times) {
        float cycleStart = length * static_cast<float>(_completed);
        if (!finishing && length > 0 && time < cycleStart + length) {
            _inner->update((time - cycleStart) / length);
            return;
        }
        if (!finishCycle(_completed + 1 < _times))
            return;
    }
}

} // namespace engine
