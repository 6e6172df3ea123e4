#pragma once

#include "Base/Types.h"
#include "Events/Touch.h"

#include <functional>
#include <memory>

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class TransitionFade;

// Owns the running scene and the per-frame managers, and runs one frame at a time.
//
// Frame order: queued input, scheduler timers, actions (timelines are actions), frame updaters
// (skeletons, particles), draw, post-draw tasks (render-texture saves), autorelease pool drain.
// A requested scene replacement is applied at the start of the next frame (one per frame, in the order
// asked); with a fade the incoming scene enters when the fade starts and is the running scene during
// the fade, while the outgoing one keeps running until the fade ends. A replacement asked for during
// a fade waits for it to finish. Queued input waits out a fade too.
class Director {
public:
    static Director* getInstance();
    // Null once the director has been destroyed (at process exit).
    static Director* peekInstance();

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // --- scenes
    // During a fade this is the incoming scene, never a transition object.
    Scene* getRunningScene() const { return _runningScene; }
    // The running scene as the game's own scene type; null when none runs or it is of another type.
    template <typename T> T* getRunningSceneAs() const { return dynamic_cast<T*>(_runningScene); }
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The outgoing scene fades to `color`, the incoming one fades in from it; `duration` in total.
    void replaceSceneWithFade(Scene* scene, float duration, const Color3B& color = Color3B::BLACK);
    bool isInTransition() const;
    // The running fade, for drawing its veil; null when none runs.
    const TransitionFade* getTransition() const;
    // Exits and releases the running scene and everything pending (tests and shutdown).
    void end();

    // --- frame loop
    void mainLoop(float dt);
    // Seconds per frame for the platform's loop; a non-positive or non-finite value is refused.
    void setAnimationInterval(float interval);
    float getAnimationInterval() const { return _animationInterval; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    // Statistics are never drawn; the switch exists for the start-up code and does nothing.
    void setDisplayStats(bool) {}
    std::uint64_t getTotalFrames() const { return _totalFrames; }

    // Per-frame hooks of engine modules: updaters run after actions; the draw hook draws the running
    // scene; post-draw tasks run once, at the end of the next frame, drawn or not.
    using FrameUpdater = std::function<void(float dt)>;
    int addFrameUpdater(FrameUpdater updater);
    void removeFrameUpdater(int id);
    void setDrawHook(std::function<void(Scene*)> hook) { _drawHook = std::move(hook); }
    // Off: frames run everything but the draw hook, post-draw tasks included (a replay that draws
    // only some frames; the game's logic never needs a frame drawn). On by default.
    void setDrawing(bool drawing) { _drawing = drawing; }
    bool isDrawing() const { return _drawing; }
    void addPostDrawTask(std::function<void()> task);

    // --- view geometry: a design resolution stretched exactly onto the frame (both axes).
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(const Size& design);
    const Size& getDesignResolutionSize() const { return _designSize; }
    // Window size in design units.
    Size getWinSize() const { return _designSize; }
    // Frame pixel (top-left origin) to world point and back.
    Vec2 convertFramePointToWorld(const Vec2& framePoint) const;
    Vec2 convertWorldToFramePoint(const Vec2& worldPoint) const;
    // World point to view point (design units, top-left origin, y down).
    Vec2 convertWorldToView(const Vec2& worldPoint) const;

    // --- input, queued and dispatched at the start of the next frame
    void queueTouch(TouchEventCode code, int id, const Vec2& worldPoint);
    void queueKey(KeyCode key, bool pressed);

    ~Director();

private:
    Director();
    struct Pending;
    void applyPendingScene();
    void dispatchQueuedInput();
    void setNextScene(Scene* scene);
    bool canRun(const Scene* scene, const char* caller) const;

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<Pending> _pending;

    Scene* _runningScene = nullptr;
    float _animationInterval = 1.0f / 60.0f;
    bool _animating = true;
    std::uint64_t _totalFrames = 0;
    std::function<void(Scene*)> _drawHook;
    bool _drawing = true;
    Size _frameSize{960, 640};
    Size _designSize{960, 640};
};

} // namespace engine
