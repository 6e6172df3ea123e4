#pragma once

#include "Base/Types.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;

enum class PlaceholderShape { Rect, RoundRect, Ellipse };

// One manifest entry; what it leaves out follows the unlisted rule.
struct PlaceholderEntry {
    std::optional<Size> size;
    std::optional<Color4B> color;
    std::optional<PlaceholderShape> shape;
};

struct PlaceholderStyle {
    int width = 0;
    int height = 0;
    Color4B color;
    PlaceholderShape shape = PlaceholderShape::Rect;
};

// The generated stand-ins for pictures we have no file for, described by "imgs/placeholders.json"
// (format in docs/placeholder-format.md). An exact path beats a pattern ("imgs/task/*"), the longest
// pattern wins; what an entry leaves out, and every unlisted picture, follows the unlisted rule:
// size from the hint (the node's size) or 64 x 64, an opaque colour from a hash of the path, and
// the manifest's default shape.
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

    PlaceholderStyle styleFor(const std::string& path, Size sizeHint = {}) const;
    // The placeholder's pixels: the shape filled with the colour, transparent outside. Autoreleased.
    Image* makeImage(const std::string& path, Size sizeHint = {}) const;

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
