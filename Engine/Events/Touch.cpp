/*
 * Holds the start, previous and current position of a touch in both coordinate systems. All three
 * begin equal; moveTo then shifts current to previous, so the difference between them covers the
 * latest move only.
 */
#include "Events/Touch.h"

namespace engine {

Touch::Touch(int id, const Vec2& worldPoint, const Vec2& viewPoint)
    : _id(id), _location(worldPoint), _previousLocation(worldPoint), _startLocation(worldPoint),
      _locationInView(viewPoint), _previousLocationInView(viewPoint), _startLocationInView(viewPoint) {}

Touch* Touch::create(int id, const Vec2& worldPoint, const Vec2& viewPoint) {
    auto* touch = new Touch(id, worldPoint, viewPoint);
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& worldPoint, const Vec2& viewPoint) {
    _previousLocation = _location;
    _previousLocationInView = _locationInView;
    _location = worldPoint;
    _locationInView = viewPoint;
}

} // namespace engine
