/*
 * Makes the target visible in one update; without a target nothing happens.
 */
#include "Actions/Show.h"

#include "Scene/Node.h"

namespace engine {

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float) {
    if (_target)
        _target->setVisible(true);
}

} // namespace engine
