#include "Render/Placeholders.h"

#include "Base/JsonFields.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/EmojiFont.h"
#include "Render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

std::optional<PlaceholderShape> shapeFromName(const std::string& name) {
    if (name == "rect")
        return PlaceholderShape::Rect;
    if (name == "roundrect")
        return PlaceholderShape::RoundRect;
    if (name == "ellipse")
        return PlaceholderShape::Ellipse;
    return std::nullopt;
}

std::optional<PlaceholderShape> readShape(const rapidjson::Value& value) {
    if (!value.IsString())
        return std::nullopt;
    return shapeFromName(value.GetString());
}

bool isIntIn(const rapidjson::Value& value, int low, int high) {
    return value.IsInt() && value.GetInt() >= low && value.GetInt() <= high;
}

// [width, height], whole pixels from 1 to kMaxSide.
std::optional<Size> readSize(const rapidjson::Value& value) {
    if (!value.IsArray() || value.Size() != 2)
        return std::nullopt;
    for (const auto& side : value.GetArray()) {
        if (!isIntIn(side, 1, Placeholders::kMaxSide))
            return std::nullopt;
    }
    return Size(static_cast<float>(value[0].GetInt()), static_cast<float>(value[1].GetInt()));
}

// [r, g, b] or [r, g, b, a], each 0 to 255; alpha defaults to opaque.
std::optional<Color4B> readColor(const rapidjson::Value& value) {
    if (!value.IsArray() || (value.Size() != 3 && value.Size() != 4))
        return std::nullopt;
    uint8_t channels[4] = {0, 0, 0, 255};
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        if (!isIntIn(value[i], 0, 255))
            return std::nullopt;
        channels[i] = static_cast<uint8_t>(value[i].GetInt());
    }
    return Color4B(channels[0], channels[1], channels[2], channels[3]);
}

// One character (optionally with the emoji presentation selector); whether the font has it is the data
// check's question.
std::optional<std::string> readGlyph(const rapidjson::Value& value) {
    if (!value.IsString())
        return std::nullopt;
    std::string glyph(value.GetString(), value.GetStringLength());
    if (!glyphCodePoint(glyph))
        return std::nullopt;
    return glyph;
}

std::optional<PlaceholderEntry> readEntry(const rapidjson::Value& value, const std::string& fileName,
                                          const std::string& key) {
    if (!value.IsObject()) {
        log("%s: \"%s\" is not an object", fileName.c_str(), key.c_str());
        return std::nullopt;
    }
    PlaceholderEntry entry;
    for (const auto& member : value.GetObject()) {
        std::string field = member.name.GetString();
        bool ok = false;
        if (field == "size")
            ok = (entry.size = readSize(member.value)).has_value();
        else if (field == "color")
            ok = (entry.color = readColor(member.value)).has_value();
        else if (field == "shape")
            ok = (entry.shape = readShape(member.value)).has_value();
        else if (field == "glyph")
            ok = (entry.glyph = readGlyph(member.value)).has_value();
        if (!ok) {
            log("%s: \"%s\": bad or unknown field \"%s\"", fileName.c_str(), key.c_str(), field.c_str());
            return std::nullopt;
        }
    }
    return entry;
}

int sideFromHint(float hint) {
    if (!std::isfinite(hint) || hint < 1)
        return 0;
    return std::min(static_cast<int>(std::ceil(hint)), Placeholders::kMaxSide);
}

// Whether the centre of pixel (x, y) lies inside the shape filling a width x height box.
bool isInside(PlaceholderShape shape, int x, int y, int width, int height) {
    float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    float w = static_cast<float>(width), h = static_cast<float>(height);
    switch (shape) {
    case PlaceholderShape::Rect:
        return true;
    case PlaceholderShape::Ellipse: {
        float dx = (px - w / 2) / (w / 2), dy = (py - h / 2) / (h / 2);
        return dx * dx + dy * dy <= 1.0f;
    }
    case PlaceholderShape::RoundRect: {
        float radius = std::min(w, h) / 4;
        float cx = std::clamp(px, radius, w - radius), cy = std::clamp(py, radius, h - radius);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
    }
    }
    return false;
}

} // namespace

void Placeholders::loadManifest() {
    clear();
    std::string text = FileUtils::getInstance().getStringFromFile(kManifestName);
    if (text.empty()) {
        log("Placeholders: no \"%s\", every placeholder follows the unlisted rule", kManifestName);
        return;
    }
    loadFromString(text, kManifestName);
}

