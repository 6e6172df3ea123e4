/*
 * Finishes an action in one step; starting rearms it.
 */
#include "Actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    // Set before update, so a restart inside it sticks.
    _done = true;
    update(1.0f);
}

} // namespace engine
