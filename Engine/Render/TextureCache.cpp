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
    keep(path, texture);
    return texture;
}

void TextureCache::keep(const std::string& key, Texture* texture) {
    texture->retain();
    _textures[key] = texture;
}

Texture* TextureCache::loadTexture(const std::string& path, Size sizeHint) {
    if (FileUtils::getInstance().isFileExist(path)) {
        Image* image = Image::create();
        if (image->initWithFile(path))
            return Texture::create(image, path);
    }
    if (_loggedPlaceholders.insert(path).second)
        logDebug("TextureCache: no picture \"%s\", using a placeholder", path.c_str());
    PlaceholderStyle style = getPlaceholders().styleFor(path, sizeHint);
    if (!style.glyph.empty()) {
        if (Texture* glyph = glyphTexture(style))
            return glyph;
        style = getPlaceholders().styleFor(path, sizeHint, false);
    }
    return Texture::create(Placeholders::makeImage(style), path, Texture::Source::Placeholder);
}

Texture* TextureCache::glyphTexture(const PlaceholderStyle& style) {
    const Color4B& ground = style.color;
    std::string key =
        formatString("<glyph %s %dx%d %d,%d,%d,%d %d>", style.glyph.c_str(), style.width, style.height,
                     ground.r, ground.g, ground.b, ground.a, ground.a ? static_cast<int>(style.shape) : 0);
    if (Texture* shared = getTextureForKey(key))
        return shared;
    Image* glyph = _emojiFont.render(style.glyph, style.width, style.height);
    if (!glyph)
        return nullptr;
    Image* picture = Placeholders::makeImage(style);
    picture->blendOver(*glyph);
    Texture* texture = Texture::create(picture, key, Texture::Source::Glyph);
    keep(key, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = _textures.find(path);
    return found == _textures.end() ? nullptr : found->second;
}

void TextureCache::removeUnusedTextures() {
    // A glyph picture is held under its own key and under every path showing it.
    std::unordered_map<const Texture*, unsigned int> held;
    for (const auto& [key, texture] : _textures)
        ++held[texture];
    std::unordered_set<const Texture*> unused;
    for (const auto& [texture, count] : held) {
        if (texture->getReferenceCount() == count)
            unused.insert(texture);
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (unused.count(it->second) > 0) {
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
