/*
 * Simulates one emitter and draws its live particles as squares. Each update ages and moves the
 * particles, emits new ones, derives the positions that drawing reads, and may at last detach the
 * node. Size, rotation and colour are stored as a current value with a change per second, both
 * fixed at emission. Elapsed time and a fractional emission counter carry over from frame to
 * frame, and resetSystem sets them back together with the pool.
 */
#include "Effects/ParticleSystem.h"

#include "Drawing/Canvas.h"
#include "Render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979323846f;

// Seeds differ per system, so two sparks side by side do not move in step, yet a run is reproducible.
std::uint32_t nextSeed() {
    static std::uint32_t created = 0;
    // Unsigned overflow wraps, and because the multiplier is odd, no two counts give the same
    // product until the counter itself wraps.
    return 0x9E3779B9u * ++created;
}

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

ParticleSystem::ParticleSystem() : _generator(nextSeed()) {
    enableFrameUpdate();
}

ParticleSystem* ParticleSystem::create(const std::string& fileName) {
    auto* system = new ParticleSystem();
    if (!system->initWithFile(fileName)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* system = new ParticleSystem();
    if (!system->initWithConfig(config)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& fileName) {
    std::optional<ParticleConfig> config = ParticleConfig::load(fileName);
    ParticleConfig empty;
    // With a duration of 0 and the default rate of 0, the first update emits nothing and ends
    // emission, so a bad file still yields a usable node.
    empty.duration = 0;
    if (!initWithConfig(config.value_or(empty)))
        return false;
    _fileName = fileName;
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init())
        return false;
    _config = config;
    // Emission stops at maxParticles, so reserving that many avoids reallocation. A config built
    // in code may hold a negative maximum, which the cast would turn into a huge size.
    _particles.reserve(static_cast<std::size_t>(std::max(config.maxParticles, 0)));
    resetSystem();
    return true;
}

void ParticleSystem::resetSystem() {
    _particles.clear();
    _elapsed = 0;
    _emitCounter = 0;
    _active = true;
}

void ParticleSystem::update(float dt) {
    // Removal from the parent may drop the last other reference; this one keeps the object alive
    // until the function returns.
    RefPtr<ParticleSystem> self(this);
    // Deaths come first so that their slots can be refilled in the same frame, and new particles
    // are shown once in their starting state. Positions come last because they must cover both old
    // and new particles.
    advanceParticles(dt);
    emit(dt);
    refreshDrawPositions();
    if (isFinished() && _autoRemoveOnFinish && getParent())
        removeFromParentAndCleanup(true);
}

void ParticleSystem::advanceParticles(float dt) {
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& particle = _particles[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive <= 0) {
            // The last particle takes the dead one's place, which avoids shifting the rest. The
            // index stays put so that the moved particle is advanced too; the order in the pool is
            // not kept.
            particle = _particles.back();
            _particles.pop_back();
            continue;
        }
        // Velocity changes before the offset uses it. From rest, with gravity -100 and dt 0.1,
        // velocity becomes -10 and the first step is already -1.
        particle.velocity += _config.gravity * dt;
        particle.offset += particle.velocity * dt;
        particle.size = std::max(0.0f, particle.size + particle.deltaSize * dt);
        particle.rotation += particle.deltaRotation * dt;
        Color4F& color = particle.color;
        const Color4F& delta = particle.deltaColor;
        color = {clamp01(color.r + delta.r * dt), clamp01(color.g + delta.g * dt),
                 clamp01(color.b + delta.b * dt), clamp01(color.a + delta.a * dt)};
        ++i;
    }
}

void ParticleSystem::emit(float dt) {
    if (!_active)
        return;
    // Only the part of the frame inside the duration emits, so the total does not depend on dt.
    double emitting = _config.isEndless() ? dt : std::min<double>(dt, _config.duration - _elapsed);
    _elapsed += dt;
    // With a duration of 1, 0.95 elapsed and dt 0.1, only 0.05 seconds count; at 100 a second that
    // adds 5.
    _emitCounter += std::max(0.0, emitting) * _config.emissionRate;
    // The small tolerance lets a sum such as 2.9999999999 count as 3. The remainder can then fall
    // just below zero, hence the clamp on the next line.
    double whole = std::floor(_emitCounter + 1e-9);
    // The fraction waits for later frames: a rate of 30 at 60 frames a second adds 0.5 each time,
    // giving one particle every second frame.
    _emitCounter = std::max(0.0, _emitCounter - whole);
    Vec2 origin = currentOrigin();
    // Computed in double because an unsigned difference would wrap below zero, and because a very
    // high rate can make the whole count exceed an integer.
    auto room = static_cast<double>(_config.maxParticles) - static_cast<double>(_particles.size());
    // A full pool drops what it cannot take instead of building a backlog.
    for (double n = std::min(whole, room); n > 0; --n)
        emitOne(origin);
    if (!_config.isEndless() && _elapsed >= _config.duration)
        _active = false;
}

