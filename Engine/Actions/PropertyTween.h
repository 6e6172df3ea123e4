#pragma once

#include "Actions/ActionInterval.h"

namespace engine {

// An interval action that moves one node property from the value it has at the start to an end
// value derived from it (the goal of a "To" action, start plus offset for a "By" action).
template <typename T> class PropertyTween : public ActionInterval {
public:
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        _start = read(*target);
        _end = endFrom(_start);
    }

    void update(float progress) override {
        if (_target)
            write(*_target, valueAt(progress));
    }

protected:
    explicit PropertyTween(float duration) : ActionInterval(duration) {}

    // Exact at both ends, so a finished tween leaves exactly its end value.
    T valueAt(float progress) const { return _start * (1.0f - progress) + _end * progress; }

    virtual T read(const Node& target) const = 0;
    virtual void write(Node& target, const T& value) = 0;
    virtual T endFrom(const T& start) const = 0;

    T _start{};
    T _end{};
};

} // namespace engine
