#pragma once

#include "Actions/FadeTo.h"

namespace engine {

// Fades the node's own opacity to 0 (fully transparent).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

protected:
    using FadeTo::FadeTo;
};

} // namespace engine
