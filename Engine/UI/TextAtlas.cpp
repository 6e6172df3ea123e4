/*
 * Sizes and draws a text as a row of fixed cells cut from a character map picture.
 */
#include "UI/TextAtlas.h"

#include "Base/Log.h"
#include "Drawing/Canvas.h"
#include "Render/Texture.h"
#include "Render/TextureCache.h"

#include <algorithm>

namespace engine::ui {

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap) {
    // Refused before anything is stored, so the atlas keeps its earlier text, map and cells.
    if (itemWidth < 0 || itemHeight < 0) {
        log("TextAtlas: negative cell size refused on \"%s\" (%s)", getName().c_str(), charMapFile.c_str());
        return;
    }
    _charMapFile = charMapFile;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startCharMap.empty() ? '0' : startCharMap.front();
    // Comes last because setString computes the content size from the cell size stored above.
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    _text = text;
    // Five characters of 20 x 30 cells give 100 x 30. The count is in bytes, so a multi-byte UTF-8
    // character takes several cells.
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

void TextAtlas::draw(Canvas& canvas, const AffineTransform& transform) const {
    Texture* map = _charMapFile.empty() ? nullptr : TextureCache::getInstance().addImage(_charMapFile);
    if (!map || _itemWidth <= 0 || _itemHeight <= 0)
        return;
    // At least one column, so a map narrower than a cell does not cause a division by zero below.
    const int columns = std::max(1, map->getPixelsWide() / _itemWidth);
    const Color4B tint = displayedColor4B(*this);
    const auto width = static_cast<float>(_itemWidth), height = static_cast<float>(_itemHeight);
    for (std::size_t i = 0; i < _text.size(); ++i) {
        // Unsigned values keep bytes above 127 from turning negative. With 10 columns of 20 x 30
        // cells starting at '0', ':' is cell 10: column 0 of row 1, taken from (0, 30).
        const int cell = static_cast<unsigned char>(_text[i]) - static_cast<unsigned char>(_startChar);
        if (cell < 0)
            continue;
        const Rect source(static_cast<float>(cell % columns * _itemWidth),
                          static_cast<float>(cell / columns * _itemHeight), width, height);
        canvas.drawPicture(map, source, {static_cast<float>(i) * width, 0, width, height}, transform, tint);
    }
}

} // namespace engine::ui
