/*
 * Turns elapsed time into a progress from 0 to 1. The scene to draw and the veil's opacity both
 * derive from it, so the scenes swap exactly when the veil is full.
 */
#include "Scene/TransitionFade.h"

#include "Scene/Scene.h"

#include <algorithm>

namespace engine {

TransitionFade::TransitionFade(Scene* outgoing, Scene* incoming, float duration, const Color3B& color)
    : _outgoing(outgoing), _incoming(incoming), _duration(std::max(duration, 0.0f)), _color(color) {}

TransitionFade::~TransitionFade() = default;

void TransitionFade::advance(float dt) {
    _elapsed += std::max(dt, 0.0f);
}

float TransitionFade::progress() const {
    // A zero duration counts as complete, which also avoids dividing by zero.
    return _duration <= 0 ? 1.0f : std::min(_elapsed / _duration, 1.0f);
}

Scene* TransitionFade::getSceneToDraw() const {
    return (progress() < 0.5f && _outgoing) ? _outgoing.get() : _incoming.get();
}

std::uint8_t TransitionFade::getVeilOpacity() const {
    float p = progress();
    // Progress 0.25 gives 0.5, so opacity 127; progress 0.5 gives the peak, 255.
    float veil = p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
    return static_cast<std::uint8_t>(std::clamp(veil, 0.0f, 1.0f) * 255.0f);
}

} // namespace engine