// The order of the random draws is part of the result: adding or moving one changes every look
// that follows under the same seed. Braced lists evaluate left to right, so x draws before y.
void ParticleSystem::emitOne(const Vec2& origin) {
    Particle particle;
    particle.origin = origin;
    const Vec2& spreadArea = _config.sourcePositionVariance;
    particle.offset = {spreadArea.x * spread(), spreadArea.y * spread()};
    float radians = vary(_config.angle, _config.angleVariance) * PI / 180.0f;
    float speed = vary(_config.speed, _config.speedVariance);
    particle.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    particle.timeToLive = std::max(0.0f, vary(_config.life, _config.lifeVariance));
    // Only the divisions use this floor. A particle with no time to live is still added and dies
    // at the next advance.
    float life = std::max(particle.timeToLive, 1e-6f);
    particle.size = std::max(0.0f, vary(_config.startSize, _config.startSizeVariance));
    float endSize = std::max(0.0f, vary(_config.endSize, _config.endSizeVariance));
    // Going from size 10 to 30 over 2 seconds gives a change of 10 a second.
    particle.deltaSize = (endSize - particle.size) / life;
    particle.rotation = vary(_config.startSpin, _config.startSpinVariance);
    particle.deltaRotation = (vary(_config.endSpin, _config.endSpinVariance) - particle.rotation) / life;
    particle.color = varyColor(_config.startColor, _config.startColorVariance);
    Color4F end = varyColor(_config.endColor, _config.endColorVariance);
    particle.deltaColor = {(end.r - particle.color.r) / life, (end.g - particle.color.g) / life,
                           (end.b - particle.color.b) / life, (end.a - particle.color.a) / life};
    _particles.push_back(particle);
}

void ParticleSystem::refreshDrawPositions() {
    Vec2 origin = currentOrigin();
    // A free particle emitted with the node at x 100 gets -30 added once the node is at 130, so it
    // stays behind instead of following.
    for (Particle& particle : _particles)
        particle.position = particle.offset + (particle.origin - origin);
}

Vec2 ParticleSystem::currentOrigin() const {
    return _config.positionType == ParticlePositionType::Free ? convertToWorldSpace({}) : getPosition();
}

float ParticleSystem::spread() {
    constexpr auto range = static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    // Shifts the output to start at 0, scales it to [0, 1], then stretches that to [-1, 1]; 0.5
    // becomes 0.
    return static_cast<float>(_generator() - std::minstd_rand::min()) / range * 2.0f - 1.0f;
}

Color4F ParticleSystem::varyColor(const Color4F& base, const Color4F& variance) {
    return {clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
            clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a))};
}

Color4F ParticleSystem::getParticleDrawColor(const Particle& particle) const {
    if (!_tintedByNodeColor)
        return particle.color;
    Color3B tint = getDisplayedColor();
    // Alpha is passed through, because draw applies the node's opacity itself.
    return {particle.color.r * tint.r / 255.0f, particle.color.g * tint.g / 255.0f,
            particle.color.b * tint.b / 255.0f, particle.color.a};
}

void ParticleSystem::draw(Canvas& canvas, const AffineTransform& transform) const {
    if (_particles.empty())
        return;
    Texture* texture =
        _config.picture.empty() ? nullptr : TextureCache::getInstance().addImage(_config.picture);
    const BlendMode blend =
        _config.blendMode == ParticleBlendMode::Additive ? BlendMode::Additive : BlendMode::Normal;
    const Color4B opacity(255, 255, 255, getDisplayedOpacity());
    for (const Particle& particle : _particles) {
        const float half = particle.size / 2;
        // The square is centred on zero, so it turns about its own middle before it is moved to
        // its position and put through the node's transform.
        const AffineTransform place = transform *
                                      AffineTransform::translation(particle.position.x, particle.position.y) *
                                      AffineTransform::rotation(particle.rotation);
        const Rect local(-half, -half, particle.size, particle.size);
        const Color4B color = tinted(toColor4B(getParticleDrawColor(particle)), opacity);
        if (texture)
            canvas.drawPicture(texture, wholePictureRect(*texture), local, place, color, blend);
        else
            canvas.drawSolidRect(local, place, color, blend);
    }
}

} // namespace engine
