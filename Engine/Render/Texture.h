#pragma once

#include "Base/Ref.h"
#include "Base/Types.h"
#include "Render/Image.h"

#include <functional>
#include <string>

namespace engine {

// A picture ready for drawing. Hit tests and pixel reads work on the CPU with or without a GL context.
// A texture that knows how to make its pixels again (setPixelSource) lets them go once they are on the
// GPU and makes them again when they are read; a placeholder texture is an ordinary texture whose
// pixels were generated.
//
// GPU slot: the renderer owns the GL texture object. It stores its name here with setGLName(), uploads
// the pixels when it creates the object, reapplies filtering when isDirty() and then calls
// setDirty(false). Nothing here calls GL. A new texture and one whose filtering changed are dirty.
class Texture : public Ref {
public:
    // Where the pixels came from: a file, a generated placeholder (labelled with its name when
    // uploaded, for a developer only), a placeholder drawn from a glyph of the emoji font, or one
    // drawn from the layers of its manifest entry.
    enum class Source { File, Placeholder, Glyph, Drawing };

    // Null (and a log line) for a null or empty image. fileName is the resource name it came from.
    static Texture* create(Image* image, const std::string& fileName, Source source = Source::File);
    ~Texture() override;

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const;
    // Made again from the pixel source when they were let go; never null.
    const Image* getImage() const;
    // Column x from the left, row y from the top, as in Image.
    Color4B getPixel(int x, int y) const { return getImage()->getPixel(x, y); }

    // Makes this texture's pixels again, as they were made the first time (null on failure).
    using PixelSource = std::function<Image*()>;
    void setPixelSource(PixelSource source) { _pixelSource = std::move(source); }
    // Lets the CPU pixels go when a pixel source can make them again (the GPU holds a copy).
    void releasePixels();

    const std::string& getFileName() const { return _fileName; }
    bool isPlaceholder() const { return _source != Source::File; }
    Source getSource() const { return _source; }

    // Linear filtering (anti-aliased) or nearest (aliased); linear by default.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAlias() const { return _antiAlias; }

    unsigned int getGLName() const { return _glName; }
    void setGLName(unsigned int name) { _glName = name; }
    bool isDirty() const { return _dirty; }
    void setDirty(bool dirty) { _dirty = dirty; }
    // Called by a dying texture that still has a GL name, so the renderer can free it.
    static void setGLReleaseHook(std::function<void(Texture* texture)> hook);

private:
    Texture(Image* image, std::string fileName, Source source);
    void setAntiAlias(bool antiAlias);

    mutable RefPtr<Image> _image;
    int _width;
    int _height;
    PixelSource _pixelSource;
    std::string _fileName;
    Source _source;
    bool _antiAlias = true;
    unsigned int _glName = 0;
    bool _dirty = true;
};

} // namespace engine
