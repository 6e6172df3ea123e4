/*
 * Makes the target node invisible on update, doing nothing without a target.
 */
#include "Actions/Hide.h"

#include "Scene/Node.h"

namespace engine {

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float) {
    if (_target)
        _target->setVisible(false);
}

} // namespace engine
