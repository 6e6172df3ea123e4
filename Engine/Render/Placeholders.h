#pragma once

#include "Base/Types.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class EmojiFont;
class Image;
class TextRasterizer;

enum class PlaceholderShape { Rect, RoundRect, Ellipse };

// One layer of a drawing, in fractions of the picture's box (x to the right, y down, 0 to 1): a
// shape filled with a colour (top to bottom from `color` to `toColor` when given), a glyph of the
// emoji font or a line of text fitted into `box`.
struct PlaceholderLayer {
    enum class Kind { Rect, RoundRect, Ellipse, Polygon, Glyph, Text };
    Kind kind = Kind::Rect;
    float box[4] = {0, 0, 1, 1}; // left, top, width, height; a polygon's is its points' bounds
    std::vector<Vec2> points;    // of a polygon
    Color4B color;
    std::optional<Color4B> toColor;
    std::string glyph; // or the text of a text layer
};

// The fonts a drawing's glyph and text layers are drawn with; a null font leaves its layers out.
struct PlaceholderFonts {
    EmojiFont* emoji = nullptr;
    TextRasterizer* text = nullptr;
};

// One manifest entry; what it leaves out follows the unlisted rule.
struct PlaceholderEntry {
    std::optional<Size> size;
    std::optional<Color4B> color;
    std::optional<PlaceholderShape> shape;
    std::optional<std::string> glyph;
    std::vector<PlaceholderLayer> drawing; // instead of colour, shape and glyph
};

struct PlaceholderStyle {
    int width = 0;
    int height = 0;
    Color4B color; // of the shape; transparent for a glyph without a colour of its own
    PlaceholderShape shape = PlaceholderShape::Rect;
    std::string glyph;                     // of the colour emoji font, drawn over the shape; empty for none
    std::vector<PlaceholderLayer> drawing; // drawn in order on transparent pixels; empty for none
};

// A manifest key (an exact path or a pattern ending in '*') and the glyph it names.
struct PlaceholderGlyph {
    std::string key;
    std::string glyph;
};

// The generated stand-ins for pictures we have no file for, described by "imgs/placeholders.json"
// (format in docs/placeholder-format.md). An exact path beats a pattern ("imgs/task/*"), the longest
// pattern wins; what an entry leaves out, and every unlisted picture, follows the unlisted rule:
// size from the hint (the node's size) or 64 x 64, an opaque colour from a hash of the path, and
// the manifest's default shape. An entry may name a glyph of the colour emoji font: the picture is
// then that glyph scaled into its size, on a transparent ground unless the entry gives a colour. Or
// it is a drawing: layers of shapes, glyphs and text drawn in order, so a roof looks like a roof.
class Placeholders {
public:
    static constexpr const char* kManifestName = "imgs/placeholders.json";
    static constexpr int kDefaultSide = 64;
    static constexpr int kMaxSide = 4096;

    // Replaces the entries with the manifest found through FileUtils; a missing or broken manifest
    // leaves no entries (one log line).
    void loadManifest();
    // Parses manifest text; fileName names the file in log lines. False when the text is no manifest.
    bool loadFromString(const std::string& text, const std::string& fileName);
    void clear();

    // withGlyph false: the style without its glyph, as if the entry named none.
    PlaceholderStyle styleFor(const std::string& path, Size sizeHint = {}, bool withGlyph = true) const;
    // The ground of the style: the shape filled with the colour, transparent outside. The glyph is
    // the texture cache's to draw over it. A drawing is drawn instead, its font layers with `fonts`.
    // Autoreleased.
    static Image* makeImage(const PlaceholderStyle& style, const PlaceholderFonts& fonts = {});
    Image* makeImage(const std::string& path, Size sizeHint = {}) const {
        return makeImage(styleFor(path, sizeHint));
    }
    // Every entry that names a glyph, or draws one in a layer, for the data check.
    std::vector<PlaceholderGlyph> glyphs() const;

    // Opaque and stable across runs and builds (FNV-1a of the path).
    static Color4B colorForPath(const std::string& path);

private:
    struct Pattern {
        std::string prefix;
        PlaceholderEntry entry;
    };

    // Keys ending in '*' are patterns matching every path that starts with the rest.
    void addEntry(const std::string& key, const PlaceholderEntry& entry, const std::string& fileName);
    const PlaceholderEntry* findEntry(const std::string& path) const;

    std::unordered_map<std::string, PlaceholderEntry> _exact;
    std::vector<Pattern> _patterns;
    PlaceholderShape _defaultShape = PlaceholderShape::Rect;
};

} // namespace engine