bool Placeholders::loadFromString(const std::string& text, const std::string& fileName) {
    clear();
    rapidjson::Document document;
    std::string error;
    if (!parseJsonObject(document, text, fileName, &error)) {
        log("%s", error.c_str());
        return false;
    }
    for (const auto& member : std::as_const(document).GetObject()) {
        std::string section = member.name.GetString();
        if (section == "default") {
            std::optional<PlaceholderEntry> entry = readEntry(member.value, fileName, section);
            if (entry && !entry->size && !entry->color && !entry->glyph && entry->shape) {
                _defaultShape = *entry->shape;
            } else {
                log("%s: \"default\" holds only a \"shape\"", fileName.c_str());
            }
        } else if (section == "pictures" && member.value.IsObject()) {
            for (const auto& picture : member.value.GetObject()) {
                std::string key = picture.name.GetString();
                if (std::optional<PlaceholderEntry> entry = readEntry(picture.value, fileName, key))
                    addEntry(key, *entry, fileName);
            }
        } else {
            log("%s: unknown or malformed section \"%s\"", fileName.c_str(), section.c_str());
        }
    }
    return true;
}

void Placeholders::clear() {
    _exact.clear();
    _patterns.clear();
    _defaultShape = PlaceholderShape::Rect;
}

void Placeholders::addEntry(const std::string& key, const PlaceholderEntry& entry,
                            const std::string& fileName) {
    std::size_t star = key.find('*');
    if (star == std::string::npos) {
        _exact[key] = entry;
        return;
    }
    if (star != key.size() - 1) {
        log("%s: \"%s\": '*' may only end a pattern", fileName.c_str(), key.c_str());
        return;
    }
    std::string prefix = key.substr(0, star);
    auto same = std::find_if(_patterns.begin(), _patterns.end(),
                             [&](const Pattern& p) { return p.prefix == prefix; });
    if (same != _patterns.end()) {
        same->entry = entry;
    } else {
        _patterns.push_back({prefix, entry});
    }
}

const PlaceholderEntry* Placeholders::findEntry(const std::string& path) const {
    if (auto exact = _exact.find(path); exact != _exact.end())
        return &exact->second;
    const Pattern* best = nullptr;
    for (const Pattern& pattern : _patterns) {
        bool matches = path.compare(0, pattern.prefix.size(), pattern.prefix) == 0;
        if (matches && (!best || pattern.prefix.size() > best->prefix.size()))
            best = &pattern;
    }
    return best ? &best->entry : nullptr;
}

std::vector<PlaceholderGlyph> Placeholders::glyphs() const {
    std::vector<PlaceholderGlyph> found;
    for (const auto& [path, entry] : _exact) {
        if (entry.glyph)
            found.push_back({path, *entry.glyph});
    }
    for (const Pattern& pattern : _patterns) {
        if (pattern.entry.glyph)
            found.push_back({pattern.prefix + "*", *pattern.entry.glyph});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return found;
}

PlaceholderStyle Placeholders::styleFor(const std::string& path, Size sizeHint, bool withGlyph) const {
    PlaceholderEntry entry;
    if (const PlaceholderEntry* found = findEntry(path))
        entry = *found;

    PlaceholderStyle style;
    int hintWidth = sideFromHint(sizeHint.width), hintHeight = sideFromHint(sizeHint.height);
    if (entry.size) {
        style.width = static_cast<int>(entry.size->width);
        style.height = static_cast<int>(entry.size->height);
    } else if (hintWidth > 0 && hintHeight > 0) {
        style.width = hintWidth;
        style.height = hintHeight;
    } else {
        style.width = style.height = kDefaultSide;
    }
    if (withGlyph && entry.glyph)
        style.glyph = *entry.glyph;
    style.color = entry.color.value_or(style.glyph.empty() ? colorForPath(path) : Color4B(0, 0, 0, 0));
    style.shape = entry.shape.value_or(_defaultShape);
    return style;
}

Image* Placeholders::makeImage(const PlaceholderStyle& style) {
    const uint8_t fill[4] = {style.color.r, style.color.g, style.color.b, style.color.a};
    std::vector<uint8_t> pixels(
        static_cast<std::size_t>(style.width) * static_cast<std::size_t>(style.height) * 4, 0);
    for (int y = 0; y < style.height; ++y) {
        for (int x = 0; x < style.width; ++x) {
            if (!isInside(style.shape, x, y, style.width, style.height))
                continue;
            std::memcpy(&pixels[(static_cast<std::size_t>(y) * style.width + x) * 4], fill, 4);
        }
    }
    Image* image = Image::create();
    image->initWithRawData(style.width, style.height, pixels.data());
    return image;
}

Color4B Placeholders::colorForPath(const std::string& path) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : path) {
        hash ^= c;
        hash *= 16777619u;
    }
    // Mid-range channels: never black or white, so a label written on it stays readable.
    auto channel = [&](int shift) { return static_cast<uint8_t>(48 + ((hash >> shift) & 0xff) % 160); };
    return {channel(0), channel(8), channel(16), 255};
}

} // namespace engine
