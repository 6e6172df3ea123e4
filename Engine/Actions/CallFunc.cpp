/*
 * Runs a stored function on update, ignoring progress; an empty one is skipped.
 */
#include "Actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw.
    if (_function)
        _function();
}

} // namespace engine
