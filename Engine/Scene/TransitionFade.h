#pragma once

#include "Base/Ref.h"
#include "Base/Types.h"

namespace engine {

class Scene;

// The state of a colour fade between two scenes. It is not a scene: during the fade the director's
// running scene is the incoming scene. The first half shows the outgoing scene under a growing
// colour veil, the second half the incoming scene under a fading one.
class TransitionFade {
public:
    TransitionFade(Scene* outgoing, Scene* incoming, float duration, const Color3B& color);
    ~TransitionFade();
    TransitionFade(const TransitionFade&) = delete;
    TransitionFade& operator=(const TransitionFade&) = delete;

    void advance(float dt);
    bool isFinished() const { return _elapsed >= _duration; }
    Scene* getOutgoing() const { return _outgoing.get(); }
    // The scene to draw now and the veil's opacity (0 to 255) over it.
    Scene* getSceneToDraw() const;
    std::uint8_t getVeilOpacity() const;
    const Color3B& getColor() const { return _color; }

private:
    float progress() const;

    RefPtr<Scene> _outgoing;
    RefPtr<Scene> _incoming;
    float _duration;
    float _elapsed = 0;
    Color3B _color;
};

} // namespace engine
