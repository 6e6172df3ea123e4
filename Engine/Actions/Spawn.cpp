/*
 * Runs actions side by side on one clock, the longest length being the total. Each item turns the
 * shared time into its own progress and is stopped once it reaches its end, while longer ones go
 * on.
 */
#include "Actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (!checkActions(actions, "Spawn"))
        return nullptr;
    float longest = 0;
    for (FiniteTimeAction* action : actions)
        longest = std::max(longest, action->getDuration());
    return autoreleased(new Spawn(actions, longest));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions, float duration) : ActionInterval(duration) {
    for (FiniteTimeAction* action : actions)
        _items.push_back({RefPtr<FiniteTimeAction>(action)});
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Item& item : _items) {
        item.finished = false;
        item.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (Item& item : _items) {
        if (!item.finished && item.action->isRunning())
            item.action->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    float time = progress >= 1 ? _duration : progress * _duration;
    for (Item& item : _items) {
        // Another update would repeat a finished callback or overwrite the property with the end
        // value.
        if (item.finished)
            continue;
        float length = item.action->getDuration();
        // At time 1 an item of length 2 gets 0.5; zero-length items get 1 on the first update,
        // which also avoids dividing by zero.
        float local = length > 0 && time < length ? time / length : 1.0f;
        item.action->update(local);
        // A callback may have stopped the spawn, so the remaining items must not be updated.
        if (!isRunning())
            return;
        if (local < 1)
            continue;
        item.finished = true;
        item.action->stop();
    }
}

} // namespace engine
