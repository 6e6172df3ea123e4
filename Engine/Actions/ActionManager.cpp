#include "Actions/ActionManager.h"

#include "Actions/Action.h"
#include "Base/Log.h"
#include "Scene/Node.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace engine {

struct ActionManager::Impl {
    struct Element {
        std::vector<Action*> actions; // each holds one reference
        bool paused = false;
    };

    std::unordered_map<const Node*, Element> elements;
    // Targets in the order they first got an action, so that frames are deterministic.
    std::vector<Node*> order;
    std::vector<Node*> targetScratch;
    std::vector<Action*> actionScratch;

    Element* find(const Node* target) {
        auto it = elements.find(target);
        return it == elements.end() ? nullptr : &it->second;
    }

    void eraseElementIfEmpty(const Node* target) {
        auto it = elements.find(target);
        if (it == elements.end() || !it->second.actions.empty()) return;
        elements.erase(it);
        order.erase(std::find(order.begin(), order.end(), target));
    }

    void detach(Element& element, std::size_t index) {
        Action* action = element.actions[index];
        element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
        action->release();
    }
};

ActionManager::ActionManager() : _impl(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: null action or target ignored");
        return;
    }
    Impl::Element* element = _impl->find(target);
    if (!element) {
        element = &_impl->elements[target];
        element->paused = paused;
        _impl->order.push_back(target);
    }
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
        log("ActionManager::addAction: the action already runs on this target, ignored");
        return;
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    for (Node* target : std::vector<Node*>(_impl->order)) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl::Element* element = _impl->find(target);
    if (!element) return;
    std::vector<Action*> actions;
    actions.swap(element->actions);
    _impl->eraseElementIfEmpty(target);
    for (Action* action : actions) {
        action->stop();
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    Impl::Element* element = _impl->find(target);
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end()) return;
    RefPtr<Action> keep(action);
    _impl->detach(*element, static_cast<std::size_t>(it - element->actions.begin()));
    _impl->eraseElementIfEmpty(target);
    action->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    while (Action* action = getActionByTag(tag, target)) removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Impl::Element* element = _impl->find(target);
    if (!element || tag == Action::INVALID_TAG) return nullptr;
    for (Action* action : element->actions) {
        if (action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Impl::Element* element = _impl->find(target);
    return element ? element->actions.size() : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& [target, element] : _impl->elements) count += element.actions.size();
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Impl::Element* element = _impl->find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Impl::Element* element = _impl->find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Impl::Element* element = _impl->find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    // Callbacks may change anything: walk copies and look every target and action up again.
    std::vector<Node*> targets;
    targets.swap(_impl->targetScratch);
    targets.assign(_impl->order.begin(), _impl->order.end());
    std::vector<Action*> actions;
    actions.swap(_impl->actionScratch);
    for (Node* target : targets) {
        Impl::Element* element = _impl->find(target);
        if (!element || element->paused) continue;
        RefPtr<Node> keepTarget(target);
        actions.assign(element->actions.begin(), element->actions.end());
        for (Action* action : actions) action->retain();
        for (Action* action : actions) {
            element = _impl->find(target);
            if (!element || element->paused) break;
            auto it = std::find(element->actions.begin(), element->actions.end(), action);
            if (it == element->actions.end()) continue;
            action->step(dt);
            element = _impl->find(target);
            if (!element || !action->isDone()) continue;
            it = std::find(element->actions.begin(), element->actions.end(), action);
            if (it == element->actions.end()) continue;
            _impl->detach(*element, static_cast<std::size_t>(it - element->actions.begin()));
            _impl->eraseElementIfEmpty(target);
            action->stop();
        }
        for (Action* action : actions) action->release();
        actions.clear();
    }
    targets.clear();
    _impl->targetScratch.swap(targets);
    _impl->actionScratch.swap(actions);
}

} // namespace engine
