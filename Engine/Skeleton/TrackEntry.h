#pragma once

#include "Base/Ref.h"

#include <functional>
#include <string>

namespace engine {

class SkeletonNode;
struct SkeletonAnimation;

// One animation set or queued on a skeleton's track. The skeleton holds it from the call that made
// it until its end notification, so a pointer kept by the caller stays valid until then.
class TrackEntry : public Ref {
public:
    using Listener = std::function<void(TrackEntry* entry)>;

    const std::string& getAnimationName() const { return _animationName; }
    bool getLoop() const { return _loop; }
    // Zero for an animation the skeleton does not have: such an entry completes at its first update.
    float getDuration() const { return _duration; }
    // Time into the current play-through.
    float getTrackTime() const { return _time; }
    // Runs at the end of every play-through (once for an entry that does not loop).
    void setCompleteListener(Listener listener) { _completeListener = std::move(listener); }

private:
    friend class SkeletonNode;
    TrackEntry(std::string animationName, const SkeletonAnimation* animation, float duration, bool loop,
               float delay);
    static TrackEntry* create(std::string animationName, const SkeletonAnimation* animation, float duration,
                              bool loop, float delay);

    std::string _animationName;
    // The skeleton's own animation record; null when the name was not found.
    const SkeletonAnimation* _animation;
    float _duration;
    bool _loop;
    float _delay;
    float _time = 0;
    // Seconds still to wait, once the entry before it has completed.
    float _wait;
    bool _started = false;
    // Played through and waiting for the next entry (or held on its last pose).
    bool _holding = false;
    Listener _completeListener;
};

} // namespace engine
