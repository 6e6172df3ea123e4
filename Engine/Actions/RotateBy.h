#pragma once

#include "Actions/RotateTo.h"

namespace engine {

// Turns the node by an angle in degrees from its rotation at the start.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);

protected:
    using RotateTo::RotateTo;
    float endFrom(const float& start) const override { return start + _amount; }
};

} // namespace engine
