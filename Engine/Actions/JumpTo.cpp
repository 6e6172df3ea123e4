/*
 * Moves a node in a straight line to its end value and adds a parabola for each hop.
 */
#include "Actions/JumpTo.h"

#include "Base/Log.h"
#include "Scene/Node.h"

#include <cmath>

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    if (!checkJump(position, height, jumps, "JumpTo"))
        return nullptr;
    return autoreleased(new JumpTo(checkedDuration(duration, "JumpTo"), position, height, jumps));
}

bool JumpTo::checkJump(const Vec2& amount, float height, int jumps, const char* actionName) {
    if (!checkVector(amount, actionName) || !checkFinite(height, actionName, "height"))
        return false;
    if (jumps >= 0)
        return true;
    log("%s: negative jump count %d refused", actionName, jumps);
    return false;
}

void JumpTo::update(float progress) {
    if (!_target)
        return;
    // The fraction is the place within one hop: with 2 jumps, progress 0.25 gives 0.5, and 4 * 0.5
    // * 0.5 = 1, the full height. Zero jumps give a straight move.
    float hop = std::fmod(progress * static_cast<float>(_jumps), 1.0f);
    _target->setPosition(valueAt(progress) + Vec2(0, _height * 4 * hop * (1 - hop)));
}

} // namespace engine
