/*
 * Connects the node's position to the tween: read supplies the start value when the action starts,
 * and write sets each interpolated one.
 */
#include "Actions/MoveTo.h"

#include "Base/Log.h"
#include "Scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    if (!checkVector(position, "MoveTo"))
        return nullptr;
    return autoreleased(new MoveTo(checkedDuration(duration, "MoveTo"), position));
}

// Stops at the first bad coordinate, so y is not checked after x fails.
bool MoveTo::checkVector(const Vec2& value, const char* actionName) {
    return checkFinite(value.x, actionName, "x") && checkFinite(value.y, actionName, "y");
}

Vec2 MoveTo::read(const Node& target) const {
    return target.getPosition();
}

void MoveTo::write(Node& target, const Vec2& value) {
    target.setPosition(value);
}

} // namespace engine
