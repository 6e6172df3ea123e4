#include "UI/Text.h"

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

void Text::setTextAreaSize(const Size& size) {
    _properties.areaSize = size;
    setContentSize(size);
}

void Text::copySpecialProperties(const Widget* source) {
    if (const auto* text = dynamic_cast<const Text*>(source))
        _properties = text->_properties;
}

} // namespace engine::ui
