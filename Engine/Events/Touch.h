#pragma once

#include "Base/Ref.h"
#include "Base/Types.h"

namespace engine {

// One finger (or the mouse). Points exist in world coordinates (design units, y up) and in view
// coordinates (top-left origin, y down, design units).
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& worldPoint, const Vec2& viewPoint);

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    Vec2 getLocationInView() const { return _locationInView; }
    Vec2 getPreviousLocationInView() const { return _previousLocationInView; }
    Vec2 getStartLocationInView() const { return _startLocationInView; }

    void moveTo(const Vec2& worldPoint, const Vec2& viewPoint);

private:
    Touch(int id, const Vec2& worldPoint, const Vec2& viewPoint);

    int _id;
    Vec2 _location, _previousLocation, _startLocation;
    Vec2 _locationInView, _previousLocationInView, _startLocationInView;
};

enum class TouchEventCode { BEGAN, MOVED, ENDED, CANCELLED };

enum class KeyCode { BACK, ENTER, SPACE, OTHER };

} // namespace engine
