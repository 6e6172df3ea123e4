/*
 * Builds autoreleased entries for an animation track.
 */
#include "Skeleton/TrackEntry.h"

#include <algorithm>

namespace engine {

// A negative delay becomes zero. _wait is initialised from the clamped _delay, so _delay has to
// stay declared before _wait in the class.
TrackEntry::TrackEntry(std::string animationName, const SkeletonAnimation* animation, float duration,
                       bool loop, float delay)
    : _animationName(std::move(animationName)), _animation(animation), _duration(duration), _loop(loop),
      _delay(std::max(0.0f, delay)), _wait(_delay) {}

TrackEntry* TrackEntry::create(std::string animationName, const SkeletonAnimation* animation, float duration,
                               bool loop, float delay) {
    auto* entry = new TrackEntry(std::move(animationName), animation, duration, loop, delay);
    entry->autorelease();
    return entry;
}

} // namespace engine
