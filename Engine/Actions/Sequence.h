#pragma once

#include "Actions/ActionInterval.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions one after another. Each one starts (captures its start values) when the sequence
// reaches it; a step that stops the sequence (a callback stopping the node's actions or removing the
// node with clean-up) ends it there: the rest never runs.
class Sequence : public ActionInterval {
public:
    // Null (with a log line) for an empty list or a null item.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    Sequence(const std::vector<FiniteTimeAction*>& actions, const std::vector<float>& ends);

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<float> _ends; // time at which each action ends, from the start of the sequence
    std::size_t _current = 0;
};

} // namespace engine
