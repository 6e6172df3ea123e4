#include "Render/TextRasterizer.h"

#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/Image.h"

#include <SDL2/SDL_ttf.h>

#include <vector>

namespace engine {

TextRasterizer::~TextRasterizer() {
    for (auto& [key, font] : _fonts)
        if (font)
            TTF_CloseFont(font);
    if (_ready)
        TTF_Quit();
}

TTF_Font* TextRasterizer::open(const std::string& path, int pixelSize) {
    return path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
}

TTF_Font* TextRasterizer::font(const std::string& fontName, int pixelSize) {
    if (!_ready) {
        if (TTF_Init() != 0) {
            log("TextRasterizer: SDL_ttf failed: %s", TTF_GetError());
            return nullptr;
        }
        _ready = true;
    }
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
            log("TextRasterizer: no font for \"%s\": %s", fontName.c_str(), TTF_GetError());
    }
    _fonts.emplace(key, opened);
    return opened;
}

Image* TextRasterizer::render(const std::string& text, const std::string& fontName, int pixelSize,
                              int wrapWidth) {
    if (text.empty() || pixelSize <= 0)
        return nullptr;
    TTF_Font* ttf = font(fontName, pixelSize);
    if (!ttf)
        return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), white,
                                                                           static_cast<Uint32>(wrapWidth))
                                          : TTF_RenderUTF8_Blended(ttf, text.c_str(), white);
    if (!rendered) {
        log("TextRasterizer: cannot draw \"%s\": %s", text.c_str(), TTF_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
        return nullptr;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int row = 0; row < rgba->h; ++row) {
        const auto* source =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
        std::copy(source, source + rgba->w * 4,
                  pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
    }
    Image* image = Image::create();
    bool ok = image->initWithRawData(rgba->w, rgba->h, pixels.data());
    SDL_FreeSurface(rgba);
    return ok ? image : nullptr;
}

} // namespace engine
