/*
 * Carries out zero-length actions: a step marks the action done and calls update once, where the
 * subclass acts on the target or calls its stored function. The updates ignore their progress
 * argument, so a caller that skips step and calls update directly gets the same effect.
 */
#include "Actions/InstantActions.h"

#include "Scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Cleared so that an action that has already been stepped can be started again.
    _done = false;
}

void ActionInstant::step(float) {
    // Set before update, so a callback run from there already sees isDone as true.
    _done = true;
    update(1.0f);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    if (_function)
        _function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float) {
    if (_function && _target)
        _function(_target);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float) {
    if (_target)
        _target->setVisible(false);
}

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float) {
    if (_target)
        _target->setVisible(true);
}

Place* Place::create(const Vec2& position) {
    if (!checkFinite(position.x, "Place", "x") || !checkFinite(position.y, "Place", "y"))
        return nullptr;
    return autoreleased(new Place(position));
}

void Place::update(float) {
    if (_target)
        _target->setPosition(_position);
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

void RemoveSelf::update(float) {
    if (_target)
        _target->removeFromParentAndCleanup(true);
}

} // namespace engine
