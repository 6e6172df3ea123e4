#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class Action;
class Node;

// Runs actions on nodes. Actions of paused targets (nodes off the stage) do not advance.
// An action callback may stop, add or remove actions of any target, remove its own target or an
// ancestor with clean-up, or replace the scene: the manager never touches a dead action or target.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
