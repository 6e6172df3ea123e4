#pragma once

#include "Actions/FadeTo.h"

namespace engine {

// Fades the node's own opacity to 255 (fully opaque).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

protected:
    using FadeTo::FadeTo;
};

} // namespace engine
