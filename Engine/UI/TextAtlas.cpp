#include "UI/TextAtlas.h"

#include "Base/Log.h"

namespace engine::ui {

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap) {
    if (itemWidth < 0 || itemHeight < 0) {
        log("TextAtlas: negative cell size refused on \"%s\" (%s)", getName().c_str(), charMapFile.c_str());
        return;
    }
    _charMapFile = charMapFile;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startCharMap.empty() ? '0' : startCharMap.front();
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    _text = text;
    setContentSize(Size(static_cast<float>(_itemWidth) * static_cast<float>(text.size()),
                        static_cast<float>(_itemHeight)));
}

void TextAtlas::copySpecialProperties(const Widget* source) {
    const auto* atlas = dynamic_cast<const TextAtlas*>(source);
    if (!atlas)
        return;
    _text = atlas->_text;
    _charMapFile = atlas->_charMapFile;
    _itemWidth = atlas->_itemWidth;
    _itemHeight = atlas->_itemHeight;
    _startChar = atlas->_startChar;
}

} // namespace engine::ui
