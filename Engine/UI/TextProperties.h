#pragma once

#include "Base/Types.h"

#include <string>

namespace engine::ui {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Everything the renderer needs to draw a text: the string, a TTF file name (empty: the default
// font), its size in design units, colour, alignment inside the wrap area (zero: one unwrapped line).
struct TextProperties {
    std::string text;
    std::string fontName;
    float fontSize = 20.0f;
    Color4B color{255, 255, 255, 255};
    TextHAlignment horizontalAlignment = TextHAlignment::LEFT;
    TextVAlignment verticalAlignment = TextVAlignment::TOP;
    Size areaSize;
};

} // namespace engine::ui
