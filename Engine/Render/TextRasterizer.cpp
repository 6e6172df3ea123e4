/*
 * Draws text into images with SDL_ttf, opening each font on first need. A request goes first to
 * the kept pictures, and only when none matches does draw get the font and render the text. Opened
 * fonts are cached by name and pixel size until the destructor closes them.
 */
#include "Render/TextRasterizer.h"

#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/Image.h"
#include "Render/TtfSupport.h"

namespace engine {

TextRasterizer::~TextRasterizer() {
    // Entries can be null, because font() also stores failures.
    for (auto& [key, font] : _fonts)
        if (font)
            _ttf.library().CloseFont(font);
}

TTF_Font* TextRasterizer::open(const std::string& path, int pixelSize) {
    return path.empty() ? nullptr : _ttf.library().OpenFont(path.c_str(), pixelSize);
}

TTF_Font* TextRasterizer::font(const std::string& fontName, int pixelSize) {
    // A failed start is not stored in the map, so the next request tries again.
    if (!_ttf.start())
        return nullptr;
    auto key = std::make_pair(fontName, pixelSize);
    auto found = _fonts.find(key);
    if (found != _fonts.end())
        return found->second;
    TTF_Font* opened =
        fontName.empty() ? nullptr : open(FileUtils::getInstance().fullPathForFilename(fontName), pixelSize);
    if (!opened) {
        if (!fontName.empty())
            log("TextRasterizer: font \"%s\" missing, using DejaVu Sans", fontName.c_str());
        opened = open(FALLBACK_FONT, pixelSize);
        if (!opened)
            log("TextRasterizer: no font for \"%s\": %s", fontName.c_str(), SDL_GetError());
    }
    // A null result is stored too, so a font that cannot be opened is tried and logged once per
    // name and size.
    _fonts.emplace(key, opened);
    return opened;
}

// The file the font name stands for (the fallback when it names none); only keys kept pictures.
std::string TextRasterizer::fontFile(const std::string& fontName) {
    std::string path =
        fontName.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(fontName);
    return path.empty() ? FALLBACK_FONT : path;
}

Image* TextRasterizer::render(const std::string& text, const std::string& fontName, int pixelSize,
                              int wrapWidth) {
    if (text.empty() || pixelSize <= 0)
        return nullptr;
    // The text comes last in the key, after size and wrap width: "Hi" at 24 pixels without
    // wrapping gives "text 24 0 Hi". The lambda captures by reference, so it must run before
    // render returns.
    return KeptTtfPictures::getInstance().findOrDraw(
        fontFile(fontName), formatString("text %d %d ", pixelSize, wrapWidth) + text,
        [&] { return draw(text, fontName, pixelSize, wrapWidth); });
}

Image* TextRasterizer::draw(const std::string& text, const std::string& fontName, int pixelSize,
                            int wrapWidth) {
    TTF_Font* ttf = font(fontName, pixelSize);
    if (!ttf)
        return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = wrapWidth > 0 ? _ttf.library().RenderUTF8_Blended_Wrapped(
                                                ttf, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                                          : _ttf.library().RenderUTF8_Blended(ttf, text.c_str(), white);
    if (!rendered) {
        log("TextRasterizer: cannot draw \"%s\": %s", text.c_str(), SDL_GetError());
        return nullptr;
    }
    Image* image = imageFromSurface(rendered);
    // The surface belongs to the caller of SDL_ttf and is freed once the image is made.
    SDL_FreeSurface(rendered);
    return image;
}

} // namespace engine
