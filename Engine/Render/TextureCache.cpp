/*
 * Finds or makes the texture for a resource name: the cached one, else the decoded file, else a
 * drawing, a shared glyph picture or a plain placeholder. Made pictures sit in the same map under
 * their own key and under the paths that show them, and each entry owns one reference. Cleanup
 * compares those entries with the reference count to find textures nobody else holds. Use ticks
 * then decide which unused made pictures stay within the byte budget. Sprite frames retain their
 * textures, so a sheet's picture can go only after its frames have.
 */
#include "Render/TextureCache.h"

#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/Image.h"
#include "Render/Texture.h"

#include <algorithm>
#include <utility>
#include <vector>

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

// The key must be absent, as the callers check first: overwriting an entry would lose the
// reference it owns. A made picture passes through here once for its own key and once more for
// each path.
void TextureCache::keep(const std::string& key, Texture* texture) {
    texture->retain();
    _textures[key] = texture;
}

namespace {
// Lets the texture drop its CPU pixels once they are on the GPU: make draws them again when read.
Texture* remakeable(Texture* texture, Texture::PixelSource make) {
    if (texture)
        texture->setPixelSource(std::move(make));
    return texture;
}
} // namespace

Texture* TextureCache::loadTexture(const std::string& path, Size sizeHint) {
    // The path is captured by value because the texture stores this function and calls it long
    // after loadTexture has returned.
    auto decode = [path]() -> Image* {
        Image* image = Image::create();
        return image->initWithFile(path) ? image : nullptr;
    };
    if (FileUtils::getInstance().isFileExist(path)) {
        if (Image* image = decode())
            return remakeable(Texture::create(image, path), decode);
    }
    // The set is not cleared with the textures, so a path is logged once in the cache's lifetime
    // even if its placeholder is made again.
    if (_loggedPlaceholders.insert(path).second)
        logDebug("TextureCache: no picture \"%s\", using a placeholder", path.c_str());
    PlaceholderStyle style = getPlaceholders().styleFor(path, sizeHint);
    if (!style.drawing.empty())
        return drawingTexture(path, style);
    if (!style.glyph.empty()) {
        // Without a usable glyph the style is asked for again with the last argument false, and
        // the result is drawn as a plain placeholder.
        if (Texture* glyph = glyphTexture(style))
            return glyph;
        style = getPlaceholders().styleFor(path, sizeHint, false);
    }
    // The style is copied, so remade pixels match the first ones even after reloadPlaceholders has
    // read a changed manifest.
    auto plain = [style] { return Placeholders::makeImage(style); };
    return remakeable(Texture::create(plain(), path, Texture::Source::Placeholder), plain);
}

namespace {
std::string glyphKey(const PlaceholderStyle& style) {
    const Color4B& ground = style.color;
    // Whatever changes the picture must be in the key, or different pictures would share a
    // texture. With a ground alpha of 0 the shape cannot be seen and is written as 0, so styles
    // differing only in shape share one picture.
    return formatString("<glyph %s %dx%d %d,%d,%d,%d %d>", style.glyph.c_str(), style.width, style.height,
                        ground.r, ground.g, ground.b, ground.a, ground.a ? static_cast<int>(style.shape) : 0);
}

// The manifest entry is the path's own, so the path and the size name the drawing.
std::string drawingKey(const std::string& path, const PlaceholderStyle& style) {
    return formatString("<drawing %s %dx%d>", path.c_str(), style.width, style.height);
}
} // namespace

Texture* TextureCache::drawingTexture(const std::string& path, const PlaceholderStyle& style) {
    std::string key = drawingKey(path, style);
    _madeLastUse[key] = ++_useTick;
    // The drawing is now being shown, so it loses its made-ahead protection and goes at the first
    // cleanup that finds it unused.
    _madeAhead.erase(key);
    if (Texture* shared = getTextureForKey(key))
        return shared;
    return makeDrawingTexture(style, key);
}

Texture* TextureCache::makeDrawingTexture(const PlaceholderStyle& style, const std::string& key) {
    auto draw = [this, style] { return Placeholders::makeImage(style, {&_emojiFont, &_textFont}); };
    // The key doubles as the file name. madeToKeep and removeUnusedTextures compare the two to
    // tell a picture's own entry from its path entries.
    Texture* texture = remakeable(Texture::create(draw(), key, Texture::Source::Drawing), draw);
    if (texture)
        keep(key, texture);
    return texture;
}

Texture* TextureCache::glyphTexture(const PlaceholderStyle& style) {
    std::string key = glyphKey(style);
    _madeLastUse[key] = ++_useTick;
    if (Texture* shared = getTextureForKey(key))
        return shared;
    return makeGlyphTexture(style, key);
}

Image* TextureCache::drawGlyphPicture(const PlaceholderStyle& style) {
    // The glyph is drawn first, so a glyph the font cannot draw costs no ground picture.
    Image* glyph = _emojiFont.render(style.glyph, style.width, style.height);
    if (!glyph)
        return nullptr;
    Image* picture = Placeholders::makeImage(style);
    picture->blendOver(*glyph);
    return picture;
}

Texture* TextureCache::makeGlyphTexture(const PlaceholderStyle& style, const std::string& key) {
    auto draw = [this, style] { return drawGlyphPicture(style); };
    Image* picture = draw();
    if (!picture)
        return nullptr;
    Texture* texture = remakeable(Texture::create(picture, key, Texture::Source::Glyph), draw);
    keep(key, texture);
    return texture;
}

