#pragma once

#include "Actions/PropertyTween.h"

namespace engine {

// Turns the node to an angle in degrees through the literal difference: from 0 to 1800 is five
// full turns, never the shortest way.
class RotateTo : public PropertyTween<float> {
public:
    static RotateTo* create(float duration, float degrees);

protected:
    RotateTo(float duration, float amount) : PropertyTween(duration), _amount(amount) {}

    float read(const Node& target) const override;
    void write(Node& target, const float& value) override;
    float endFrom(const float&) const override { return _amount; }

    // The goal angle here; the turn in subclasses that rotate "by".
    float _amount;
};

} // namespace engine
