#include "Render/TtfSupport.h"

#include "Base/Log.h"
#include "Render/Image.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace engine {

TtfUser::~TtfUser() {
    if (_started)
        TTF_Quit();
}

bool TtfUser::start() {
    if (_started)
        return true;
    if (TTF_Init() != 0) {
        log("SDL_ttf failed: %s", TTF_GetError());
        return false;
    }
    _started = true;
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
