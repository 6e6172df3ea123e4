/*
 * Sets the target's position in one update; create gives null when either coordinate fails the
 * finite check.
 */
#include "Actions/Place.h"

#include "Scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    if (!checkFinite(position.x, "Place", "x") || !checkFinite(position.y, "Place", "y"))
        return nullptr;
    return autoreleased(new Place(position));
}

void Place::update(float) {
    if (_target)
        _target->setPosition(_position);
}

} // namespace engine
