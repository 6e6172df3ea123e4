#pragma once

#include "Actions/MoveTo.h"

namespace engine {

// Moves the node to a position along `jumps` parabolic hops of the given height.
class JumpTo : public MoveTo {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void update(float progress) override;

protected:
    JumpTo(float duration, const Vec2& amount, float height, int jumps)
        : MoveTo(duration, amount), _height(height), _jumps(jumps) {}
    static bool checkJump(const Vec2& amount, float height, int jumps, const char* actionName);

private:
    float _height;
    int _jumps;
};

} // namespace engine
