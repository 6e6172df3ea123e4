#pragma once

#include "Render/TtfSupport.h"

#include <optional>
#include <string>

namespace engine {

class Image;

// The code point of a glyph text: exactly one character of valid UTF-8, optionally followed by the
// emoji presentation selector U+FE0F ("✂️"), then optionally by the keycap mark U+20E3 ("3️⃣").
// Nothing for anything else.
std::optional<char32_t> glyphCodePoint(const std::string& glyph);

// The colour emoji font placeholder pictures draw their glyphs from (Debian's fonts-noto-color-emoji),
// through SDL_ttf. Opened on first use; a missing font is one log line, after which it answers as if
// it had no glyph at all.
class EmojiFont {
public:
    static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

    explicit EmojiFont(std::string path = DEFAULT_PATH) : _path(std::move(path)) {}
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // Closes the font; the next use opens the one at path (tests point it at a missing file).
    void setPath(std::string path);
    const std::string& getPath() const { return _path; }

    bool isAvailable();
    bool hasGlyph(const std::string& glyph);
    // The glyph scaled to fit width x height (aspect kept), centred on transparent pixels.
    // Autoreleased; null (and a log line) when the font or the glyph is missing. A picture kept for it
    // (KeptTtfPictures) is taken without opening the font.
    Image* render(const std::string& glyph, int width, int height);

private:
    TTF_Font* font();
    void close();
    Image* draw(const std::string& glyph, int width, int height);

    TtfUser _ttf;
    std::string _path;
    TTF_Font* _font = nullptr;
    bool _tried = false; // opening was attempted: a missing font is logged once
};

} // namespace engine
