/*
 * Builds actions that multiply the start scale; the uniform form uses its factor for both axes,
 * and non-finite factors give null.
 */
#include "Actions/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    if (!checkScale(factorX, factorY, "ScaleBy"))
        return nullptr;
    return autoreleased(new ScaleBy(checkedDuration(duration, "ScaleBy"), Vec2(factorX, factorY)));
}

} // namespace engine
