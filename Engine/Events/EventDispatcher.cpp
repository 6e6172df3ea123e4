#include "Events/EventDispatcher.h"

#include "Base/Log.h"
#include "Events/EventListener.h"
#include "Scene/Node.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

struct EventDispatcher::Impl {
    // Every registered listener holds one reference, in the order it was added.
    std::vector<EventListener*> listeners;
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    std::vector<EventListener*> toAdd;
    int dispatchDepth = 0;
    // Listeners that claimed each live touch, in the order they claimed it.
    std::map<int, std::vector<RefPtr<EventListener>>> claims;

    void attach(EventListener* listener) {
        listeners.push_back(listener);
        if (Node* node = listener->getAssociatedNode()) byNode[node].push_back(listener);
    }

    void unregister(EventListener* listener) {
        if (!listener->isRegistered()) return;
        listener->setRegistered(false);
        auto pending = std::find(toAdd.begin(), toAdd.end(), listener);
        if (pending != toAdd.end()) {
            toAdd.erase(pending);
            listener->release();
            return;
        }
        if (Node* node = listener->getAssociatedNode()) {
            auto& list = byNode[node];
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            if (list.empty()) byNode.erase(node);
        }
        if (dispatchDepth == 0) sweep();
    }

    // Drops unregistered listeners and attaches those added during a dispatch.
    void sweep() {
        std::vector<EventListener*> dropped;
        auto keep = std::stable_partition(listeners.begin(), listeners.end(),
                                          [](EventListener* l) { return l->isRegistered(); });
        dropped.assign(keep, listeners.end());
        listeners.erase(keep, listeners.end());
        std::vector<EventListener*> added;
        added.swap(toAdd);
        for (EventListener* listener : added) attach(listener);
        for (EventListener* listener : dropped) {
            listener->setAssociatedNode(nullptr);
            listener->release();
        }
    }

    // Fixed priorities below zero, node-bound listeners topmost first, then fixed above zero.
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type type, Node* root) const {
        std::vector<EventListener*> below, above, graph;
        for (EventListener* l : listeners) {
            if (l->getType() != type || !l->isRegistered() || l->getAssociatedNode()) continue;
            (l->getFixedPriority() < 0 ? below : above).push_back(l);
        }
        auto byPriority = [](EventListener* a, EventListener* b) { return a->getFixedPriority() < b->getFixedPriority(); };
        std::stable_sort(below.begin(), below.end(), byPriority);
        std::stable_sort(above.begin(), above.end(), byPriority);
        if (root && !byNode.empty()) {
            std::vector<Node*> drawOrder;
            root->visitInDrawOrder([&](Node* node) {
                if (byNode.count(node)) drawOrder.push_back(node);
            });
            for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
                for (EventListener* l : byNode.at(*it)) {
                    if (l->getType() == type) graph.push_back(l);
                }
            }
        }
        std::vector<RefPtr<EventListener>> result;
        result.reserve(below.size() + graph.size() + above.size());
        for (auto* list : {&below, &graph, &above}) result.insert(result.end(), list->begin(), list->end());
        return result;
    }

    static bool canHear(const EventListener* listener) {
        return listener->isRegistered() && listener->isEnabled() && !listener->isPaused();
    }
};

