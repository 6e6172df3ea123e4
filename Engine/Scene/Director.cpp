/*
 * Drives the game frame by frame and decides which scene runs. Requests for scenes, touches, keys
 * and post-draw work are only stored in Pending; mainLoop later takes them out in a fixed order.
 * applyPendingScene moves one replacement on, either directly through setNextScene or by starting
 * a fade, and mainLoop or end then exits the outgoing scene of that fade. The director holds its
 * own reference on the running scene through retain and release, so each change of _runningScene
 * has to keep the two balanced.
 */
#include "Scene/Director.h"

#include "Actions/ActionManager.h"
#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Events/EventDispatcher.h"
#include "Events/Scheduler.h"
#include "Scene/Scene.h"
#include "Scene/TransitionFade.h"

#include <cmath>
#include <deque>
#include <map>
#include <vector>

namespace engine {

namespace {
// Lets peekInstance answer without creating a director; set by the constructor and cleared by the
// destructor.
Director* g_director = nullptr;
} // namespace

struct Director::Pending {
    struct Replacement {
        RefPtr<Scene> scene;
        bool fade = false;
        float duration = 0;
        Color3B color;
    };
    struct QueuedTouch {
        TouchEventCode code;
        int id;
        Vec2 worldPoint;
    };
    struct QueuedKey {
        KeyCode key;
        bool pressed;
    };

    // Each entry holds a reference, so a requested scene stays alive until its turn.
    std::deque<Replacement> replacements;
    std::unique_ptr<TransitionFade> fade;
    std::vector<QueuedTouch> touches;
    std::vector<QueuedKey> keys;
    // Touches that have begun and not yet ended, by id; the same Touch object serves all events of
    // one finger.
    std::map<int, RefPtr<Touch>> activeTouches;
    // Shared so a frame's snapshot is cheap and an updater may remove itself while it runs.
    std::map<int, std::shared_ptr<FrameUpdater>> updaters;
    // A member rather than a local, so its storage is reused from frame to frame.
    std::vector<std::pair<int, std::shared_ptr<FrameUpdater>>> updaterSnapshot;
    int nextUpdaterId = 1;
    std::vector<std::function<void()>> postDrawTasks;
};

Director* Director::getInstance() {
    // The pool is built first so that it outlives the director's own shutdown at exit.
    AutoreleasePool::getInstance();
    static std::unique_ptr<Director> instance(new Director());
    return instance.get();
}

Director* Director::peekInstance() {
    return g_director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()), _pending(std::make_unique<Pending>()) {
    g_director = this;
}

Director::~Director() {
    // Runs before the members are destroyed, so scenes can still reach the scheduler, actions and
    // dispatcher while they exit.
    end();
    g_director = nullptr;
}

// --- scenes

bool Director::canRun(const Scene* scene, const char* caller) const {
    if (!scene) {
        log("Director::%s: null scene ignored", caller);
        return false;
    }
    if (scene == _runningScene) {
        log("Director::%s: \"%s\" already runs, ignored", caller, scene->getName().c_str());
        return false;
    }
    // A scene can be entered only once at a time, so one that has a parent or already runs
    // elsewhere is refused.
    if (scene->getParent() || scene->isRunning()) {
        log("Director::%s: \"%s\" is part of another tree, ignored", caller, scene->getName().c_str());
        return false;
    }
    return true;
}

void Director::runWithScene(Scene* scene) {
    if (!canRun(scene, "runWithScene"))
        return;
    if (_runningScene) {
        log("Director::runWithScene: a scene already runs, replacing it");
        replaceScene(scene);
        return;
    }
    // With no scene running there is nothing to wait for: the scene enters within this call, not
    // at the next frame.
    setNextScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!canRun(scene, "replaceScene"))
        return;
    // Asking twice for the same scene queues it twice; the second entry is dropped by canRun when
    // its turn comes and the scene still runs.
    _pending->replacements.push_back({RefPtr<Scene>(scene), false, 0, {}});
}

void Director::replaceSceneWithFade(Scene* scene, float duration, const Color3B& color) {
    if (!canRun(scene, "replaceSceneWithFade"))
        return;
    if (!std::isfinite(duration) || duration < 0) {
        log("Director::replaceSceneWithFade: invalid duration %g, fading at once", duration);
        duration = 0;
    }
    _pending->replacements.push_back({RefPtr<Scene>(scene), true, duration, color});
}

bool Director::isInTransition() const {
    return _pending->fade != nullptr;
}

const TransitionFade* Director::getTransition() const {
    return _pending->fade.get();
}

