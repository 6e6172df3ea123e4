#pragma once

#include "Actions/EaseElastic.h"

namespace engine {

// Elastic end: 2^(-10t) sin((t - p/4) 2pi / p) + 1.
class EaseElasticOut : public EaseElastic {
public:
    // Null (with a log line) for a null action or a period that is not a finite positive number.
    static EaseElasticOut* create(ActionInterval* action, float period = DEFAULT_PERIOD);
    float ease(float t) const override;

protected:
    using EaseElastic::EaseElastic;
};

} // namespace engine
