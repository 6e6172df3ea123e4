#include "Render/TtfSupport.h"

#include "Base/Log.h"
#include "Platform/LoadedLibrary.h"
#include "Render/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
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

KeptTtfPictures& KeptTtfPictures::getInstance() {
    static KeptTtfPictures instance;
    return instance;
}

namespace {
// FNV-1a: only names the file; the key inside it decides.
std::uint64_t hashOf(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

// A file: the key's length, the key, width and height, then the RGBA pixels.
struct KeptHead {
    std::uint32_t keyLength = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
} // namespace

std::string KeptTtfPictures::keyFor(const std::string& fontFile, const std::string& what) {
    std::error_code error;
    const auto size = std::filesystem::file_size(fontFile, error);
    const auto time =
        error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(fontFile, error);
    if (error)
        return {};
    return formatString("%s %llu %lld\n", fontFile.c_str(), static_cast<unsigned long long>(size),
                        static_cast<long long>(time.time_since_epoch().count())) +
           what;
}

std::string KeptTtfPictures::fileFor(const std::string& key) const {
    return (std::filesystem::path(_folder) /
            formatString("%016llx.rgba", static_cast<unsigned long long>(hashOf(key))))
        .string();
}

Image* KeptTtfPictures::find(const std::string& fontFile, const std::string& what) const {
    if (_folder.empty())
        return nullptr;
    const std::string key = keyFor(fontFile, what);
    if (key.empty())
        return nullptr;
    std::ifstream in(fileFor(key), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    KeptHead head;
    if (bytes.size() < sizeof head)
        return nullptr;
    std::memcpy(&head.keyLength, bytes.data(), sizeof head.keyLength);
    const std::size_t sizesAt = sizeof head.keyLength + head.keyLength;
    const std::size_t pixelsAt = sizesAt + sizeof head.width + sizeof head.height;
    if (head.keyLength != key.size() || bytes.size() < pixelsAt ||
        std::memcmp(bytes.data() + sizeof head.keyLength, key.data(), key.size()) != 0)
        return nullptr;
    std::memcpy(&head.width, bytes.data() + sizesAt, sizeof head.width);
    std::memcpy(&head.height, bytes.data() + sizesAt + sizeof head.width, sizeof head.height);
    if (head.width <= 0 || head.height <= 0 ||
        bytes.size() - pixelsAt !=
            static_cast<std::size_t>(head.width) * static_cast<std::size_t>(head.height) * 4)
        return nullptr;
    Image* image = Image::create();
    const auto* pixels = reinterpret_cast<const uint8_t*>(bytes.data() + pixelsAt);
    return image->initWithRawData(head.width, head.height, pixels) ? image : nullptr;
}

void KeptTtfPictures::keep(const std::string& fontFile, const std::string& what, const Image& picture) const {
    if (_folder.empty() || picture.getDataLength() == 0)
        return;
    const std::string key = keyFor(fontFile, what);
    if (key.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    const KeptHead head{static_cast<std::uint32_t>(key.size()), picture.getWidth(), picture.getHeight()};
    std::ofstream out(fileFor(key), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&head.keyLength), sizeof head.keyLength);
    out.write(key.data(), static_cast<std::streamsize>(key.size()));
    out.write(reinterpret_cast<const char*>(&head.width), sizeof head.width);
    out.write(reinterpret_cast<const char*>(&head.height), sizeof head.height);
    out.write(reinterpret_cast<const char*>(picture.getData()),
              static_cast<std::streamsize>(picture.getDataLength()));
    if (!out)
        log("SDL_ttf: cannot keep a drawn picture in %s", _folder.c_str());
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
