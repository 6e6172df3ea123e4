#pragma once

#include "Actions/ActionInterval.h"

namespace engine {

// Runs an interval action with its progress passed through an easing curve.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    // The easing curve, t in [0, 1]; 0 and 1 map onto themselves.
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), _inner(inner) {}
    static bool checkInner(ActionInterval* inner, const char* actionName);
    // False (with a log line) when a rate or period is not a finite positive number.
    static bool checkPositive(float value, const char* actionName, const char* what);

private:
    RefPtr<ActionInterval> _inner;
};

} // namespace engine
