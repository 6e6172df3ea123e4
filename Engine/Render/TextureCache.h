#pragma once

#include "Base/Types.h"
#include "Render/Placeholders.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Texture;

// Engine-wide singleton keyed by resource name. The cache holds one reference of each texture;
// sprites and sprite frames retain what they show, so "unused" means only the cache still holds it.
// A texture handed out and retained by nobody stays valid until the autorelease pool drains.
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

    // Drops every texture whose only reference is the cache's.
    void removeUnusedTextures();
    // Forgets one texture; whoever still retains it keeps it alive.
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();

    // Re-reads "imgs/placeholders.json" (it is read on the first placeholder otherwise).
    void reloadPlaceholders();
    const Placeholders& getPlaceholders();

private:
    TextureCache() = default;
    ~TextureCache();
    Texture* loadTexture(const std::string& path, Size sizeHint);

    std::unordered_map<std::string, Texture*> _textures;
    std::unordered_set<std::string> _loggedPlaceholders;
    Placeholders _placeholders;
    bool _placeholdersLoaded = false;
};

} // namespace engine
