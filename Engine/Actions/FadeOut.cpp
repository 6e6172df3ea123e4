/*
 * Builds a fade to 0; an invalid duration becomes 0.
 */
#include "Actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(checkedDuration(duration, "FadeOut"), 0));
}

} // namespace engine
