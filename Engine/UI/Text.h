/*
 * Holds a label's whole look in one TextProperties value, which the setters fill and draw reads.
 * The setters do not measure the text, so the content size stays as set.
 */
#pragma once

#include "UI/TextProperties.h"
#include "UI/Widget.h"

#include <string>

namespace engine::ui {

// A text label, aligned inside its content size, which is the one set (a wrap area sets it too);
// without one the line is placed by the anchor.
class Text : public Widget {
public:
    ENGINE_CREATE_FUNC(Text)
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);

    // Only stores the text; the next draw shows it.
    void setString(const std::string& text) { _properties.text = text; }
    const std::string& getString() const { return _properties.text; }
    void setFontName(const std::string& fontName) { _properties.fontName = fontName; }
    const std::string& getFontName() const { return _properties.fontName; }
    void setFontSize(float size) { _properties.fontSize = size; }
    float getFontSize() const { return _properties.fontSize; }
    void setTextColor(const Color4B& color) { _properties.color = color; }
    const Color4B& getTextColor() const { return _properties.color; }
    void setTextHorizontalAlignment(TextHAlignment alignment) { _properties.horizontalAlignment = alignment; }
    TextHAlignment getTextHorizontalAlignment() const { return _properties.horizontalAlignment; }
    void setTextVerticalAlignment(TextVAlignment alignment) { _properties.verticalAlignment = alignment; }
    TextVAlignment getTextVerticalAlignment() const { return _properties.verticalAlignment; }
    // The one setter here that changes the content size as well.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _properties.areaSize; }

    // Lets a caller copy all the properties, change some and write them back, as the layout loader
    // does.
    const TextProperties& getTextProperties() const { return _properties; }

    void draw(Canvas& canvas, const AffineTransform& transform) const override;

protected:
    // Protected, so labels come from create or from a derived class such as LayoutNode.
    Text() = default;
    Widget* createCloneInstance() const override { return Text::create(); }
    // Copies the text properties only; what Widget holds is not touched here.
    void copySpecialProperties(const Widget* source) override;

private:
    TextProperties _properties;
};

} // namespace engine::ui
