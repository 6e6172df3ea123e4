/*
 * Has the canvas render a text to a picture, works out where that picture goes inside the box or
 * around the anchor, and draws it there with the tinted colour.
 */
#include "UI/TextProperties.h"

#include "Drawing/Canvas.h"
#include "Render/Texture.h"

#include <cmath>

namespace engine::ui {

namespace {
// Room is box size minus text size: 40 spare units give 20 for CENTER. It is negative when the
// text is larger, so centred text sticks out equally on both sides.
float alignedX(TextHAlignment alignment, float room) {
    if (alignment == TextHAlignment::CENTER)
        return room / 2;
    return alignment == TextHAlignment::RIGHT ? room : 0;
}

// Y grows upwards here: TOP takes all the room and BOTTOM none.
float alignedY(TextVAlignment alignment, float room) {
    if (alignment == TextVAlignment::CENTER)
        return room / 2;
    return alignment == TextVAlignment::TOP ? room : 0;
}
} // namespace

void drawText(Canvas& canvas, const TextProperties& properties, const Size& box, const Vec2& anchor,
              const AffineTransform& transform, const Color4B& tint) {
    const int pixelSize = static_cast<int>(std::lround(properties.fontSize));
    const int wrap = static_cast<int>(properties.areaSize.width);
    Texture* picture = canvas.textPicture(properties.text, properties.fontName, pixelSize, wrap);
    if (!picture)
        return;
    const Size size = picture->getContentSize();
    const bool sized = box.width > 0 && box.height > 0;
    const Size area = sized ? box : size;
    // Without a box, area equals size, so the room is zero and only the anchor moves the text.
    const Vec2 origin = sized ? Vec2() : Vec2(-anchor.x * size.width, -anchor.y * size.height);
    const float x = origin.x + alignedX(properties.horizontalAlignment, area.width - size.width);
    const float y = origin.y + alignedY(properties.verticalAlignment, area.height - size.height);
    canvas.drawPicture(picture, wholePictureRect(*picture), {x, y, size.width, size.height}, transform,
                       tinted(properties.color, tint));
}

} // namespace engine::ui
