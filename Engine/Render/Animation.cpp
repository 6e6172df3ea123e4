/*
 * Checks frames and timing before it builds an autoreleased animation, so the getters of a created
 * one give at least one frame, a positive delay and at least one loop.
 */
#include "Render/Animation.h"

#include "Base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned int loops) {
    if (frames.empty() || std::ranges::find(frames, nullptr) != frames.end()) {
        log("Animation: needs frames, and no null frame among them");
        return nullptr;
    }
    // The finite test is needed for NaN, which would pass the comparison with zero.
    if (!std::isfinite(delayPerUnit) || delayPerUnit <= 0.0f || loops == 0) {
        log("Animation: a delay of %g s for %u loops cannot be played", delayPerUnit, loops);
        return nullptr;
    }
    auto* animation = new Animation(frames, delayPerUnit, loops);
    animation->autorelease();
    return animation;
}

// Each raw pointer becomes a RefPtr, so the frames outlive the caller's vector.
Animation::Animation(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned int loops)
    : _frames(frames.begin(), frames.end()), _delayPerUnit(delayPerUnit), _loops(loops) {}

} // namespace engine
