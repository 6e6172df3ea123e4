/*
 * Starts a font library that is loaded at run time, keeps the pictures drawn with it in files, and
 * turns its surfaces into engine images. TtfUser::start takes the one shared function table and
 * runs Init, which the destructor pairs with Quit. KeptTtfPictures::findOrDraw asks find first and
 * calls the drawing callback, then keep, only on a miss. Since find and keep build the same key
 * and use the same byte layout, a change to one side has to be made on the other.
 */
#include "Render/TtfSupport.h"

#include "Base/Log.h"
#include "Platform/KeptFile.h"
#include "Platform/LoadedLibrary.h"
#include "Render/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

namespace engine {

namespace {
const TtfLibrary* loadLibrary() {
    // Static because pointers to the library's functions are used long after this call has
    // returned.
    static TtfLibrary table;
    return loadFunctionTable(
        TtfLibrary::FILE, "SDL_ttf", "no text or glyph is drawn", table, [](void* library) {
            // The chain stops at the first name not found, so it gives true only when each pointer
            // was filled. A function added to TtfLibrary needs its line here, or its pointer stays
            // null.
            return findFunction(library, "TTF_Init", table.Init) &&
                   findFunction(library, "TTF_Quit", table.Quit) &&
                   findFunction(library, "TTF_OpenFont", table.OpenFont) &&
                   findFunction(library, "TTF_CloseFont", table.CloseFont) &&
                   findFunction(library, "TTF_RenderUTF8_Blended", table.RenderUTF8_Blended) &&
                   findFunction(library, "TTF_RenderUTF8_Blended_Wrapped",
                                table.RenderUTF8_Blended_Wrapped) &&
                   findFunction(library, "TTF_GlyphIsProvided32", table.GlyphIsProvided32);
        });
}

// Loaded once, by the first start; null when it could not be.
const TtfLibrary* loadedLibrary() {
    // A null result is remembered too, so a failed load is not tried again by a later start.
    static const TtfLibrary* library = loadLibrary();
    return library;
}
} // namespace

TtfUser::~TtfUser() {
    if (_library)
        _library->Quit();
}

bool TtfUser::start() {
    // The destructor calls Quit once, so a repeated start must not raise SDL_ttf's count again.
    if (_library)
        return true;
    const TtfLibrary* library = loadedLibrary();
    if (!library)
        return false;
    // On failure _library stays null: the destructor then skips Quit, and the next call tries Init
    // again.
    if (library->Init() != 0) {
        log("SDL_ttf failed: %s", SDL_GetError());
        return false;
    }
    _library = library;
    return true;
}

KeptTtfPictures& KeptTtfPictures::getInstance() {
    static KeptTtfPictures instance;
    return instance;
}

namespace {
// Kept after the key: width and height, then the RGBA pixels.
struct KeptSize {
    // Both fields are copied raw to and from the file, so their order and types are part of its
    // format.
    std::int32_t width = 0;
    std::int32_t height = 0;
};
} // namespace

std::string KeptTtfPictures::keyFor(const std::string& fontFile, const std::string& what) {
    std::error_code error;
    const auto size = std::filesystem::file_size(fontFile, error);
    // The second query is skipped after a failed first one, because its success would clear the
    // error.
    const auto time =
        error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(fontFile, error);
    if (error)
        return {};
    // Size 1200, time 77 and "Hi" for a.ttf give "a.ttf 1200 77", a line break, then "Hi". An
    // edited font thus gets a new key.
    return formatString("%s %llu %lld\n", fontFile.c_str(), static_cast<unsigned long long>(size),
                        static_cast<long long>(time.time_since_epoch().count())) +
           what;
}

std::string KeptTtfPictures::fileFor(const std::string& key) const {
    return KeptFile::pathFor(_folder, key, ".rgba");
}

Image* KeptTtfPictures::find(const std::string& fontFile, const std::string& what) const {
    if (_folder.empty())
        return nullptr;
    const std::string key = keyFor(fontFile, what);
    if (key.empty())
        return nullptr;
    const std::vector<char> bytes = KeptFile::read(fileFor(key), key);
    KeptSize size;
    if (bytes.size() < sizeof size)
        return nullptr;
    std::memcpy(&size, bytes.data(), sizeof size);
    // The sign test comes first, as a negative value would turn huge in the cast. A 10 x 4 picture
    // needs exactly 160 bytes after the 8 of KeptSize; fewer or more count as a miss.
    if (size.width <= 0 || size.height <= 0 ||
        bytes.size() - sizeof size !=
            static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4)
        return nullptr;
    Image* image = Image::create();
    const auto* pixels = reinterpret_cast<const uint8_t*>(bytes.data() + sizeof size);
    return image->initWithRawData(size.width, size.height, pixels) ? image : nullptr;
}

void KeptTtfPictures::keep(const std::string& fontFile, const std::string& what, const Image& picture) const {
    if (_folder.empty() || picture.getDataLength() == 0)
        return;
    const std::string key = keyFor(fontFile, what);
    if (key.empty())
        return;
    const KeptSize size{picture.getWidth(), picture.getHeight()};
    const std::span<const char> sizes(reinterpret_cast<const char*>(&size), sizeof size);
    const std::span<const char> pixels(reinterpret_cast<const char*>(picture.getData()),
                                       picture.getDataLength());
    // A failed write costs only the kept copy; the caller's picture is untouched.
    if (!KeptFile::write(fileFor(key), key, {sizes, pixels}))
        log("SDL_ttf: cannot keep a drawn picture in %s", _folder.c_str());
}

Image* KeptTtfPictures::findOrDraw(const std::string& fontFile, const std::string& what,
                                   const std::function<Image*()>& draw) const {
    if (Image* kept = find(fontFile, what))
        return kept;
    Image* drawn = draw();
    if (drawn)
        keep(fontFile, what, *drawn);
    return drawn;
}

Image* imageFromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba)
        return nullptr;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    // Rows are copied singly because pitch may exceed the pixel bytes: at width 3 and pitch 16,
    // row 1 is read from byte 16 and written to byte 12.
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
