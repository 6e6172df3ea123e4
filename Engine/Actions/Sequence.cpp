/*
 * Plays actions in a row by turning overall progress into time and comparing it with precomputed
 * end times. One update may finish several actions, and _current marks the one running.
 */
#include "Actions/Sequence.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (!checkActions(actions, "Sequence"))
        return nullptr;
    std::vector<float> ends;
    float end = 0;
    // Running sums: lengths 1, 0 and 2 give the ends 1, 1 and 3.
    for (FiniteTimeAction* action : actions)
        ends.push_back(end += action->getDuration());
    return autoreleased(new Sequence(actions, ends));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions, const std::vector<float>& ends)
    : ActionInterval(checkedDuration(ends.back(), "Sequence")), _actions(actions.begin(), actions.end()),
      _ends(ends) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _actions.front()->startWithTarget(target);
}

void Sequence::stop() {
    // After the last action _current equals the list size, so the range check must come first.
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
        if (!finishing && time < _ends[_current] && length > 0) {
            // With length 2 and end 3, time 2 gives (2 - 1) / 2 = 0.5.
            action->update((time - (_ends[_current] - length)) / length);
            return;
        }
        action->update(1.0f);
        // The update may have stopped the sequence, and stop has then already dealt with the
        // current action.
        if (!isRunning())
            return;
        action->stop();
        if (++_current < _actions.size())
            _actions[_current]->startWithTarget(_target);
    }
}

} // namespace engine
