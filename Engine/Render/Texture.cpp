/*
 * Keeps a picture's CPU pixels, drops them on request and makes them again when they are read.
 * Width and height are copied at creation, so size queries work without the pixels. Filter changes
 * only mark the texture dirty for the renderer.
 */
#include "Render/Texture.h"

#include "Base/Log.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
// One hook for all textures, built on first use.
std::function<void(Texture*)>& glReleaseHook() {
    static std::function<void(Texture*)> hook;
    return hook;
}
} // namespace

void Texture::setGLReleaseHook(std::function<void(Texture* texture)> hook) {
    glReleaseHook() = std::move(hook);
}

Texture* Texture::create(Image* image, const std::string& fileName, Source source) {
    if (!image || image->isEmpty()) {
        log("Texture: no pixels for \"%s\"", fileName.c_str());
        return nullptr;
    }
    auto* texture = new Texture(image, fileName, source);
    texture->autorelease();
    return texture;
}

Texture::Texture(Image* image, std::string fileName, Source source)
    : _image(image), _width(image->getWidth()), _height(image->getHeight()), _fileName(std::move(fileName)),
      _source(source) {}

Texture::~Texture() {
    // The hook gets a texture already being destroyed: it may read the GL name but must not keep
    // the pointer.
    if (_glName && glReleaseHook())
        glReleaseHook()(this);
}

const Image* Texture::getImage() const {
    if (_image)
        return _image.get();
    // The image is missing only after releasePixels, which requires a pixel source, so there is
    // one to call unless it was since replaced by an empty one.
    Image* remade = _pixelSource();
    if (!remade || remade->getWidth() != _width || remade->getHeight() != _height) {
        // Transparent rather than a crash: the file behind it went away or changed size.
        log("Texture: cannot make the pixels of \"%s\" again", _fileName.c_str());
        remade = Image::create();
        // Zeroed bytes are transparent: 64 x 32 pixels take 8192 of them. The cast comes first so
        // that the product is not computed in int.
        remade->initWithRawData(_width, _height,
                                std::vector<uint8_t>(static_cast<std::size_t>(_width) * _height * 4));
    }
    _image = remade;
    return _image.get();
}

void Texture::releasePixels() {
    if (_pixelSource)
        _image = nullptr;
}

Size Texture::getContentSize() const {
    return {static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh())};
}

void Texture::setAntiAliasTexParameters() {
    setAntiAlias(true);
}

void Texture::setAliasTexParameters() {
    setAntiAlias(false);
}

void Texture::setAntiAlias(bool antiAlias) {
    // Setting the current filter again must not make the renderer reapply it.
    if (_antiAlias == antiAlias)
        return;
    _antiAlias = antiAlias;
    _dirty = true;
}

} // namespace engine
