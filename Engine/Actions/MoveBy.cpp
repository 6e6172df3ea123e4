/*
 * Builds relative moves; an offset that fails the finite check gives null instead.
 */
#include "Actions/MoveBy.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& offset) {
    if (!checkVector(offset, "MoveBy"))
        return nullptr;
    return autoreleased(new MoveBy(checkedDuration(duration, "MoveBy"), offset));
}

} // namespace engine
