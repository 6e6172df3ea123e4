/*
 * Removes the target from its parent in one update; without a target nothing happens.
 */
#include "Actions/RemoveSelf.h"

#include "Scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

void RemoveSelf::update(float) {
    if (_target)
        _target->removeFromParentAndCleanup(true);
}

} // namespace engine
