#pragma once

#include "Actions/EaseElastic.h"

namespace engine {

// Elastic start: -2^(10(t - 1)) sin((t - 1 - p/4) 2pi / p).
class EaseElasticIn : public EaseElastic {
public:
    // Null (with a log line) for a null action or a period that is not a finite positive number.
    static EaseElasticIn* create(ActionInterval* action, float period = DEFAULT_PERIOD);
    float ease(float t) const override;

protected:
    using EaseElastic::EaseElastic;
};

} // namespace engine
