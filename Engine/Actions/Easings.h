#pragma once

#include "Actions/Action.h"

// Actions that run an inner interval action along a curve of its progress.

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

// An easing shaped by a rate (the power of the curve).
class EaseRateAction : public ActionEase {
protected:
    EaseRateAction(ActionInterval* inner, float rate) : ActionEase(inner), _rate(rate) {}
    static bool checkRate(ActionInterval* inner, float rate, const char* actionName);

    float _rate;
};

// Starts slowly: t^rate.
class EaseIn : public EaseRateAction {
public:
    // Null (with a log line) for a null action or a rate that is not a finite positive number.
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    using EaseRateAction::EaseRateAction;
};

// Ends slowly: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    // Null (with a log line) for a null action or a rate that is not a finite positive number.
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    using EaseRateAction::EaseRateAction;
};

// Starts and ends slowly: (2t)^rate / 2, then 1 - (2 - 2t)^rate / 2.
class EaseInOut : public EaseRateAction {
public:
    // Null (with a log line) for a null action or a rate that is not a finite positive number.
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    using EaseRateAction::EaseRateAction;
};

// Exponential start: 0 at 0, else 2^(10(t - 1)).
class EaseExponentialIn : public ActionEase {
public:
    // Null (with a log line) for a null action.
    static EaseExponentialIn* create(ActionInterval* action);
    float ease(float t) const override;

protected:
    using ActionEase::ActionEase;
};

// Exponential end: 1 at 1, else 1 - 2^(-10t).
class EaseExponentialOut : public ActionEase {
public:
    // Null (with a log line) for a null action.
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float t) const override;

protected:
    using ActionEase::ActionEase;
};

// An easing that overshoots and swings back, with a period (0.3 by default).
class EaseElastic : public ActionEase {
public:
    static constexpr float DEFAULT_PERIOD = 0.3f;

protected:
    EaseElastic(ActionInterval* inner, float period) : ActionEase(inner), _period(period) {}
    static bool checkPeriod(ActionInterval* inner, float period, const char* actionName);
    // sin(x * 2 pi / period), the swing both curves share.
    float swing(float x) const;

    float _period;
};

// Elastic start: -2^(10(t - 1)) sin((t - 1 - p/4) 2pi / p).
class EaseElasticIn : public EaseElastic {
public:
    // Null (with a log line) for a null action or a period that is not a finite positive number.
    static EaseElasticIn* create(ActionInterval* action, float period = DEFAULT_PERIOD);
    float ease(float t) const override;

protected:
    using EaseElastic::EaseElastic;
};

// Elastic end: 2^(-10t) sin((t - p/4) 2pi / p) + 1.
class EaseElasticOut : public EaseElastic {
public:
    // Null (with a log line) for a null action or a period that is not a finite positive number.
    static EaseElasticOut* create(ActionInterval* action, float period = DEFAULT_PERIOD);
    float ease(float t) const override;

protected:
    using EaseElastic::EaseElastic;
};

} // namespace engine