TextureCache::Warmed TextureCache::warmPicture(const std::string& path, Size sizeHint, Use use) {
    if (path.empty() || getTextureForKey(path) || FileUtils::getInstance().isFileExist(path))
        return {};
    PlaceholderStyle style = getPlaceholders().styleFor(path, sizeHint);
    const bool drawing = !style.drawing.empty();
    // A drawing is refused only for later use; anything else needs a glyph that the emoji font
    // has.
    if (drawing ? use == Use::LATER : style.glyph.empty() || !_emojiFont.hasGlyph(style.glyph))
        return {};
    // Nothing is stored under the path itself, so a later addImage still goes through loadTexture,
    // which finds the picture by this key and marks it used.
    std::string key = drawing ? drawingKey(path, style) : glyphKey(style);
    Warmed warmed{getTextureForKey(key), false};
    if (!warmed.picture) {
        warmed.picture = drawing ? makeDrawingTexture(style, key) : makeGlyphTexture(style, key);
        warmed.drawn = warmed.picture != nullptr;
    }
    // Only a drawing made by this call is marked. One found in the cache may already have been
    // shown and must not regain protection.
    if (warmed.drawn && drawing)
        _madeAhead.insert(key);
    // Ticks given for use start at 1, so 0 ranks a picture made for later behind those used. A
    // picture that already existed keeps its tick when warmed for later.
    if (warmed.picture && use == Use::SOON)
        _madeLastUse[key] = ++_useTick;
    else if (warmed.drawn)
        _madeLastUse[key] = 0;
    return warmed;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = _textures.find(path);
    return found == _textures.end() ? nullptr : found->second;
}

std::unordered_set<const Texture*> TextureCache::unusedTextures() const {
    // A glyph picture is held under its own key and under every path showing it.
    std::unordered_map<const Texture*, unsigned int> held;
    for (const auto& [key, texture] : _textures)
        ++held[texture];
    std::unordered_set<const Texture*> unused;
    for (const auto& [texture, count] : held) {
        // A glyph picture shown by two paths has three entries, so a reference count of 3 means
        // unused; a sprite retaining it makes 4.
        if (texture->getReferenceCount() == count)
            unused.insert(texture);
    }
    return unused;
}

std::unordered_set<const Texture*>
TextureCache::madeToKeep(const std::unordered_set<const Texture*>& unused) {
    std::vector<std::pair<std::uint64_t, const Texture*>> candidates;
    for (const auto& [key, texture] : _textures) {
        // A drawing qualifies only until it is first shown, a glyph picture at any time.
        const bool keepable = texture->getSource() == Texture::Source::Glyph ||
                              (texture->getSource() == Texture::Source::Drawing && _madeAhead.count(key) > 0);
        // Looks at each made picture once, through its own entry, and skips the paths that share
        // it.
        if (!keepable || key != texture->getFileName())
            continue;
        if (unused.count(texture) > 0)
            candidates.emplace_back(_madeLastUse[key], texture);
        else
            _madeLastUse[key] = ++_useTick;
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::unordered_set<const Texture*> kept;
    _keptBytes = 0;
    for (const auto& [tick, texture] : candidates) {
        std::size_t bytes = static_cast<std::size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
        // A picture that does not fit is passed over without ending the search. With 48 MiB, a
        // 4096 x 2048 picture takes 32 MiB, a 2048 x 3072 one (24 MiB) is skipped, and an older
        // 2048 x 2048 one (16 MiB) still fits exactly.
        if (_keptBytes + bytes > _keptBudgetBytes)
            continue;
        _keptBytes += bytes;
        kept.insert(texture);
    }
    return kept;
}

void TextureCache::removeUnusedTextures() {
    // Both sets are worked out before anything is released, because each release changes the
    // counts they rest on.
    std::unordered_set<const Texture*> unused = unusedTextures();
    std::unordered_set<const Texture*> kept = madeToKeep(unused);
    for (auto it = _textures.begin(); it != _textures.end();) {
        Texture* texture = it->second;
        // A kept picture loses its path entries but stays under its own key. The name is read only
        // for kept textures, which that entry keeps alive.
        bool keptUnderOwnKey = kept.count(texture) > 0 && it->first == texture->getFileName();
        if (unused.count(texture) > 0 && !keptUnderOwnKey) {
            // The marks go first, since erasing the entry destroys the key they are looked up by.
            _madeLastUse.erase(it->first);
            _madeAhead.erase(it->first);
            texture->release();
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
    // Removing a path leaves a shared picture's own entry, and the reference it holds, in place.
    _textures.erase(found);
    texture->release();
}

void TextureCache::removeAllTextures() {
    std::unordered_map<std::string, Texture*> textures;
    // Emptying the member map first keeps dying textures out of reach of lookups. A texture under
    // several keys is released once per entry, matching keep.
    textures.swap(_textures);
    _madeLastUse.clear();
    _madeAhead.clear();
    for (auto& [path, texture] : textures)
        texture->release();
}

void TextureCache::reloadPlaceholders() {
    _placeholders.loadManifest();
    // Set whatever loadManifest found, so a missing manifest is not read again for each
    // placeholder. Textures already cached keep their old look until they are removed.
    _placeholdersLoaded = true;
}

const Placeholders& TextureCache::getPlaceholders() {
    if (!_placeholdersLoaded)
        reloadPlaceholders();
    return _placeholders;
}

} // namespace engine
