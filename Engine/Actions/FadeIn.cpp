/*
 * Builds a fade to 255; an invalid duration becomes 0.
 */
#include "Actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(checkedDuration(duration, "FadeIn"), 255));
}

} // namespace engine
