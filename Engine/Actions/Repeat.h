#pragma once

#include "Actions/RepeatingAction.h"

namespace engine {

// Plays an action a given number of times (at least once) in a row.
class Repeat : public RepeatingAction {
public:
    // Null (with a log line) for a null action or zero times.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    void update(float progress) override;

protected:
    Repeat(FiniteTimeAction* inner, unsigned int times);

private:
    unsigned int _times;
};

} // namespace engine
