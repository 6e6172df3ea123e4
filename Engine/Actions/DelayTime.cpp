/*
 * Builds a pause; a negative or non-finite duration becomes 0.
 */
#include "Actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(checkedDuration(duration, "DelayTime")));
}

} // namespace engine
