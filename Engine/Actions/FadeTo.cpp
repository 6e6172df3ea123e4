/*
 * Reads a node's opacity as a float and writes tweened values back as whole bytes.
 */
#include "Actions/FadeTo.h"

#include "Scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(checkedDuration(duration, "FadeTo"), opacity));
}

float FadeTo::read(const Node& target) const {
    return target.getOpacity();
}

void FadeTo::write(Node& target, const float& value) {
    // Clamping precedes the cast, as converting an out-of-range float is undefined.
    target.setOpacity(static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f)));
}

} // namespace engine
