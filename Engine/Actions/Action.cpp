#include "Actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

void Action::stop() {
    _target = nullptr;
}

void Action::update(float) {}

} // namespace engine
