/*
 * Keeps the registered listeners and passes touches and keys to them in priority order. A listener
 * sits either in the fixed list or under its node, and a dispatch walks a snapshot that holds
 * references, so handlers may add or remove listeners meanwhile. The start of a touch settles
 * which listeners claim it, and its later events go to those claimers alone. A registration
 * number, new at each add and 0 after removal, tells the loops which snapshot entries have gone
 * stale.
 */
#include "Events/EventDispatcher.h"

#include "Base/Log.h"
#include "Events/EventListener.h"
#include "Scene/Node.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// A listener as registered when a dispatch starts: removed and added again meanwhile counts as new.
struct Registered {
    // The reference keeps the object alive after a handler unregisters it, so its number can still
    // be compared.
    RefPtr<EventListener> listener;
    std::uint64_t registration;

    // Asked right before a call, since an earlier handler may have removed, disabled or paused
    // this listener. One captured with number 4 and added again as 9 no longer matches.
    bool canHear() const {
        return listener->getRegistration() == registration && listener->isEnabled() && !listener->isPaused();
    }
};

using Snapshot = std::vector<Registered>;

Registered snapshotOf(EventListener* listener) {
    return {RefPtr<EventListener>(listener), listener->getRegistration()};
}

const char* keyName(KeyCode key) {
    switch (key) {
    case KeyCode::BACK:
        return "BACK";
    case KeyCode::ENTER:
        return "ENTER";
    case KeyCode::SPACE:
        return "SPACE";
    case KeyCode::OTHER:
        return "OTHER";
    }
    return "?";
}

// Copied before the call: a handler may replace itself while it runs.
template <typename Handler, typename Argument> auto callHandler(Handler handler, Argument argument) {
    return handler(argument);
}

} // namespace

struct EventDispatcher::Impl {
    // Every registered listener holds one reference here, in the order it was added.
    std::vector<EventListener*> fixed;
    // The key is a bare pointer that keeps no node alive. An entry goes away with its last
    // listener, so no empty list remains; removeAllEventListeners relies on this to finish.
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    // Listeners that claimed each live touch, in the order they claimed it.
    std::map<int, Snapshot> claims;
    // Incremented before use, so the first number is 1 and 0 stays free to mark a removed
    // listener.
    std::uint64_t lastRegistration = 0;

    void registerListener(EventListener* listener) {
        listener->setRegistration(++lastRegistration);
        listener->retain();
        // The associated node decides which list takes the listener, so callers set it before
        // registering.
        if (Node* node = listener->getAssociatedNode()) {
            byNode[node].push_back(listener);
        } else {
            fixed.push_back(listener);
        }
    }

    void unregister(EventListener* listener) {
        if (!listener->isRegistered())
            return;
        // Cleared before anything else, so that snapshots already being walked skip this listener.
        listener->setRegistration(0);
        if (Node* node = listener->getAssociatedNode()) {
            auto it = byNode.find(node);
            if (it != byNode.end()) {
                std::erase(it->second, listener);
                if (it->second.empty())
                    byNode.erase(it);
            }
            // Reset only now, because the lookup above needed the node.
            listener->setAssociatedNode(nullptr);
        } else {
            std::erase(fixed, listener);
        }
        // One listener may have claimed several touches; dropping the entries also frees the
        // references they hold.
        for (auto& [id, claimed] : claims) {
            std::erase_if(claimed, [&](const Registered& r) { return r.listener.get() == listener; });
        }
        // Has to come last: it may destroy the listener, which the steps above still use.
        listener->release();
    }

    void setPausedForTarget(const Node* target, bool paused) {
        auto it = byNode.find(target);
        if (it == byNode.end())
            return;
        for (EventListener* listener : it->second)
            listener->setPaused(paused);
    }

