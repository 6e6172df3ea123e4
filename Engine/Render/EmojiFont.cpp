/*
 * Turns a glyph text into a picture from a colour emoji font. render() goes through
 * KeptTtfPictures and hands it draw() as the way to make a picture; draw() opens the font, checks
 * the text with hasGlyph(), renders it and scales the result. _tried and _font remember the single
 * attempt at opening until close() clears them. glyphCodePoint() decides which texts count as one
 * glyph and needs no font.
 */
#include "Render/EmojiFont.h"

#include "Base/Log.h"
#include "Render/Image.h"
#include "Render/TtfSupport.h"

#include <string_view>

namespace engine {

namespace {

// The colour font holds one bitmap size (109 px em, 136 x 128 pictures); SDL_ttf picks it for any size.
constexpr int kStrikeSize = 109;
// Asks for the emoji form of the character before it, so it cannot start a glyph.
constexpr char32_t kPresentationSelector = 0xFE0F;
// Combining enclosing keycap: "3️⃣" is the digit 3 on a key, one picture the font's shaping makes.
constexpr char32_t kKeycapMark = 0x20E3;
constexpr std::string_view kKeycapUtf8 = "\xE2\x83\xA3";

// One UTF-8 sequence from text[at]; advances at. Rejects overlong forms, surrogates and values past
// U+10FFFF.
std::optional<char32_t> decodeUtf8(const std::string& text, std::size_t& at) {
    // Plain char may be signed; the cast makes bytes above 0x7F compare and shift as 128 to 255.
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size())
        return std::nullopt;
    // Drops the length bits of the lead byte. For E2 83 A3 the mask is 0x7F >> 3 = 0x0F, which
    // leaves 2; adding six bits from each following byte gives 0x83, then 0x20E3.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next >> 6) != 0x2)
            return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by length: the smallest value that needs that many bytes. C0 80 decodes to 0 with
    // length 2, below 0x80, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    // Moves only on success, so after a bad sequence the position stays short of the end, which
    // glyphCodePoint() relies on.
    at += static_cast<std::size_t>(length);
    return value;
}

} // namespace

std::optional<char32_t> glyphCodePoint(const std::string& glyph) {
    std::size_t at = 0;
    if (glyph.empty())
        return std::nullopt;
    std::optional<char32_t> first = decodeUtf8(glyph, at);
    if (!first || *first == kPresentationSelector || *first == kKeycapMark)
        return std::nullopt;
    std::optional<char32_t> next = at < glyph.size() ? decodeUtf8(glyph, at) : std::nullopt;
    if (next == kPresentationSelector)
        next = at < glyph.size() ? decodeUtf8(glyph, at) : std::nullopt;
    // An empty next means the text ended or the bytes were bad; the comparison with the size below
    // tells the two apart. "ab" stops here, because b is not the keycap mark.
    if (next && next != kKeycapMark)
        return std::nullopt;
    return at == glyph.size() ? first : std::nullopt;
}

namespace {
// The text must be longer than the mark, so a lone mark is no keycap.
bool isKeycap(const std::string& glyph) {
    return glyph.size() > kKeycapUtf8.size() &&
           glyph.compare(glyph.size() - kKeycapUtf8.size(), kKeycapUtf8.size(), kKeycapUtf8) == 0;
}
} // namespace

EmojiFont::~EmojiFont() {
    // The members are destroyed after this body, so _ttf can still close the font.
    close();
}

void EmojiFont::close() {
    if (_font)
        _ttf.library().CloseFont(_font);
    _font = nullptr;
    _tried = false;
}

void EmojiFont::setPath(std::string path) {
    close();
    _path = std::move(path);
}

TTF_Font* EmojiFont::font() {
    if (_tried)
        return _font;
    // Set before the attempt, so a failure is remembered too and later calls return null without
    // trying or logging again.
    _tried = true;
    if (!_ttf.start())
        return nullptr;
    _font = _ttf.library().OpenFont(_path.c_str(), kStrikeSize);
    if (!_font)
        log("EmojiFont: no colour emoji font \"%s\" (package fonts-noto-color-emoji): glyph pictures show "
            "as labelled placeholders",
            _path.c_str());
    return _font;
}

bool EmojiFont::isAvailable() {
    return font() != nullptr;
}

bool EmojiFont::hasGlyph(const std::string& glyph) {
    std::optional<char32_t> codePoint = glyphCodePoint(glyph);
    // font() has to come before the lookups, since it fills the _font they use. A keycap also
    // needs the mark in the font, not just its digit.
    return codePoint && font() &&
           _ttf.library().GlyphIsProvided32(_font, static_cast<Uint32>(*codePoint)) != 0 &&
           (!isKeycap(glyph) ||
            _ttf.library().GlyphIsProvided32(_font, static_cast<Uint32>(kKeycapMark)) != 0);
}

Image* EmojiFont::render(const std::string& glyph, int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    // The size is in the key because the picture is scaled to it: one glyph at 32x32 and at 64x64
    // has two keys.
    return KeptTtfPictures::getInstance().findOrDraw(_path,
                                                     formatString("glyph %dx%d ", width, height) + glyph,
                                                     [&] { return draw(glyph, width, height); });
}

Image* EmojiFont::draw(const std::string& glyph, int width, int height) {
    if (!isAvailable())
        return nullptr;
    if (!hasGlyph(glyph)) {
        log("EmojiFont: no glyph \"%s\" in \"%s\"", glyph.c_str(), _path.c_str());
        return nullptr;
    }
    SDL_Surface* rendered =
        _ttf.library().RenderUTF8_Blended(_font, glyph.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        log("EmojiFont: cannot draw \"%s\": %s", glyph.c_str(), SDL_GetError());
        return nullptr;
    }
    RefPtr<Image> drawn(imageFromSurface(rendered));
    SDL_FreeSurface(rendered);
    if (!drawn)
        return nullptr;

    // The scaled picture is a new autoreleased image, so the full-size one can go when this
    // returns.
    return drawn->fittedInto(width, height);
}

} // namespace engine
