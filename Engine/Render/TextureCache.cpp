#include "Render/TextureCache.h"

#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/Image.h"
#include "Render/Texture.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture* TextureCache::addImage(const std::string& path, Size sizeHint) {
    if (path.empty()) {
        log("TextureCache: addImage without a file name");
        return nullptr;
    }
    if (Texture* cached = getTextureForKey(path))
        return cached;
    Texture* texture = loadTexture(path, sizeHint);
    texture->retain();
    _textures[path] = texture;
    return texture;
}

Texture* TextureCache::loadTexture(const std::string& path, Size sizeHint) {
    if (FileUtils::getInstance().isFileExist(path)) {
        Image* image = Image::create();
        if (image->initWithFile(path))
            return Texture::create(image, path);
    }
    if (_loggedPlaceholders.insert(path).second)
        log("TextureCache: no picture \"%s\", using a placeholder", path.c_str());
    return Texture::create(getPlaceholders().makeImage(path, sizeHint), path, true);
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = _textures.find(path);
    return found == _textures.end() ? nullptr : found->second;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto found = _textures.find(path);
    if (found == _textures.end())
        return;
    Texture* texture = found->second;
    _textures.erase(found);
    texture->release();
}

void TextureCache::removeAllTextures() {
    std::unordered_map<std::string, Texture*> textures;
    textures.swap(_textures);
    for (auto& [path, texture] : textures)
        texture->release();
}

void TextureCache::reloadPlaceholders() {
    _placeholders.loadManifest();
    _placeholdersLoaded = true;
}

const Placeholders& TextureCache::getPlaceholders() {
    if (!_placeholdersLoaded)
        reloadPlaceholders();
    return _placeholders;
}

} // namespace engine
