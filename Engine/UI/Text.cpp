/*
 * Creates, copies and draws text labels from one set of text properties.
 */
#include "UI/Text.h"

#include "Drawing/Canvas.h"

namespace engine::ui {

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* label = create();
    if (!label)
        return nullptr;
    label->setString(text);
    label->setFontName(fontName);
    label->setFontSize(fontSize);
    return label;
}

// A later setContentSize changes the alignment box but leaves the wrap area as it is.
void Text::setTextAreaSize(const Size& size) {
    _properties.areaSize = size;
    setContentSize(size);
}

// A source that is not a Text changes nothing.
void Text::copySpecialProperties(const Widget* source) {
    if (const auto* text = dynamic_cast<const Text*>(source))
        _properties = text->_properties;
}

void Text::draw(Canvas& canvas, const AffineTransform& transform) const {
    // Passes the anchor too, which places the line when there is no content size.
    drawText(canvas, _properties, getContentSize(), getAnchorPoint(), transform, displayedColor4B(*this));
}

} // namespace engine::ui
