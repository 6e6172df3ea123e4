#pragma once

#include "Actions/ActionInterval.h"

namespace engine {

// Does nothing for its duration: the pause between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

protected:
    using ActionInterval::ActionInterval;
};

} // namespace engine
