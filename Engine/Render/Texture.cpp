#include "Render/Texture.h"

#include "Base/Log.h"

#include <utility>

namespace engine {

namespace {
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
    : _image(image), _fileName(std::move(fileName)), _source(source) {}

Texture::~Texture() {
    if (_glName && glReleaseHook())
        glReleaseHook()(this);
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
    if (_antiAlias == antiAlias)
        return;
    _antiAlias = antiAlias;
    _dirty = true;
}

} // namespace engine
