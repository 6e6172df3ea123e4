#pragma once

#include "Actions/ActionInterval.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions together, all started at once; it lasts as long as the longest one.
class Spawn : public ActionInterval {
public:
    // Null (with a log line) for an empty list or a null item.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    Spawn(const std::vector<FiniteTimeAction*>& actions, float duration);

private:
    struct Item {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };
    std::vector<Item> _items;
};

} // namespace engine
