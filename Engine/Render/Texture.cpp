#include "Render/Texture.h"

#include "Base/Log.h"

#include <utility>

namespace engine {

Texture* Texture::create(Image* image, const std::string& fileName, bool isPlaceholder) {
    if (!image || image->isEmpty()) {
        log("Texture: no pixels for \"%s\"", fileName.c_str());
        return nullptr;
    }
    auto* texture = new Texture(image, fileName, isPlaceholder);
    texture->autorelease();
    return texture;
}

Texture::Texture(Image* image, std::string fileName, bool isPlaceholder)
    : _image(image), _fileName(std::move(fileName)), _isPlaceholder(isPlaceholder) {}

Size Texture::getContentSize() const {
    return {static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh())};
}

void Texture::setAntiAliasTexParameters() { setAntiAlias(true); }

void Texture::setAliasTexParameters() { setAntiAlias(false); }

void Texture::setAntiAlias(bool antiAlias) {
    if (_antiAlias == antiAlias) return;
    _antiAlias = antiAlias;
    _dirty = true;
}

} // namespace engine
