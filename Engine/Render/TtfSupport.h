#pragma once

// Types only: the library is loaded at run time (TtfUser::start), so its functions are called through
// TtfLibrary.
#include <SDL2/SDL_ttf.h>

namespace engine {

class Image;

// The SDL_ttf functions the engine calls.
struct TtfLibrary {
    static constexpr const char* FILE = "libSDL2_ttf-2.0.so.0";

    int (*Init)();
    void (*Quit)();
    TTF_Font* (*OpenFont)(const char* file, int pointSize);
    void (*CloseFont)(TTF_Font* font);
    SDL_Surface* (*RenderUTF8_Blended)(TTF_Font* font, const char* text, SDL_Color colour);
    SDL_Surface* (*RenderUTF8_Blended_Wrapped)(TTF_Font* font, const char* text, SDL_Color colour,
                                               Uint32 wrapWidth);
    int (*GlyphIsProvided32)(TTF_Font* font, Uint32 codePoint);
};

// One user of SDL_ttf: starts the library on first need and stops it (counted) when destroyed. The
// library, with freetype, harfbuzz and the dozen libraries they bring, is loaded by the first start,
// not before main: the start-up loads it beside the window's opening.
class TtfUser {
public:
    TtfUser() = default;
    ~TtfUser();
    TtfUser(const TtfUser&) = delete;
    TtfUser& operator=(const TtfUser&) = delete;

    // True once SDL_ttf runs; a library that cannot be loaded is logged once, a failed start on each try.
    bool start();
    // Only after start() gave true.
    const TtfLibrary& library() const { return *_library; }

private:
    const TtfLibrary* _library = nullptr; // set once started
};

// The surface's pixels as an RGBA8 image (rows top-down); the surface stays the caller's. Autoreleased;
// null when the surface cannot be converted.
Image* imageFromSurface(SDL_Surface* surface);

} // namespace engine
