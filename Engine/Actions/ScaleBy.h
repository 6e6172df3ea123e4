#pragma once

#include "Actions/ScaleTo.h"

namespace engine {

// Multiplies the node's scale at the start by a uniform or an x/y factor.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

protected:
    using ScaleTo::ScaleTo;
    Vec2 endFrom(const Vec2& start) const override { return {start.x * _amount.x, start.y * _amount.y}; }
};

} // namespace engine
