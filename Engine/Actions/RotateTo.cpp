/*
 * Connects the node's rotation to the tween: read gives the start angle, and write passes on each
 * interpolated angle without wrapping it.
 */
#include "Actions/RotateTo.h"

#include "Scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    if (!checkFinite(degrees, "RotateTo", "angle"))
        return nullptr;
    return autoreleased(new RotateTo(checkedDuration(duration, "RotateTo"), degrees));
}

float RotateTo::read(const Node& target) const {
    return target.getRotation();
}

void RotateTo::write(Node& target, const float& value) {
    target.setRotation(value);
}

} // namespace engine
