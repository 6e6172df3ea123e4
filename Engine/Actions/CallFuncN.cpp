/*
 * Passes the running action's node to a stored function on update.
 */
#include "Actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float) {
    // Without a target the call is skipped.
    if (_function && _target)
        _function(_target);
}

} // namespace engine
