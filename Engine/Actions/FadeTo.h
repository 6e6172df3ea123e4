#pragma once

#include "Actions/PropertyTween.h"

#include <cstdint>

namespace engine {

// Changes the node's own opacity to a value (rounded, kept within 0..255 when an easing overshoots).
class FadeTo : public PropertyTween<float> {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);

protected:
    FadeTo(float duration, std::uint8_t opacity) : PropertyTween(duration), _opacity(opacity) {}

    float read(const Node& target) const override;
    void write(Node& target, const float& value) override;
    float endFrom(const float&) const override { return _opacity; }

private:
    std::uint8_t _opacity;
};

} // namespace engine
