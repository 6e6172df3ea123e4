#pragma once

#include "Actions/MoveTo.h"

namespace engine {

// Moves the node by an offset from where it is when the action starts.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Vec2& offset);

protected:
    using MoveTo::MoveTo;
    Vec2 endFrom(const Vec2& start) const override { return start + _amount; }
};

} // namespace engine
