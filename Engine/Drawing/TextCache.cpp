/*
 * Looks a text up by everything that shapes its picture and renders it only on a miss.
 */
#include "Drawing/TextCache.h"

#include "Base/Log.h"
#include "Render/Image.h"
#include "Render/TextRasterizer.h"
#include "Render/Texture.h"

namespace engine {

Texture* TextCache::get(const std::string& text, const std::string& fontName, int pixelSize, int wrapWidth) {
    if (text.empty())
        return nullptr;
    std::string key = formatString("%d|%d|%s|", pixelSize, wrapWidth, fontName.c_str()) + text;
    auto found = _textures.find(key);
    if (found != _textures.end())
        return found->second.get();
    Image* image = _rasterizer.render(text, fontName, pixelSize, wrapWidth);
    Texture* texture = image ? Texture::create(image, "<text>") : nullptr;
    // A failed render is stored as null too, so the same text is not tried again until the cache
    // is cleared.
    _textures.emplace(key, texture);
    return texture;
}

} // namespace engine
