#pragma once

#include "Events/Touch.h"

#include <memory>

namespace engine {

class EventListener;
class Node;

// Delivers touches and keys to listeners: fixed priorities below zero first (ascending), then
// listeners bound to nodes in scene-graph order (topmost drawn first), then fixed priorities above
// zero. Each dispatch works on the listeners registered when it starts: one added meanwhile hears
// the next event, one removed meanwhile is not called again. A listener and its node are kept alive
// while they are called. Removing a listener mid-touch drops the rest of that touch for it.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Node-bound listeners: paused while their node is off the stage, removed with it on clean-up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to node-bound listeners and is refused here.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target);
    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);
    void removeAllEventListeners();

    // Entry points for input, called once the platform point is in world and view coordinates.
    // `root` is the running scene: node-bound listeners under it take part in scene-graph order.
    void dispatchTouch(TouchEventCode code, Touch* touch, Node* root);
    // Returns true when a listener consumed the key.
    bool dispatchKey(KeyCode key, bool pressed, Node* root);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
