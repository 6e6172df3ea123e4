/*
 * Steps the actions of many nodes once per frame and lets their callbacks change the set of
 * actions meanwhile. A target with actions has one live element, reached through a hash table for
 * lookups and through an ordered list for stepping. Removal during a step empties slots and
 * retires elements instead of erasing them; the clean-up follows when the target's step or the
 * whole frame is over. The manager retains an action when it is added, and calls stop and then
 * release when it finishes or is removed.
 */
#include "Actions/ActionManager.h"

#include "Actions/Action.h"
#include "Base/Log.h"
#include "Scene/Node.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The actions of one target. While the manager steps it, removed actions leave a null slot behind
// (indices stay valid for the step loop) and the slots are compacted afterwards.
struct Element {
    Node* target = nullptr;
    std::vector<Action*> actions; // each non-null slot holds one reference
    std::size_t running = 0;      // non-null slots
    bool paused = false;
    bool retired = false; // out of the lookup table; freed at the next compaction
    bool stepping = false;
};

} // namespace

struct ActionManager::Impl {
    // Live elements only: a target that gets an action after its element was retired receives a
    // new element at the end of the list.
    std::unordered_map<const Node*, Element*> byTarget;
    // Owns the elements, in the order their targets got a first action, so that frames are
    // deterministic. Retired elements stay until a compaction, so that the step loop never sees a
    // freed element.
    std::vector<std::unique_ptr<Element>> elements;
    std::size_t retiredCount = 0;
    bool updating = false;

    Element* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    // The paused flag counts only for a new element; a target that already has actions keeps its
    // present state.
    Element& obtain(Node* target, bool paused) {
        if (Element* element = find(target))
            return *element;
        elements.push_back(std::make_unique<Element>());
        Element& element = *elements.back();
        element.target = target;
        element.paused = paused;
        byTarget.emplace(target, &element);
        return element;
    }

    // Takes the action out of its slot; the caller stops and releases it.
    Action* takeOut(Element& element, std::size_t index) {
        Action* action = element.actions[index];
        if (element.stepping) {
            element.actions[index] = nullptr;
        } else {
            element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
        }
        --element.running;
        return action;
    }

    // The element may be freed here, so callers must not touch it afterwards.
    void retireIfEmpty(Element& element) {
        if (element.running > 0 || element.retired)
            return;
        byTarget.erase(element.target);
        element.retired = true;
        ++retiredCount;
        // Outside a frame, compaction waits until more than half the elements are retired, so that
        // single removals stay cheap: of 4 elements, the third retirement triggers it.
        if (!updating && retiredCount * 2 > elements.size())
            compact();
    }

    void compact() {
        std::erase_if(elements, [](const std::unique_ptr<Element>& element) { return element->retired; });
        retiredCount = 0;
    }

    void stepElement(Element& element, float dt) {
        // A callback may remove the target or an ancestor: they live until its actions have stepped.
        NodeBranchHold keepTarget(element.target);
        element.stepping = true;
        std::size_t count = element.actions.size(); // actions added meanwhile start next frame
        for (std::size_t i = 0; i < count && !element.retired && !element.paused; ++i) {
            Action* action = element.actions[i];
            if (!action)
                continue;
            // A callback may remove its own action, which drops the manager's reference while step
            // is still running.
            RefPtr<Action> keepAction(action);
            action->step(dt);
            // A changed slot means the action was already removed, stopped and released, so doing
            // it again would drop a reference no longer held. The slot is read again by index
            // because an added action may have moved the vector's storage.
            if (element.actions[i] != action || !action->isDone())
                continue;
            takeOut(element, i);
            action->stop();
            action->release();
        }
        element.stepping = false;
        if (element.running != element.actions.size())
            std::erase(element.actions, nullptr);
        // Actions that finish in the loop leave through takeOut alone, so an element they emptied
        // is retired only here.
        retireIfEmpty(element);
    }
};

ActionManager::ActionManager() : _impl(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: null action or target ignored");
        return;
    }
    if (action->isRunning()) {
        log("ActionManager::addAction: the action already runs, ignored");
        return;
    }
    Element& element = _impl->obtain(target, paused);
    action->retain();
    element.actions.push_back(action);
    ++element.running;
    // Start values are captured at once even when the target is paused; only the steps wait.
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    // The targets are copied first because each removal may compact the element list and break an
    // iteration over it.
    std::vector<Node*> targets;
    for (const auto& element : _impl->elements) {
        if (!element->retired)
            targets.push_back(element->target);
    }
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = _impl->find(target);
    if (!element)
        return;
    // The actions leave the element before any of them is stopped: retireIfEmpty may free the
    // element, and a stop override may call back into the manager.
    std::vector<Action*> taken;
    if (element->stepping) {
        for (Action*& slot : element->actions) {
            if (slot)
                taken.push_back(std::exchange(slot, nullptr));
        }
    } else {
        taken.swap(element->actions);
    }
    element->running = 0;
    _impl->retireIfEmpty(*element);
    for (Action* action : taken) {
        action->stop();
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    // An action that never started has a null original target, which finds no element; one that
    // finished is no longer in the slots. Both calls do nothing.
    Element* element = _impl->find(action->getOriginalTarget());
    if (!element)
        return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end())
        return;
    _impl->takeOut(*element, static_cast<std::size_t>(it - element->actions.begin()));
    _impl->retireIfEmpty(*element);
    action->stop();
    action->release();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target))
        removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = _impl->find(target);
    // Actions carry INVALID_TAG until a tag is set, so searching for it would match an arbitrary
    // untagged one.
    if (!element || tag == Action::INVALID_TAG)
        return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag)
            return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = _impl->find(target);
    return element ? element->running : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& [target, element] : _impl->byTarget)
        count += element->running;
    return count;
}

// Without actions a target has no element to hold the pause, which is why addAction takes the
// state as an argument.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = _impl->find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = _impl->find(target))
        element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = _impl->find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    if (_impl->updating) {
        log("ActionManager::update: called from inside an action step, ignored");
        return;
    }
    if (!std::isfinite(dt) || dt < 0) {
        log("ActionManager::update: invalid frame time %g, using 0", dt);
        // Actions are still stepped with 0, so first steps and zero-length actions go ahead.
        dt = 0;
    }
    _impl->updating = true;
    // Targets that get a first action meanwhile start next frame.
    std::size_t count = _impl->elements.size();
    for (std::size_t i = 0; i < count; ++i) {
        Element& element = *_impl->elements[i];
        if (!element.retired && !element.paused)
            _impl->stepElement(element, dt);
    }
    _impl->updating = false;
    if (_impl->retiredCount > 0)
        _impl->compact();
}

} // namespace engine
