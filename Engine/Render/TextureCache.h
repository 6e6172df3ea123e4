#pragma once

#include "Base/Types.h"
#include "Render/EmojiFont.h"
#include "Render/Placeholders.h"
#include "Render/TextRasterizer.h"

#include <cstdint>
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
// A drawing is one texture per path, drawn with the emoji font and the text font.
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

    // Unused glyph pictures kept across screen switches, by default; the most recently used go last.
    static constexpr std::size_t DEFAULT_GLYPH_BUDGET_BYTES = 48u << 20;

    // Drops every texture whose only references are the cache's, except the unused glyph pictures
    // that fit the glyph budget (under their own key: a path asking for one again finds it there).
    void removeUnusedTextures();
    void setGlyphBudget(std::size_t bytes) { _glyphBudgetBytes = bytes; }
    // Pixel bytes of the unused glyph pictures the last removeUnusedTextures kept.
    std::size_t getKeptGlyphBytes() const { return _keptGlyphBytes; }
    // Forgets one texture; whoever still retains it keeps it alive.
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();

    // Makes ahead the glyph picture addImage(path, sizeHint) will show, under its own key only, so the
    // screen that first shows it finds it made; made ahead, it counts as the least recently used.
    // True when it drew one: false for a path cached or with a file, a picture without a glyph (or
    // a glyph the font lacks), a drawing, and a glyph picture made already.
    bool warmGlyphPicture(const std::string& path, Size sizeHint = {});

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
    Texture* makeGlyphTexture(const PlaceholderStyle& style, const std::string& key);
    // The glyph over its placeholder's ground; null when the font cannot draw the glyph.
    Image* drawGlyphPicture(const PlaceholderStyle& style);
    void keep(const std::string& key, Texture* texture);
    std::unordered_set<const Texture*> unusedTextures() const;
    // Marks the glyph pictures in use as just used; the unused ones that fit the budget, newest first.
    std::unordered_set<const Texture*> glyphsToKeep(const std::unordered_set<const Texture*>& unused);

    std::unordered_map<std::string, Texture*> _textures;
    std::unordered_set<std::string> _loggedPlaceholders;
    Placeholders _placeholders;
    bool _placeholdersLoaded = false;
    EmojiFont _emojiFont;
    TextRasterizer _textFont; // the text layers of drawings
    // Glyph key to the tick of its last use.
    std::unordered_map<std::string, std::uint64_t> _glyphLastUse;
    std::uint64_t _useTick = 0;
    std::size_t _glyphBudgetBytes = DEFAULT_GLYPH_BUDGET_BYTES;
    std::size_t _keptGlyphBytes = 0;
};

} // namespace engine
