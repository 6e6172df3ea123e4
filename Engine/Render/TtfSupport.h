#pragma once

// Types only: the library is loaded at run time (TtfUser::start), so its functions are called through
// TtfLibrary.
#include <SDL2/SDL_ttf.h>

#include <functional>
#include <string>
#include <utility>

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
// not before main; a later start draws its first screen from kept pictures (KeptTtfPictures).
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

// Pictures SDL_ttf drew, kept in a folder so that a later start draws its first screen from them
// without loading the library. A file holds its key (what was drawn, and the font file with its size
// and time) beside the pixels: a file whose key differs is never taken. Off (no folder) by default; the
// desktop start-up keeps what its first frame draws.
class KeptTtfPictures {
public:
    static KeptTtfPictures& getInstance();
    KeptTtfPictures(const KeptTtfPictures&) = delete;
    KeptTtfPictures& operator=(const KeptTtfPictures&) = delete;

    // Empty: nothing is read or kept.
    void setFolder(std::string folder) { _folder = std::move(folder); }
    // What `fontFile` drew as `what` (any text naming the drawing fully); autoreleased, null when none
    // is kept.
    Image* find(const std::string& fontFile, const std::string& what) const;
    void keep(const std::string& fontFile, const std::string& what, const Image& picture) const;
    // The kept picture, else what `draw` gives (autoreleased, or null), kept for the next start.
    Image* findOrDraw(const std::string& fontFile, const std::string& what,
                      const std::function<Image*()>& draw) const;

private:
    KeptTtfPictures() = default;
    // Empty for a font file that cannot be read.
    static std::string keyFor(const std::string& fontFile, const std::string& what);
    std::string fileFor(const std::string& key) const;

    std::string _folder;
};

// The surface's pixels as an RGBA8 image (rows top-down); the surface stays the caller's. Autoreleased;
// null when the surface cannot be converted.
Image* imageFromSurface(SDL_Surface* surface);

} // namespace engine
