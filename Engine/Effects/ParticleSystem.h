#pragma once

#include "Effects/Particle.h"
#include "Effects/ParticleConfig.h"
#include "Scene/Node.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {

// A particle emitter node, headless: it moves its particles and a renderer reads them back.
//
// Promises:
// - Updated once per frame, after actions, only while on the stage (off-stage systems are paused).
// - A finite system stops emitting after its duration; with auto-remove on it removes itself (with
//   clean-up) once the last particle has died. Endless systems stay until their owner removes them.
// - A missing or broken file gives an empty system (one log line) that finishes at its first update.
// - The node colour tints particles only when asked (`setTintedByNodeColor`).
// - Randomness comes from the system's own generator; the game's shared sequence is never touched.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& fileName);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    bool initWithFile(const std::string& fileName);
    bool initWithConfig(const ParticleConfig& config);

    // Advances the system by one frame; called by the director while the node is on the stage.
    void update(float dt) override;

    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    // Stops emission; live particles run out their lives.
    // Clears every particle and emits again from the start.
    void resetSystem();
    // Still emitting.
    bool isActive() const { return _active; }
    // Not emitting and no particle left.
    bool isFinished() const { return !_active && _particles.empty(); }

    const std::string& getFileName() const { return _fileName; }
    const ParticleConfig& getConfig() const { return _config; }
    ParticleBlendMode getBlendMode() const { return _config.blendMode; }
    const std::string& getPicture() const { return _config.picture; }
    std::size_t getParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& getParticles() const { return _particles; }

    void setTintedByNodeColor(bool tinted) { _tintedByNodeColor = tinted; }
    // The particle's colour as drawn: multiplied by the displayed node colour only when tinted.
    Color4F getParticleDrawColor(const Particle& particle) const;

    // Each particle a square of its size, turned by its rotation; plain squares without a picture.
    void draw(Canvas& canvas, const AffineTransform& transform) const override;

    // Makes the look of the next emissions reproducible.
    void setRandomSeed(std::uint32_t seed) { _generator.seed(seed); }

protected:
    ParticleSystem();

private:
    void advanceParticles(float dt);
    void emit(float dt);
    void emitOne(const Vec2& origin);
    void refreshDrawPositions();
    Vec2 currentOrigin() const;
    // Uniform in [-1, 1].
    float spread();
    float vary(float base, float variance) { return base + variance * spread(); }
    Color4F varyColor(const Color4F& base, const Color4F& variance);

    std::string _fileName;
    ParticleConfig _config;
    std::vector<Particle> _particles;
    std::minstd_rand _generator;
    double _elapsed = 0;
    double _emitCounter = 0;
    bool _active = false;
    bool _autoRemoveOnFinish = false;
    bool _tintedByNodeColor = false;
};

} // namespace engine
