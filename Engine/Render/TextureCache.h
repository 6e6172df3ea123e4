#pragma once

#include "Base/Types.h"
#include "Render/EmojiFont.h"
#include "Render/Placeholders.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Texture;

// Engine-wide singleton keyed by resource name. The cache holds one reference of each texture;
// sprites and sprite frames retain what they show, so "unused" means only the cache still holds it.
// A texture handed out and retained by nobody stays valid until the autorelease pool drains.
// Placeholders whose manifest entry names a glyph share one texture per glyph, size and ground (cached
// under its own key as well, "<glyph ...>"); without the emoji font they are labelled placeholders.
class TextureCache {
public:
    static TextureCache& getInstance();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached texture, else the decoded file, else (missing or undecodable file) a placeholder
    // sized by the manifest, sizeHint or 64 x 64, logged once per path. The first call for a path
    // fixes its size. Null only for an empty name.
    Texture* addImage(const std::string& path, Size sizeHint = {});
    Texture* getTextureForKey(const std::string& path) const;

    // Drops every texture whose only references are the cache's.
    void removeUnusedTextures();
    // Forgets one texture; whoever still retains it keeps it alive.
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();

    // Re-reads "imgs/placeholders.json" (it is read on the first placeholder otherwise).
    void reloadPlaceholders();
    const Placeholders& getPlaceholders();
    EmojiFont& getEmojiFont() { return _emojiFont; }

private:
    TextureCache() = default;
    ~TextureCache();
    Texture* loadTexture(const std::string& path, Size sizeHint);
    // The shared picture of a glyph placeholder; null when the font cannot draw the glyph.
    Texture* glyphTexture(const PlaceholderStyle& style);
    void keep(const std::string& key, Texture* texture);

    std::unordered_map<std::string, Texture*> _textures;
    std::unordered_set<std::string> _loggedPlaceholders;
    Placeholders _placeholders;
    bool _placeholdersLoaded = false;
    EmojiFont _emojiFont;
};

} // namespace engine
