/*
 * Each easing wraps one inner action and changes only the progress that action sees. A create call
 * checks its arguments first, then the constructor takes the inner duration, so both last equally
 * long. Starting and stopping are passed on to the inner action, and update sends progress through
 * the virtual ease, where the curves differ.
 */
#include "Actions/Easings.h"

#include "Base/Log.h"

#include <cmath>
#include <numbers>

namespace engine {

bool ActionEase::checkInner(ActionInterval* inner, const char* actionName) {
    if (inner)
        return true;
    log("%s: null action refused", actionName);
    return false;
}

bool ActionEase::checkPositive(float value, const char* actionName, const char* what) {
    // The finite test also refuses infinity, which would pass the comparison with 0.
    if (std::isfinite(value) && value > 0)
        return true;
    log("%s: invalid %s %g refused", actionName, what, value);
    return false;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action may already be stopped, so it is asked first.
    if (_inner->isRunning())
        _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    // Elastic curves can hand the inner action values below 0 or above 1.
    _inner->update(ease(progress));
}

bool EaseRateAction::checkRate(ActionInterval* inner, float rate, const char* actionName) {
    // The null check comes first and ends the test, so one refusal logs one line.
    return checkInner(inner, actionName) && checkPositive(rate, actionName, "rate");
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!checkRate(action, rate, "EaseIn"))
        return nullptr;
    return autoreleased(new EaseIn(action, rate));
}

float EaseIn::ease(float t) const {
    // A rate above 1 starts slowly, 1 is linear, and below 1 starts fast.
    return std::pow(t, _rate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!checkRate(action, rate, "EaseOut"))
        return nullptr;
    return autoreleased(new EaseOut(action, rate));
}

float EaseOut::ease(float t) const {
    // checkRate has ruled out a zero rate, so the division is defined.
    return std::pow(t, 1.0f / _rate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (!checkRate(action, rate, "EaseInOut"))
        return nullptr;
    return autoreleased(new EaseInOut(action, rate));
}

float EaseInOut::ease(float t) const {
    // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
    if (t < 0.5f)
        return std::pow(2 * t, _rate) / 2;
    return 1 - std::pow(2 - 2 * t, _rate) / 2;
}

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    if (!checkInner(action, "EaseExponentialIn"))
        return nullptr;
    return autoreleased(new EaseExponentialIn(action));
}

float EaseExponentialIn::ease(float t) const {
    // 2^-10 at t = 0 would start the inner action slightly ahead.
    return t == 0 ? 0.0f : std::exp2(10 * (t - 1));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    if (!checkInner(action, "EaseExponentialOut"))
        return nullptr;
    return autoreleased(new EaseExponentialOut(action));
}

float EaseExponentialOut::ease(float t) const {
    // Without the exact 1 the inner action would end at about 0.999.
    return t == 1 ? 1.0f : 1 - std::exp2(-10 * t);
}

bool EaseElastic::checkPeriod(ActionInterval* inner, float period, const char* actionName) {
    return checkInner(inner, actionName) && checkPositive(period, actionName, "period");
}

float EaseElastic::swing(float x) const {
    // One full swing per period; an x of -period / 4 gives -1.
    return std::sin(x * 2 * std::numbers::pi_v<float> / _period);
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    if (!checkPeriod(action, period, "EaseElasticIn"))
        return nullptr;
    return autoreleased(new EaseElasticIn(action, period));
}

float EaseElasticIn::ease(float t) const {
    if (t == 0 || t == 1)
        return t;
    // With period 0.3, t = 0.9 gives about -0.25, a swing back before the end.
    return -std::exp2(10 * (t - 1)) * swing(t - 1 - _period / 4);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    if (!checkPeriod(action, period, "EaseElasticOut"))
        return nullptr;
    return autoreleased(new EaseElasticOut(action, period));
}

float EaseElasticOut::ease(float t) const {
    if (t == 0 || t == 1)
        return t;
    // With period 0.3, t = 0.1 gives about 1.25, past the end value.
    return std::exp2(-10 * t) * swing(t - _period / 4) + 1;
}

} // namespace engine
