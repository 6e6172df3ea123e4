#pragma once

#include "Base/Ref.h"
#include "Base/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: RGBA8, rows top-down (row 0 is the top of the picture), 4 bytes a pixel.
// A Ref so that textures, render-texture read-backs and the game can share one without copying;
// create() gives an empty, autoreleased image that one of the init methods fills.
class Image : public Ref {
public:
    static Image* create();

    // Reads the file through FileUtils and decodes PNG or JPEG (recognised by content).
    bool initWithFile(const std::string& name);
    // Decodes PNG or JPEG bytes; name only labels the log line of a failure.
    bool initWithBytes(const uint8_t* bytes, std::size_t length, const std::string& name = "<memory>");
    // Copies width * height * 4 bytes of RGBA8, rows top-down.
    bool initWithRawData(int width, int height, const uint8_t* rgba);
    // Takes the pixels over without a copy; false and unchanged when their count is not width * height * 4.
    bool initWithRawData(int width, int height, std::vector<uint8_t>&& rgba);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool isEmpty() const { return _pixels.empty(); }
    const uint8_t* getData() const { return _pixels.data(); }
    std::size_t getDataLength() const { return _pixels.size(); }
    // Column x from the left, row y from the top; outside the picture reads transparent black.
    Color4B getPixel(int x, int y) const;
    // Lays a picture of the same size over this one ("source over", straight alpha); false and
    // unchanged when the sizes differ.
    bool blendOver(const Image& top);
    // This picture scaled to fit width x height (proportions kept), centred on transparent pixels.
    // Autoreleased; null for a size below one pixel or an empty picture.
    Image* fittedInto(int width, int height) const;

    // Fast trades a larger PNG for a fraction of the encoding time (replay shots).
    enum class PngCompression { Small, Fast };
    // JPEG (alpha dropped, quality 90) or PNG with alpha. Paths are machine paths, not resource names.
    bool saveToFile(const std::string& path, bool isJpeg, PngCompression png = PngCompression::Small) const;

private:
    Image() = default;

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

} // namespace engine
