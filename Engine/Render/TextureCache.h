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
// A drawing is one texture per path and size (under its own key as well, "<drawing ...>"), drawn with
// the emoji font and the text font. Glyph pictures and drawings are the made pictures: costly to make.
// Unused glyph pictures are kept across screen switches within a budget, and so are drawings made
// ahead until they are first shown (a drawing is large: once shown, it goes with its screen).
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

    // Unused made pictures kept across screen switches, by default; the most recently used go last.
    static constexpr std::size_t DEFAULT_KEPT_BUDGET_BYTES = 48u << 20;

    // Drops every texture whose only references are the cache's, except the unused made pictures
    // that fit the budget (under their own key: a path asking for one again finds it there).
    void removeUnusedTextures();
    void setKeptBudget(std::size_t bytes) { _keptBudgetBytes = bytes; }
    // Pixel bytes of the unused made pictures the last removeUnusedTextures kept.
    std::size_t getKeptBytes() const { return _keptBytes; }
    // Forgets one texture; whoever still retains it keeps it alive.
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();

    // Makes ahead the glyph picture or drawing addImage(path, sizeHint) will show, under its own key
    // only, so the screen that first shows it finds it made. `Use::LATER` makes glyph pictures only, as
    // the least recently used; `Use::SOON` (the next screen's) makes drawings too, as just used.
    struct Warmed {
        Texture* picture = nullptr; // the made picture, new or made before; null for any other
        bool drawn = false;         // made by this call
    };
    enum class Use { LATER, SOON };
    // No picture for a path cached or with a file, a plain placeholder, a glyph the font lacks, and a
    // drawing for later.
    Warmed warmPicture(const std::string& path, Size sizeHint = {}, Use use = Use::LATER);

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
    // The shared picture of a drawing, made when missing.
    Texture* drawingTexture(const std::string& path, const PlaceholderStyle& style);
    Texture* makeDrawingTexture(const PlaceholderStyle& style, const std::string& key);
    void keep(const std::string& key, Texture* texture);
    std::unordered_set<const Texture*> unusedTextures() const;
    // Marks the made pictures in use as just used; the unused ones that fit the budget, newest first.
    std::unordered_set<const Texture*> madeToKeep(const std::unordered_set<const Texture*>& unused);

    std::unordered_map<std::string, Texture*> _textures;
    std::unordered_set<std::string> _loggedPlaceholders;
    Placeholders _placeholders;
    bool _placeholdersLoaded = false;
    EmojiFont _emojiFont;
    TextRasterizer _textFont; // the text layers of drawings
    // Made picture's key to the tick of its last use.
    std::unordered_map<std::string, std::uint64_t> _madeLastUse;
    // Drawings made ahead and not shown since.
    std::unordered_set<std::string> _madeAhead;
    std::uint64_t _useTick = 0;
    std::size_t _keptBudgetBytes = DEFAULT_KEPT_BUDGET_BYTES;
    std::size_t _keptBytes = 0;
};

} // namespace engine
