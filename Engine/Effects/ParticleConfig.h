#pragma once

#include "Base/Types.h"

#include <optional>
#include <string>

namespace engine {

enum class ParticleBlendMode { Normal, Additive };

// Free particles stay where they were emitted in the world; relative ones stay in the parent's
// space (they follow the parent, not the emitter).
enum class ParticlePositionType { Free, Relative };

// One emitter description, read from our JSON under the game's ".plist" names (docs/particle-format.md).
struct ParticleConfig {
    static constexpr float ENDLESS = -1.0f;
    static constexpr int MAX_PARTICLES_LIMIT = 10000;

    float duration = ENDLESS;
    int maxParticles = 0;
    float emissionRate = 0;
    float life = 1;
    float lifeVariance = 0;
    float angle = 90;
    float angleVariance = 0;
    float speed = 0;
    float speedVariance = 0;
    Vec2 gravity;
    Vec2 sourcePositionVariance;
    float startSize = 0;
    float startSizeVariance = 0;
    float endSize = 0;
    float endSizeVariance = 0;
    float startSpin = 0;
    float startSpinVariance = 0;
    float endSpin = 0;
    float endSpinVariance = 0;
    Color4F startColor;
    Color4F startColorVariance{0, 0, 0, 0};
    Color4F endColor;
    Color4F endColorVariance{0, 0, 0, 0};
    ParticleBlendMode blendMode = ParticleBlendMode::Normal;
    ParticlePositionType positionType = ParticlePositionType::Free;
    // Resolved against the file's folder; empty draws plain squares.
    std::string picture;

    bool isEndless() const { return duration < 0; }

    // Empty, with one log line naming the file and the key, on any fault.
    static std::optional<ParticleConfig> parse(const std::string& text, const std::string& fileName);
    static std::optional<ParticleConfig> load(const std::string& fileName);
};

} // namespace engine
