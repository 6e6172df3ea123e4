/*
 * Builds relative jumps; a bad offset or height or a negative jump count gives null.
 */
#include "Actions/JumpBy.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& offset, float height, int jumps) {
    if (!checkJump(offset, height, jumps, "JumpBy"))
        return nullptr;
    return autoreleased(new JumpBy(checkedDuration(duration, "JumpBy"), offset, height, jumps));
}

} // namespace engine
