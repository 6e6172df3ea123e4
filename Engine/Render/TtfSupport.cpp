#include "Render/TtfSupport.h"

#include "Base/Log.h"
#include "Platform/LoadedLibrary.h"
#include "Render/Image.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
const TtfLibrary* loadLibrary() {
    static TtfLibrary table;
    void* library = dlopen(TtfLibrary::FILE, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        log("SDL_ttf: cannot load %s (%s): no text or glyph is drawn", TtfLibrary::FILE, dlerror());
        return nullptr;
    }
    // The table is filled only when every function was found.
    bool found = findFunction(library, "TTF_Init", table.Init) &&
                 findFunction(library, "TTF_Quit", table.Quit) &&
                 findFunction(library, "TTF_OpenFont", table.OpenFont) &&
                 findFunction(library, "TTF_CloseFont", table.CloseFont) &&
                 findFunction(library, "TTF_RenderUTF8_Blended", table.RenderUTF8_Blended) &&
                 findFunction(library, "TTF_RenderUTF8_Blended_Wrapped", table.RenderUTF8_Blended_Wrapped) &&
                 findFunction(library, "TTF_GlyphIsProvided32", table.GlyphIsProvided32);
    if (!found) {
        log("SDL_ttf: %s lacks a function we use (%s): no text or glyph is drawn", TtfLibrary::FILE,
            dlerror());
        return nullptr;
    }
    return &table;
}

// Loaded once, by the first start; null when it could not be.
const TtfLibrary* loadedLibrary() {
    static const TtfLibrary* library = loadLibrary();
    return library;
}
} // namespace

TtfUser::~TtfUser() {
    if (_library)
        _library->Quit();
}

bool TtfUser::start() {
    if (_library)
        return true;
    const TtfLibrary* library = loadedLibrary();
    if (!library)
        return false;
    if (library->Init() != 0) {
        log("SDL_ttf failed: %s", SDL_GetError());
        return false;
    }
    _library = library;
    return true;
}

Image* imageFromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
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
