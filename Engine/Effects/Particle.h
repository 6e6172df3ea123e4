#pragma once

#include "Base/Types.h"

namespace engine {

// One live particle. The first four fields are what a renderer draws; the rest drive the motion.
struct Particle {
    // In the system's own node space, refreshed every update.
    Vec2 position;
    // Side of the square, in points.
    float size = 0;
    Color4F color;
    // Degrees, clockwise.
    float rotation = 0;

    // Where it was emitted (world space for free particles, the parent's space for relative ones)
    // and how far it has moved since.
    Vec2 origin;
    Vec2 offset;
    Vec2 velocity;
    float deltaSize = 0;
    Color4F deltaColor{0, 0, 0, 0};
    float deltaRotation = 0;
    float timeToLive = 0;
};

} // namespace engine
