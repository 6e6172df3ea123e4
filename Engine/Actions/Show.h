#pragma once

#include "Actions/ActionInstant.h"

namespace engine {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float progress) override;

protected:
    Show() = default;
};

} // namespace engine
