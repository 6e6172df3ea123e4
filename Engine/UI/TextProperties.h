#pragma once

#include "Base/Types.h"

#include <string>

namespace engine {
class Canvas;
}

namespace engine::ui {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Everything needed to draw a text: the string, a TTF file name (empty: the default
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

// Draws the text aligned inside `box`, its colour multiplied by `tint`. Without a box (a zero side)
// the rendered line is placed by `anchor` around the origin.
void drawText(Canvas& canvas, const TextProperties& properties, const Size& box, const Vec2& anchor,
              const AffineTransform& transform, const Color4B& tint);

} // namespace engine::ui