void Director::setNextScene(Scene* scene) {
    // Holds the old scene until this function returns, so it is not destroyed before the new one
    // has entered.
    RefPtr<Scene> outgoing(_runningScene);
    if (_runningScene) {
        // During onExit and cleanup getRunningScene still gives the old scene.
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
    }
    _runningScene = scene;
    _runningScene->retain();
    _runningScene->onEnter();
}

void Director::applyPendingScene() {
    if (_pending->fade || _pending->replacements.empty())
        return;
    // Taken off the queue before it is checked, so a refused scene does not block those behind it.
    Pending::Replacement next = std::move(_pending->replacements.front());
    _pending->replacements.pop_front();
    // The tree may have changed since the request.
    if (!canRun(next.scene.get(), "applyPendingScene"))
        return;
    // With no running scene there is nothing to fade from, so the scene enters directly.
    if (!next.fade || !_runningScene) {
        setNextScene(next.scene.get());
        return;
    }
    // The outgoing scene keeps running until the fade ends; the incoming one enters now.
    Scene* outgoing = _runningScene;
    // Built before the release below, while the director's own reference still holds the outgoing
    // scene.
    _pending->fade = std::make_unique<TransitionFade>(outgoing, next.scene.get(), next.duration, next.color);
    // Only the reference is given up here. The scene's onExit and cleanup come when the fade
    // finishes, or from end.
    outgoing->release();
    _runningScene = next.scene.get();
    _runningScene->retain();
    _runningScene->onEnter();
}

