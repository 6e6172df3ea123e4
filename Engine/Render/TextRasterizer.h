#pragma once

#include "Base/Types.h"
#include "Render/TtfSupport.h"

#include <map>
#include <string>
#include <utility>

namespace engine {

class Image;

// Turns text into pictures with SDL_ttf: white glyphs on transparent pixels, so one picture serves
// every colour. Fonts are resource names; a missing or unreadable font falls back to DejaVu Sans.
class TextRasterizer {
public:
    static constexpr const char* FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    TextRasterizer() = default;
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // One line, or lines wrapped at wrapWidth pixels when it is above zero. Null for empty text or
    // when no font can be opened (one log line per font). A picture kept for it (KeptTtfPictures) is
    // taken without opening the font.
    Image* render(const std::string& text, const std::string& fontName, int pixelSize, int wrapWidth);

private:
    static std::string fontFile(const std::string& fontName);
    Image* draw(const std::string& text, const std::string& fontName, int pixelSize, int wrapWidth);
    TTF_Font* font(const std::string& fontName, int pixelSize);
    TTF_Font* open(const std::string& path, int pixelSize);

    TtfUser _ttf; // stops SDL_ttf after the destructor closed the fonts
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
};

} // namespace engine
