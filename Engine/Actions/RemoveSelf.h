#pragma once

#include "Actions/ActionInstant.h"

namespace engine {

// Removes the node from its parent with clean-up, which stops this action and the rest of any
// sequence it is part of.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float progress) override;

protected:
    RemoveSelf() = default;
};

} // namespace engine
