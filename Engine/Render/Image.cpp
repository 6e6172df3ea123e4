/*
 * Keeps a picture as 8-bit RGBA rows without padding, and decodes, blends, scales and saves it,
 * mostly through the stb libraries. Loading runs from initWithFile() to initWithBytes() and ends
 * in initWithRawData(). Both forms of that check the size before they touch a member, so a failed
 * load leaves the earlier picture in place. The pixel code relies on the buffer holding exactly
 * width * height * 4 bytes. blendOver() changes the image itself, while fittedInto() returns a new
 * one.
 */
#include "Render/Image.h"

#include "Base/Log.h"
#include "Platform/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>
#include <utility>

namespace engine {

namespace {
// Far above any texture size a GL ES 2 device takes; keeps width * height * 4 from overflowing.
constexpr int kMaxSide = 16384;
constexpr int kJpegQuality = 90;

// At the limit a picture takes 16384 * 16384 * 4 = 1073741824 bytes, which still fits in an int.
bool isValidSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}
} // namespace

Image* Image::create() {
    auto* image = new Image();
    image->autorelease();
    return image;
}

bool Image::initWithFile(const std::string& name) {
    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(name);
    // An empty file ends here too, with the same message as one that could not be read.
    if (bytes.empty()) {
        log("Image: cannot read \"%s\"", name.c_str());
        return false;
    }
    return initWithBytes(bytes.data(), bytes.size(), name);
}

bool Image::initWithBytes(const uint8_t* bytes, std::size_t length, const std::string& name) {
    // stb takes the length as an int, so a longer buffer is refused before the cast below could
    // change its value.
    if (!bytes || length == 0 || length > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        log("Image: no picture data in \"%s\"", name.c_str());
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds; channels receives the file's own
    // count and is not used.
    stbi_uc* decoded = stbi_load_from_memory(bytes, static_cast<int>(length), &width, &height, &channels, 4);
    if (!decoded) {
        log("Image: cannot decode \"%s\": %s", name.c_str(), stbi_failure_reason());
        return false;
    }
    bool ok = initWithRawData(width, height, decoded);
    // initWithRawData() has copied the pixels or refused them, so the decoded buffer is freed in
    // both cases.
    stbi_image_free(decoded);
    if (!ok)
        log("Image: \"%s\" is %d x %d, too large", name.c_str(), width, height);
    return ok;
}

bool Image::initWithRawData(int width, int height, const uint8_t* rgba) {
    if (!rgba || !isValidSize(width, height))
        return false;
    _width = width;
    _height = height;
    _pixels.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return true;
}

// Takes over the buffer without a copy. The size must match exactly, and on refusal the caller's
// vector is left untouched.
bool Image::initWithRawData(int width, int height, std::vector<uint8_t>&& rgba) {
    if (!isValidSize(width, height) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return {0, 0, 0, 0};
    // Four bytes per pixel, row after row: in an image 10 wide, x 2 and y 1 start at byte (10 + 2)
    // * 4 = 48.
    const uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Image::blendOver(const Image& top) {
    if (top._width != _width || top._height != _height)
        return false;
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        // The base counts only as far as the top lets it through. Top alpha 128 over base alpha
        // 255 leaves the base 127, 255 together; red 200 over red 100 then gives (200 * 128 + 100
        // * 127) / 255 = 150.
        const int topAlpha = top._pixels[i + 3], baseAlpha = _pixels[i + 3] * (255 - topAlpha) / 255;
        const int alpha = topAlpha + baseAlpha;
        // Both pixels are fully transparent, and the division below would be by zero.
        if (alpha == 0)
            continue;
        for (std::size_t c = 0; c < 3; ++c)
            _pixels[i + c] =
                static_cast<uint8_t>((top._pixels[i + c] * topAlpha + _pixels[i + c] * baseAlpha) / alpha);
        _pixels[i + 3] = static_cast<uint8_t>(alpha);
    }
    return true;
}

Image* Image::fittedInto(int width, int height) const {
    if (width <= 0 || height <= 0 || isEmpty())
        return nullptr;
    // The smaller ratio makes both sides fit. 136 x 128 into 64 x 64 scales by 64 / 136, giving 64
    // x 60 with 2 empty rows above and below.
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(_width),
                                 static_cast<float>(height) / static_cast<float>(_height));
    // The lower bound keeps a thin picture visible: 1000 x 1 into 100 x 100 would round to a
    // height of 0.
    const int fitWidth = std::clamp(static_cast<int>(std::lround(_width * scale)), 1, width);
    const int fitHeight = std::clamp(static_cast<int>(std::lround(_height * scale)), 1, height);
    const int left = (width - fitWidth) / 2, top = (height - fitHeight) / 2;
    std::vector<uint8_t> box(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // stb writes straight into the box from this corner; the row stride of the whole box steps
    // over the margins, which stay transparent.
    uint8_t* corner = &box[(static_cast<std::size_t>(top) * static_cast<std::size_t>(width) + left) * 4];
    // Channel 3 is named as alpha with no flags, so stb weights colours by alpha and the hidden
    // colour of transparent pixels does not bleed into the edges.
    stbir_resize_uint8_generic(_pixels.data(), _width, _height, _width * 4, corner, fitWidth, fitHeight,
                               width * 4, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                               STBIR_COLORSPACE_SRGB, nullptr);
    Image* image = Image::create();
    image->initWithRawData(width, height, box.data());
    return image;
}

namespace {

// stb keeps its PNG settings in globals; set them for one write and put them back.
class PngSettings {
public:
    // The initialisers save the globals before the body changes them. A compression other than
    // Fast leaves them as they are.
    explicit PngSettings(Image::PngCompression compression)
        : _level(stbi_write_png_compression_level), _filter(stbi_write_force_png_filter) {
        if (compression == Image::PngCompression::Fast) {
            stbi_write_png_compression_level = 1;
            // Trying every row filter is most of stb's encoding time.
            stbi_write_force_png_filter = 0;
        }
    }
    ~PngSettings() {
        stbi_write_png_compression_level = _level;
        stbi_write_force_png_filter = _filter;
    }
    PngSettings(const PngSettings&) = delete;
    PngSettings& operator=(const PngSettings&) = delete;

private:
    int _level;
    int _filter;
};

} // namespace

bool Image::saveToFile(const std::string& path, bool isJpeg, PngCompression png) const {
    if (isEmpty() || path.empty()) {
        log("Image: nothing to save to \"%s\"", path.c_str());
        return false;
    }
    // Lives until the function returns, so the globals are put back only after the write.
    PngSettings settings(png);
    // stb's JPEG writer drops the alpha channel of 4-component data.
    int written = isJpeg ? stbi_write_jpg(path.c_str(), _width, _height, 4, _pixels.data(), kJpegQuality)
                         : stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4);
    if (!written)
        log("Image: cannot write \"%s\"", path.c_str());
    return written != 0;
}

} // namespace engine