    // Fixed priorities below zero, node-bound listeners topmost first, then fixed above zero.
    Snapshot ordered(EventListener::Type type, Node* root) const {
        std::vector<EventListener*> below, above;
        for (EventListener* listener : fixed) {
            if (listener->getType() == type)
                (listener->getFixedPriority() < 0 ? below : above).push_back(listener);
        }
        auto byPriority = [](EventListener* a, EventListener* b) {
            return a->getFixedPriority() < b->getFixedPriority();
        };
        // The stable sort lets listeners of equal priority keep the order in which they were
        // added.
        std::stable_sort(below.begin(), below.end(), byPriority);
        std::stable_sort(above.begin(), above.end(), byPriority);

        std::vector<const std::vector<EventListener*>*> drawOrder;
        // Only nodes reached from the root are collected, so a listener on a detached node hears
        // nothing, and without a root just the fixed ones remain.
        if (root && !byNode.empty()) {
            root->visitInDrawOrder([&](Node* node) {
                auto it = byNode.find(node);
                if (it != byNode.end())
                    drawOrder.push_back(&it->second);
            });
        }
        Snapshot result;
        result.reserve(below.size() + above.size() + drawOrder.size());
        for (EventListener* listener : below)
            result.push_back(snapshotOf(listener));
        // Walking backwards puts the node drawn last first: background, panel, button is heard as
        // button, panel, background. Listeners on one node keep the order in which they were
        // added.
        for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
            for (EventListener* listener : **it) {
                if (listener->getType() == type)
                    result.push_back(snapshotOf(listener));
            }
        }
        for (EventListener* listener : above)
            result.push_back(snapshotOf(listener));
        return result;
    }

    void dispatchBegan(Touch* touch, Node* root) {
        // Claims left under a reused id are dropped, so the new touch does not reach listeners of
        // an earlier one.
        claims.erase(touch->getId());
        bool heard = false;
        for (const Registered& entry : ordered(EventListener::Type::TOUCH_ONE_BY_ONE, root)) {
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(entry.listener.get());
            if (!entry.canHear() || !touchListener->onTouchBegan)
                continue;
            heard = true;
            // Taken before the call, because a handler that unregisters its listener also clears
            // the associated node.
            NodeBranchHold keepNode(touchListener->getAssociatedNode());
            if (!callHandler(touchListener->onTouchBegan, touch))
                continue;
            // A listener removed inside its own began handler keeps no claim.
            if (entry.canHear())
                claims[touch->getId()].push_back(entry);
            // Reached only when the handler accepted the touch; a swallowing listener that
            // declines it lets the next one try.
            if (touchListener->isSwallowTouches())
                break;
        }
        if (!heard)
            log("EventDispatcher: touch %d began with no touch listener, ignored", touch->getId());
    }

    void dispatchToClaimers(TouchEventCode code, Touch* touch) {
        auto it = claims.find(touch->getId());
        if (it == claims.end())
            return;
        // The loop needs its own copy, since a handler that unregisters a listener edits the
        // stored claims.
        Snapshot claimed = it->second;
        // An end or cancel closes the claim before any handler runs, so a nested dispatch for the
        // same id finds nothing.
        if (code != TouchEventCode::MOVED)
            claims.erase(it);
        for (const Registered& entry : claimed) {
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(entry.listener.get());
            // A paused claimer misses this event but keeps its claim during moves, so it hears
            // later ones if it is resumed in time.
            if (!entry.canHear())
                continue;
            NodeBranchHold keepNode(touchListener->getAssociatedNode());
            const auto& handler = code == TouchEventCode::MOVED   ? touchListener->onTouchMoved
                                  : code == TouchEventCode::ENDED ? touchListener->onTouchEnded
                                                                  : touchListener->onTouchCancelled;
            if (handler)
                callHandler(handler, touch);
        }
    }
};

EventDispatcher::EventDispatcher() : _impl(std::make_unique<Impl>()) {}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: null listener or node refused");
        return;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: listener added twice (node \"%s\"), refused", node->getName().c_str());
        return;
    }
    listener->setAssociatedNode(node);
    // Priority 0 belongs to node-bound listeners, whose order comes from drawing; the fixed
    // variant refuses it.
    listener->setFixedPriority(0);
    // On a node that is not running the listener starts out silent, until
    // resumeEventListenersForTarget is called for that node.
    listener->setPaused(!node->isRunning());
    _impl->registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) {
        log("EventDispatcher: null listener refused");
        return;
    }
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for node listeners, refused");
        return;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: listener added twice (fixed priority %d), refused", fixedPriority);
        return;
    }
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setPaused(false);
    _impl->registerListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener)
        _impl->unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
    auto it = _impl->byNode.find(target);
    if (it == _impl->byNode.end())
        return;
    // Iterates over a copy, because unregister erases from the original list and removes the map
    // entry with the last listener.
    for (EventListener* listener : std::vector<EventListener*>(it->second))
        _impl->unregister(listener);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target) {
    _impl->setPausedForTarget(target, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target) {
    _impl->setPausedForTarget(target, false);
}

void EventDispatcher::removeAllEventListeners() {
    // Emptied first, which leaves unregister no claims to search for each listener.
    _impl->claims.clear();
    for (EventListener* listener : std::vector<EventListener*>(_impl->fixed))
        _impl->unregister(listener);
    while (!_impl->byNode.empty()) {
        for (EventListener* listener : std::vector<EventListener*>(_impl->byNode.begin()->second)) {
            _impl->unregister(listener);
        }
    }
}

void EventDispatcher::dispatchTouch(TouchEventCode code, Touch* touch, Node* root) {
    if (!touch) {
        log("EventDispatcher::dispatchTouch: null touch ignored");
        return;
    }
    // Holds the touch for the whole dispatch, as its id is still read after handlers have run.
    RefPtr<Touch> keepTouch(touch);
    if (code == TouchEventCode::BEGAN) {
        _impl->dispatchBegan(touch, root);
    } else {
        _impl->dispatchToClaimers(code, touch);
    }
}

bool EventDispatcher::dispatchKey(KeyCode key, bool pressed, Node* root) {
    bool heard = false;
    for (const Registered& entry : _impl->ordered(EventListener::Type::KEYBOARD, root)) {
        auto* keyListener = static_cast<EventListenerKeyboard*>(entry.listener.get());
        if (!entry.canHear())
            continue;
        // Set before looking for a handler, so a listener that handles only presses still counts
        // as hearing a release, and nothing is logged.
        heard = true;
        const auto& handler = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (!handler)
            continue;
        NodeBranchHold keepNode(keyListener->getAssociatedNode());
        // The first handler to return true consumes the key, and listeners further down do not get
        // it.
        if (callHandler(handler, key))
            return true;
    }
    if (!heard) {
        log("EventDispatcher: key %s %s with no keyboard listener, ignored", keyName(key),
            pressed ? "pressed" : "released");
    }
    return false;
}

} // namespace engine
