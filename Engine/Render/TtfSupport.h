#pragma once

struct SDL_Surface;

namespace engine {

class Image;

// One user of SDL_ttf: starts the library on first need and stops it (counted) when destroyed.
class TtfUser {
public:
    TtfUser() = default;
    ~TtfUser();
    TtfUser(const TtfUser&) = delete;
    TtfUser& operator=(const TtfUser&) = delete;

    // True once SDL_ttf runs; a failure is logged on each try.
    bool start();

private:
    bool _started = false;
};

// The surface's pixels as an RGBA8 image (rows top-down); the surface stays the caller's. Autoreleased;
// null when the surface cannot be converted.
Image* imageFromSurface(SDL_Surface* surface);

} // namespace engine
