#pragma once

#include "Actions/JumpTo.h"

namespace engine {

// Jumps by an offset from where the node is when the action starts.
class JumpBy : public JumpTo {
public:
    static JumpBy* create(float duration, const Vec2& offset, float height, int jumps);

protected:
    using JumpTo::JumpTo;
    Vec2 endFrom(const Vec2& start) const override { return start + _amount; }
};

} // namespace engine
