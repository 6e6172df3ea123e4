#pragma once

#include "Actions/Action.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// Actions that time and combine other actions: a pause, one after another, all at once, repeats.

namespace engine {

// Does nothing for its duration: the pause between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

protected:
    using ActionInterval::ActionInterval;
};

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

// Common part of Repeat and RepeatForever: one inner action replayed cycle after cycle, restarted
// (start values captured again) at the start of each cycle.
class RepeatingAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    RepeatingAction(FiniteTimeAction* inner, float duration) : ActionInterval(duration), _inner(inner) {}
    static bool checkInner(FiniteTimeAction* inner, const char* actionName);

    // Ends the running cycle and starts the next one when `restart`; false when the cycle's last
    // step stopped this action.
    bool finishCycle(bool restart);

    RefPtr<FiniteTimeAction> _inner;
    std::uint64_t _completed = 0;
};

// Plays an action a given number of times (at least once) in a row.
class Repeat : public RepeatingAction {
public:
    // Null (with a log line) for a null action or zero times.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    void update(float progress) override;

protected:
    Repeat(FiniteTimeAction* inner, unsigned int times);

private:
    unsigned int _times;
};

// Plays an action again and again until stopped; time left over at the end of a cycle carries into
// the next one. An inner action of zero length plays once per frame.
class RepeatForever : public RepeatingAction {
public:
    // Null (with a log line) for a null action.
    static RepeatForever* create(FiniteTimeAction* action);
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    explicit RepeatForever(FiniteTimeAction* inner) : RepeatingAction(inner, 0) {}
};

} // namespace engine
