/*
 * Builds relative turns; an angle that fails the finite check gives null instead.
 */
#include "Actions/RotateBy.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    if (!checkFinite(degrees, "RotateBy", "angle"))
        return nullptr;
    return autoreleased(new RotateBy(checkedDuration(duration, "RotateBy"), degrees));
}

} // namespace engine
