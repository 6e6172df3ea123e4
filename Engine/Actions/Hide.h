#pragma once

#include "Actions/ActionInstant.h"

namespace engine {

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float progress) override;

protected:
    Hide() = default;
};

} // namespace engine
