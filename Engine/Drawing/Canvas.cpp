/*
 * Small colour and rectangle helpers for code that draws on a Canvas.
 */
#include "Drawing/Canvas.h"

#include "Render/Texture.h"
#include "Scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t scaleByte(int value, int scale) {
    // Multiplied as int and rounded down: 200 scaled by 128 gives 100.
    return static_cast<uint8_t>(value * scale / 255);
}
} // namespace

Color4B tinted(const Color4B& color, const Color4B& tint) {
    return {scaleByte(color.r, tint.r), scaleByte(color.g, tint.g), scaleByte(color.b, tint.b),
            scaleByte(color.a, tint.a)};
}

Color4B toColor4B(const Color4F& color) {
    // Clamped first, since a value outside 0 to 1 would not fit a byte; 0.5 becomes 127.5 and
    // rounds to 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Color4B displayedColor4B(const Node& node) {
    return Color4B(node.getDisplayedColor(), node.getDisplayedOpacity());
}

Rect wholePictureRect(const Texture& texture) {
    return {Vec2(), texture.getContentSize()};
}

} // namespace engine