EventDispatcher::EventDispatcher() : _impl(std::make_unique<Impl>()) {}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: null listener or node ignored");
        return;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: listener added twice, ignored");
        return;
    }
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    listener->setPaused(!node->isRunning());
    listener->setRegistered(true);
    listener->retain();
    if (_impl->dispatchDepth > 0) {
        _impl->toAdd.push_back(listener);
    } else {
        _impl->attach(listener);
    }
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) {
        log("EventDispatcher: null listener ignored");
        return;
    }
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for node listeners, refused");
        return;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: listener added twice, ignored");
        return;
    }
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setPaused(false);
    listener->setRegistered(true);
    listener->retain();
    if (_impl->dispatchDepth > 0) {
        _impl->toAdd.push_back(listener);
    } else {
        _impl->attach(listener);
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) _impl->unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
    auto it = _impl->byNode.find(target);
    std::vector<EventListener*> doomed = it == _impl->byNode.end() ? std::vector<EventListener*>() : it->second;
    for (EventListener* l : _impl->toAdd) {
        if (l->getAssociatedNode() == target) doomed.push_back(l);
    }
    for (EventListener* listener : doomed) _impl->unregister(listener);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target) {
    auto it = _impl->byNode.find(target);
    if (it != _impl->byNode.end()) {
        for (EventListener* l : it->second) l->setPaused(true);
    }
    for (EventListener* l : _impl->toAdd) {
        if (l->getAssociatedNode() == target) l->setPaused(true);
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* target) {
    auto it = _impl->byNode.find(target);
    if (it != _impl->byNode.end()) {
        for (EventListener* l : it->second) l->setPaused(false);
    }
    for (EventListener* l : _impl->toAdd) {
        if (l->getAssociatedNode() == target) l->setPaused(false);
    }
}

void EventDispatcher::removeAllEventListeners() {
    _impl->claims.clear();
    for (EventListener* listener : std::vector<EventListener*>(_impl->listeners)) _impl->unregister(listener);
    for (EventListener* listener : std::vector<EventListener*>(_impl->toAdd)) _impl->unregister(listener);
    if (_impl->dispatchDepth == 0) _impl->sweep();
}

void EventDispatcher::dispatchTouch(TouchEventCode code, Touch* touch, Node* root) {
    if (!touch) return;
    RefPtr<Touch> keepTouch(touch);
    ++_impl->dispatchDepth;
    if (code == TouchEventCode::BEGAN) {
        std::vector<RefPtr<EventListener>>& claimed = _impl->claims[touch->getId()];
        claimed.clear();
        for (const RefPtr<EventListener>& listener : _impl->ordered(EventListener::Type::TOUCH_ONE_BY_ONE, root)) {
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
            if (!Impl::canHear(touchListener) || !touchListener->onTouchBegan) continue;
            RefPtr<Node> keepNode(touchListener->getAssociatedNode());
            if (!touchListener->onTouchBegan(touch)) continue;
            _impl->claims[touch->getId()].push_back(listener);
            if (touchListener->isSwallowTouches()) break;
        }
    } else {
        auto it = _impl->claims.find(touch->getId());
        std::vector<RefPtr<EventListener>> claimed;
        if (it != _impl->claims.end()) {
            claimed = it->second;
            if (code != TouchEventCode::MOVED) _impl->claims.erase(it);
        }
        for (const RefPtr<EventListener>& listener : claimed) {
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
            if (!Impl::canHear(touchListener)) continue;
            RefPtr<Node> keepNode(touchListener->getAssociatedNode());
            const auto& handler = code == TouchEventCode::MOVED   ? touchListener->onTouchMoved
                                  : code == TouchEventCode::ENDED ? touchListener->onTouchEnded
                                                                  : touchListener->onTouchCancelled;
            if (handler) handler(touch);
        }
    }
    if (--_impl->dispatchDepth == 0) _impl->sweep();
}

bool EventDispatcher::dispatchKey(KeyCode key, bool pressed, Node* root) {
    ++_impl->dispatchDepth;
    bool consumed = false;
    for (const RefPtr<EventListener>& listener : _impl->ordered(EventListener::Type::KEYBOARD, root)) {
        auto* keyListener = static_cast<EventListenerKeyboard*>(listener.get());
        if (!Impl::canHear(keyListener)) continue;
        const auto& handler = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (!handler) continue;
        RefPtr<Node> keepNode(keyListener->getAssociatedNode());
        if (handler(key)) {
            consumed = true;
            break;
        }
    }
    if (--_impl->dispatchDepth == 0) _impl->sweep();
    return consumed;
}

} // namespace engine
