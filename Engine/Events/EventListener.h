#pragma once

#include "Base/Ref.h"
#include "Events/Touch.h"

#include <cstdint>
#include <functional>

namespace engine {

class Node;

// Base of touch and keyboard listeners. A listener is bound either to a node (scene-graph priority)
// or to a fixed priority; it belongs to one dispatcher at a time.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return _type; }
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    // Set by the dispatcher.
    Node* getAssociatedNode() const { return _node; }
    void setAssociatedNode(Node* node) { _node = node; }
    int getFixedPriority() const { return _fixedPriority; }
    void setFixedPriority(int priority) { _fixedPriority = priority; }
    bool isPaused() const { return _paused; }
    void setPaused(bool paused) { _paused = paused; }
    bool isRegistered() const { return _registration != 0; }
    // Set by the dispatcher: a fresh number per registration, 0 when not registered.
    std::uint64_t getRegistration() const { return _registration; }
    void setRegistration(std::uint64_t registration) { _registration = registration; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    Type _type;
    bool _enabled = true;
    bool _paused = false;
    std::uint64_t _registration = 0;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

// Claims a touch by returning true from onTouchBegan; only a claiming listener hears the rest of
// that touch. A swallowing listener that claims hides the touch from the listeners below it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    bool isSwallowTouches() const { return _swallowTouches; }
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool _swallowTouches = false;
};

// Key events. A listener that consumes the event (returns true) stops it for listeners below.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<bool(KeyCode)> onKeyPressed;
    std::function<bool(KeyCode)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

} // namespace engine