void Director::end() {
    _pending->replacements.clear();
    if (_pending->fade) {
        // Taken before the reset, since the fade may hold the last reference to this scene.
        RefPtr<Scene> outgoing(_pending->fade->getOutgoing());
        _pending->fade.reset();
        if (outgoing) {
            outgoing->onExit();
            outgoing->cleanup();
        }
    }
    if (_runningScene) {
        Scene* scene = _runningScene;
        // Cleared first, so code called by onExit or cleanup sees no running scene, unlike in
        // setNextScene.
        _runningScene = nullptr;
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    // Touches in progress are dropped without a CANCELLED event.
    _pending->activeTouches.clear();
    _pending->touches.clear();
    _pending->keys.clear();
    _pending->postDrawTasks.clear();
    // Last, so that objects autoreleased while the scenes exited go too.
    AutoreleasePool::getInstance().clear();
}

// --- frame loop

void Director::mainLoop(float dt) {
    // While stopped, nothing advances: queued input and replacements stay queued and the frame is
    // not counted.
    if (!_animating)
        return;
    if (!std::isfinite(dt) || dt < 0) {
        log("Director::mainLoop: invalid frame time %g, using 0", dt);
        dt = 0;
    }
    // Before the input, so queued touches reach the scene that has just entered. A fade started
    // here already advances by this frame's dt below.
    applyPendingScene();
    dispatchQueuedInput();
    _scheduler->update(dt);
    _actionManager->update(dt);
    auto& snapshot = _pending->updaterSnapshot;
    snapshot.assign(_pending->updaters.begin(), _pending->updaters.end());
    for (const auto& [id, updater] : snapshot) {
        // An updater removed by an earlier one in this frame is skipped; one added during the loop
        // first runs next frame.
        if (_pending->updaters.count(id))
            (*updater)(dt);
    }
    // Lets go of removed updaters, and what they captured, now rather than at the next frame.
    snapshot.clear();
    if (_pending->fade) {
        _pending->fade->advance(dt);
        if (_pending->fade->isFinished()) {
            RefPtr<Scene> outgoing(_pending->fade->getOutgoing());
            // The fade is gone before the outgoing scene exits, so isInTransition is already false
            // inside onExit.
            _pending->fade.reset();
            outgoing->onExit();
            outgoing->cleanup();
        }
    }
    if (_drawing && _drawHook && _runningScene)
        _drawHook(_runningScene);
    std::vector<std::function<void()>> tasks;
    // Swapped out first, so a task that adds another does not disturb the loop; the new one runs
    // next frame.
    tasks.swap(_pending->postDrawTasks);
    for (auto& task : tasks)
        task();
    AutoreleasePool::getInstance().clear();
    ++_totalFrames;
}

void Director::setAnimationInterval(float interval) {
    if (!std::isfinite(interval) || interval <= 0) {
        log("Director::setAnimationInterval: invalid interval %g refused", interval);
        return;
    }
    _animationInterval = interval;
}

int Director::addFrameUpdater(FrameUpdater updater) {
    // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
    // a newer updater.
    int id = _pending->nextUpdaterId++;
    _pending->updaters[id] = std::make_shared<FrameUpdater>(std::move(updater));
    return id;
}

void Director::removeFrameUpdater(int id) {
    _pending->updaters.erase(id);
}

void Director::addPostDrawTask(std::function<void()> task) {
    _pending->postDrawTasks.push_back(std::move(task));
}

// --- input

void Director::queueTouch(TouchEventCode code, int id, const Vec2& worldPoint) {
    if (!worldPoint.isFinite()) {
        log("Director::queueTouch: non-finite point ignored");
        return;
    }
    _pending->touches.push_back({code, id, worldPoint});
}

void Director::queueKey(KeyCode key, bool pressed) {
    _pending->keys.push_back({key, pressed});
}

void Director::dispatchQueuedInput() {
    std::vector<Pending::QueuedTouch> touches;
    // Input queued by a listener during dispatch goes to the emptied queues and waits for the next
    // frame.
    touches.swap(_pending->touches);
    std::vector<Pending::QueuedKey> keys;
    keys.swap(_pending->keys);
    // Input waits out a fade: no screen should react to a tap it has not shown yet.
    if (_pending->fade) {
        _pending->touches.insert(_pending->touches.begin(), touches.begin(), touches.end());
        _pending->keys.insert(_pending->keys.begin(), keys.begin(), keys.end());
        return;
    }
    for (const auto& queued : touches) {
        Vec2 view = convertWorldToView(queued.worldPoint);
        auto active = _pending->activeTouches.find(queued.id);
        if (queued.code == TouchEventCode::BEGAN) {
            if (active != _pending->activeTouches.end()) {
                log("Director: touch %d began twice, the first one is cancelled", queued.id);
                // Keeps the touch alive after the map entry is erased, until its cancellation has
                // been dispatched.
                RefPtr<Touch> old = active->second;
                _pending->activeTouches.erase(active);
                _eventDispatcher->dispatchTouch(TouchEventCode::CANCELLED, old.get(), _runningScene);
            }
            RefPtr<Touch> touch(Touch::create(queued.id, queued.worldPoint, view));
            _pending->activeTouches[queued.id] = touch;
            _eventDispatcher->dispatchTouch(TouchEventCode::BEGAN, touch.get(), _runningScene);
            continue;
        }
        if (active == _pending->activeTouches.end()) {
            log("Director: touch %d has not begun, event ignored", queued.id);
            continue;
        }
        RefPtr<Touch> touch = active->second;
        // A finger that has not moved sends no move: stroke input must never see zero-length moves.
        if (queued.code == TouchEventCode::MOVED && touch->getLocation() == queued.worldPoint)
            continue;
        touch->moveTo(queued.worldPoint, view);
        // Ended and cancelled touches leave the map before their event goes out, so a listener's
        // new touch may use the id; the local reference keeps this one valid. BEGAN, MOVED to the
        // same point, then ENDED sends two events.
        if (queued.code != TouchEventCode::MOVED)
            _pending->activeTouches.erase(queued.id);
        _eventDispatcher->dispatchTouch(queued.code, touch.get(), _runningScene);
    }
    // Keys follow all touches of the frame, whichever was queued first.
    for (const auto& queued : keys)
        _eventDispatcher->dispatchKey(queued.key, queued.pressed, _runningScene);
}

// --- view geometry

void Director::setFrameSize(const Size& pixels) {
    // Written as a negated test so that NaN, for which each comparison is false, is refused too.
    // Sizes above zero keep the divisions in the conversions below valid.
    if (!(pixels.width > 0 && pixels.height > 0 && std::isfinite(pixels.width) &&
          std::isfinite(pixels.height))) {
        log("Director::setFrameSize: invalid frame size %g x %g refused", pixels.width, pixels.height);
        return;
    }
    _frameSize = pixels;
}

void Director::setDesignResolutionSize(const Size& design) {
    if (!(design.width > 0 && design.height > 0 && std::isfinite(design.width) &&
          std::isfinite(design.height))) {
        log("Director::setDesignResolutionSize: invalid size %g x %g refused", design.width, design.height);
        return;
    }
    _designSize = design;
}

Vec2 Director::convertFramePointToWorld(const Vec2& framePoint) const {
    // The y axis flips: with a 1920 x 1280 frame and a 960 x 640 design, frame point (480, 320)
    // becomes x 240 and y 640 - 160 = 480. convertWorldToFramePoint turns that back into (480,
    // 320).
    return {framePoint.x * _designSize.width / _frameSize.width,
            _designSize.height - framePoint.y * _designSize.height / _frameSize.height};
}

Vec2 Director::convertWorldToFramePoint(const Vec2& worldPoint) const {
    return {worldPoint.x * _frameSize.width / _designSize.width,
            (_designSize.height - worldPoint.y) * _frameSize.height / _designSize.height};
}

Vec2 Director::convertWorldToView(const Vec2& worldPoint) const {
    return {worldPoint.x, _designSize.height - worldPoint.y};
}

} // namespace engine
