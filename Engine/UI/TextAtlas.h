#pragma once

#include "UI/Widget.h"

#include <string>

namespace engine::ui {

// A text drawn from a character map picture: fixed-size cells, in character order from the map's
// first character. Content size is one cell per character.
class TextAtlas : public Widget {
public:
    ENGINE_CREATE_FUNC(TextAtlas)

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    const std::string& getCharMapFile() const { return _charMapFile; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    // The character of the map's first cell.
    char getStartChar() const { return _startChar; }

    // One cell per character; characters before the map's first are left out, leaving their gap.
    void draw(Canvas& canvas, const AffineTransform& transform) const override;

protected:
    TextAtlas() = default;
    Widget* createCloneInstance() const override { return TextAtlas::create(); }
    void copySpecialProperties(const Widget* source) override;

private:
    std::string _text;
    std::string _charMapFile;
    int _itemWidth = 0;
    int _itemHeight = 0;
    char _startChar = '0';
};

} // namespace engine::ui
