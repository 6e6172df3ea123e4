/*
 * Apart from the plain delay, these actions drive child actions by hand: a parent starts a child,
 * feeds it progress worked out from its own clock, then stops it. Sequence, Spawn and Repeat turn
 * their progress into seconds in update, while RepeatForever has no end and keeps its time in
 * step. A child's update may stop the parent, for example through a callback, so isRunning is
 * checked after a child's final update, before more state changes.
 */
#include "Actions/Composites.h"

#include "Base/Log.h"

#include <algorithm>

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(checkedDuration(duration, "DelayTime")));
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (!checkActions(actions, "Sequence"))
        return nullptr;
    std::vector<float> ends;
    float end = 0;
    // Running totals: durations 1, 0 and 2 give ends 1, 1 and 3.
    for (FiniteTimeAction* action : actions)
        ends.push_back(end += action->getDuration());
    return autoreleased(new Sequence(actions, ends));
}

// ends.back() needs a non-empty list, which checkActions ensures in create.
Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions, const std::vector<float>& ends)
    : ActionInterval(checkedDuration(ends.back(), "Sequence")), _actions(actions.begin(), actions.end()),
      _ends(ends) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _actions.front()->startWithTarget(target);
}

void Sequence::stop() {
    // Once the last child has finished, _current equals the list size, so the index is tested
    // first.
    if (_current < _actions.size() && _actions[_current]->isRunning())
        _actions[_current]->stop();
    ActionInterval::stop();
}

void Sequence::update(float progress) {
    bool finishing = progress >= 1;
    float time = finishing ? _duration : progress * _duration;
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current].get();
        float length = action->getDuration();
        // With ends 1, 1 and 3, progress 0.5 is 1.5 seconds: the first two children finish in this
        // call and the third gets (1.5 - 1) / 2 = 0.25. A zero-length child is finished at once,
        // which also avoids dividing by zero.
        if (!finishing && time < _ends[_current] && length > 0) {
            action->update((time - (_ends[_current] - length)) / length);
            return;
        }
        action->update(1.0f);
        // Going on after a stop would start the next child of a sequence that has ended.
        if (!isRunning())
            return;
        action->stop();
        if (++_current < _actions.size())
            _actions[_current]->startWithTarget(_target);
    }
}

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
        // Cleared so that a replayed spawn runs its children again.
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
        if (item.finished)
            continue;
        float length = item.action->getDuration();
        // With lengths 1 and 2, progress 0.75 is 1.5 seconds: the first child gets 1, the second
        // 0.75.
        float local = length > 0 && time < length ? time / length : 1.0f;
        item.action->update(local);
        if (!isRunning())
            return;
        if (local < 1)
            continue;
        // Later updates then skip this child, and stop does not stop it twice.
        item.finished = true;
        item.action->stop();
    }
}

bool RepeatingAction::checkInner(FiniteTimeAction* inner, const char* actionName) {
    if (inner)
        return true;
    log("%s: null action refused", actionName);
    return false;
}

void RepeatingAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _inner->startWithTarget(target);
}

void RepeatingAction::stop() {
    // The inner action is already stopped after the last cycle of a Repeat.
    if (_inner->isRunning())
        _inner->stop();
    ActionInterval::stop();
}

bool RepeatingAction::finishCycle(bool restart) {
    // The inner action gets its exact end value before it is stopped, counted and perhaps
    // restarted.
    _inner->update(1.0f);
    if (!isRunning())
        return false;
    _inner->stop();
    ++_completed;
    if (restart)
        _inner->startWithTarget(_target);
    return true;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    // Checked before construction, because the constructor reads the inner duration.
    if (!checkInner(action, "Repeat"))
        return nullptr;
    if (times == 0) {
        log("Repeat: zero times refused");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* inner, unsigned int times)
    : RepeatingAction(inner, checkedDuration(inner->getDuration() * static_cast<float>(times), "Repeat")),
      _times(times) {}

void Repeat::update(float progress) {
    // At full progress time is ignored, so rounding cannot leave the last cycle open.
    bool finishing = progress >= 1;
    float length = _inner->getDuration();
    float time = progress * _duration;
    while (_completed < _times) {
        float cycleStart = length * static_cast<float>(_completed);
        // Three cycles of 0.5 last 1.5; at progress 0.5, time is 0.75, so one cycle finishes and
        // the second gets (0.75 - 0.5) / 0.5 = 0.5.
        if (!finishing && length > 0 && time < cycleStart + length) {
            _inner->update((time - cycleStart) / length);
            return;
        }
        if (!finishCycle(_completed + 1 < _times))
            return;
    }
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!checkInner(action, "RepeatForever"))
        return nullptr;
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::step(float dt) {
    // _elapsed counts the time into the current cycle.
    if (_firstTick) {
        // The dt of the first step is not counted.
        _firstTick = false;
    } else {
        _elapsed += dt;
    }
    float length = _inner->getDuration();
    // A zero length would keep the loop below running forever.
    if (length <= 0) {
        finishCycle(true);
        return;
    }
    // With length 0.5, an _elapsed of 0.7 finishes one cycle, leaves 0.2 and gives the new cycle
    // progress 0.4.
    while (_elapsed >= length) {
        if (!finishCycle(true))
            return;
        _elapsed -= length;
    }
    _inner->update(_elapsed / length);
}

} // namespace engine
