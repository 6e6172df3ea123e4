/*
 * Loads a JSON manifest that says how pictures without artwork should look, and paints those
 * placeholder pictures in memory. The read functions check the JSON strictly and hand finished
 * entries to addEntry, which files them as exact paths or prefix patterns. styleFor looks a path
 * up in those two tables and fills what the entry leaves open from the size hint, the path's hash
 * and the default shape. makeImage needs only the resulting style and the fonts: it paints on a
 * Canvas, where shapes become horizontal spans of pixels, then moves the pixels into an Image.
 */
#include "Render/Placeholders.h"

#include "Base/JsonFields.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/EmojiFont.h"
#include "Render/Image.h"
#include "Render/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The match is exact and case-sensitive. An unknown name gives nothing instead of a default, so
// callers can report it.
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

// IsInt comes first because GetInt may only be called on a value that holds an int. A number
// written as 64.0 is a double to rapidjson and is refused.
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
    // Built with the JSON length, so a zero character inside the string does not cut it short
    // before the check.
    std::string glyph(value.GetString(), value.GetStringLength());
    if (!glyphCodePoint(glyph))
        return std::nullopt;
    return glyph;
}

// A fraction of the picture's box; a little beyond it, so a shape may run off an edge.
std::optional<float> readFraction(const rapidjson::Value& value) {
    if (!value.IsNumber())
        return std::nullopt;
    float fraction = value.GetFloat();
    if (!std::isfinite(fraction) || fraction < -1 || fraction > 2)
        return std::nullopt;
    return fraction;
}

// [left, top, width, height] with a width and height above zero.
bool readBox(const rapidjson::Value& value, float box[4]) {
    if (!value.IsArray() || value.Size() != 4)
        return false;
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        std::optional<float> fraction = readFraction(value[i]);
        // Indices 2 and 3 are width and height. They must be above zero because the drawing code
        // divides by the height. On failure the box may be partly written, which does no harm
        // since readDrawing drops the layer.
        if (!fraction || (i >= 2 && *fraction <= 0))
            return false;
        box[i] = *fraction;
    }
    return true;
}

// At least three [x, y]; the layer's box becomes their bounds.
bool readPoints(const rapidjson::Value& value, PlaceholderLayer& layer) {
    if (!value.IsArray() || value.Size() < 3)
        return false;
    for (const auto& point : value.GetArray()) {
        if (!point.IsArray() || point.Size() != 2)
            return false;
        std::optional<float> x = readFraction(point[0]), y = readFraction(point[1]);
        if (!x || !y)
            return false;
        layer.points.emplace_back(*x, *y);
    }
    // There are at least three points here, so the iterators can be dereferenced. Points (0.2,
    // 0.1), (0.8, 0.1) and (0.5, 0.7) give the box left 0.2, top 0.1, width 0.6, height 0.6.
    // drawShape relies on this box for the rows it visits and for the gradient.
    auto [left, right] = std::minmax_element(layer.points.begin(), layer.points.end(),
                                             [](Vec2 a, Vec2 b) { return a.x < b.x; });
    auto [top, bottom] = std::minmax_element(layer.points.begin(), layer.points.end(),
                                             [](Vec2 a, Vec2 b) { return a.y < b.y; });
    layer.box[0] = left->x;
    layer.box[1] = top->y;
    layer.box[2] = right->x - left->x;
    layer.box[3] = bottom->y - top->y;
    // Refuses points that all lie on one horizontal or vertical line, whose bounds have no height
    // or no width.
    return layer.box[2] > 0 && layer.box[3] > 0;
}

// Accepts the names of shapeFromName plus "polygon", which only a layer may use, not an entry's
// own "shape".
std::optional<PlaceholderLayer::Kind> layerShape(const rapidjson::Value& value) {
    if (!value.IsString())
        return std::nullopt;
    std::string name = value.GetString();
    if (name == "polygon")
        return PlaceholderLayer::Kind::Polygon;
    // An unknown name also becomes Rect here, so the last line must compare the name again: "star"
    // falls through the switch and ends as nullopt, while "rect" ends as Rect.
    switch (shapeFromName(name).value_or(PlaceholderShape::Rect)) {
    case PlaceholderShape::RoundRect:
        return PlaceholderLayer::Kind::RoundRect;
    case PlaceholderShape::Ellipse:
        return PlaceholderLayer::Kind::Ellipse;
    case PlaceholderShape::Rect:
        break;
    }
    return name == "rect" ? std::optional(PlaceholderLayer::Kind::Rect) : std::nullopt;
}

// One layer: exactly one of "shape", "glyph" and "text"; an empty text tells what is wrong.
std::string readLayer(const rapidjson::Value& value, PlaceholderLayer& layer) {
    if (!value.IsObject())
        return "is not an object";
    int kinds = 0;
    bool hasBox = false;
    for (const auto& member : value.GetObject()) {
        std::string field = member.name.GetString();
        // Stays false for a field that no branch knows, so a misspelt name is reported just like a
        // bad value.
        bool ok = false;
        if (field == "shape") {
            std::optional<PlaceholderLayer::Kind> kind = layerShape(member.value);
            ok = kind.has_value();
            layer.kind = kind.value_or(layer.kind);
            ++kinds;
        } else if (field == "glyph") {
            std::optional<std::string> glyph = readGlyph(member.value);
            ok = glyph.has_value();
            layer.glyph = glyph.value_or("");
            layer.kind = PlaceholderLayer::Kind::Glyph;
            ++kinds;
        } else if (field == "text") {
            ok = member.value.IsString() && member.value.GetStringLength() > 0;
            layer.glyph = ok ? member.value.GetString() : "";
            layer.kind = PlaceholderLayer::Kind::Text;
            ++kinds;
        } else if (field == "box") {
            ok = hasBox = readBox(member.value, layer.box);
        } else if (field == "points") {
            ok = readPoints(member.value, layer);
        } else if (field == "color") {
            std::optional<Color4B> color = readColor(member.value);
            ok = color.has_value();
            layer.color = color.value_or(layer.color);
        } else if (field == "to") {
            ok = (layer.toColor = readColor(member.value)).has_value();
        }
        if (!ok)
            return "bad or unknown field \"" + field + "\"";
    }
    // JSON members may come in any order, so the rules between fields can only be checked after
    // the loop. The count catches both none and several: a layer with "shape" and "text" has 2.
    if (kinds != 1)
        return "needs one of \"shape\", \"glyph\" and \"text\"";
    const bool polygon = layer.kind == PlaceholderLayer::Kind::Polygon;
    // The first test is true in both wrong cases: a polygon without points, and points on another
    // kind. A "box" on a polygon is refused because it and readPoints would overwrite each other's
    // layer.box, with the member order deciding.
    if (polygon == layer.points.empty() || (polygon && hasBox))
        return "\"points\" go with a polygon, and only with it";
    const bool glyph = layer.kind == PlaceholderLayer::Kind::Glyph;
    // Also two errors in one test: a glyph that has "color", or another kind that lacks it. The
    // message then depends on the kind.
    if (glyph == value.HasMember("color"))
        return glyph ? "a glyph has its own colours" : "needs a \"color\"";
    if (layer.toColor && layer.kind == PlaceholderLayer::Kind::Text)
        return "\"to\" goes with a shape";
    return "";
}

// Stops at the first bad layer and returns false, which makes readEntry drop the whole entry, so a
// picture is never drawn with some of its layers left out for bad data. Layers are numbered from 1
// in the log.
bool readDrawing(const rapidjson::Value& value, std::vector<PlaceholderLayer>& drawing,
                 const std::string& fileName, const std::string& key) {
    if (!value.IsArray() || value.Empty()) {
        log("%s: \"%s\": \"drawing\" is not a list of layers", fileName.c_str(), key.c_str());
        return false;
    }
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        PlaceholderLayer layer;
        std::string problem = readLayer(value[i], layer);
        if (!problem.empty()) {
            log("%s: \"%s\": drawing layer %u %s", fileName.c_str(), key.c_str(), i + 1, problem.c_str());
            return false;
        }
        drawing.push_back(std::move(layer));
    }
    return true;
}

// Each field is optional, so an empty object is a valid entry with nothing set, and styleFor fills
// it in. One bad or unknown field rejects the whole entry.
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
        else if (field == "drawing") {
            // readDrawing has already logged what is wrong, so this returns directly to avoid a
            // second, vaguer line.
            if (!readDrawing(member.value, entry.drawing, fileName, key))
                return std::nullopt;
            ok = true;
        }
        if (!ok) {
            log("%s: \"%s\": bad or unknown field \"%s\"", fileName.c_str(), key.c_str(), field.c_str());
            return std::nullopt;
        }
    }
    // Checked after the loop because of the free member order. readDrawing refuses an empty list,
    // so a non-empty drawing here means that the field was given.
    if (!entry.drawing.empty() && (entry.color || entry.shape || entry.glyph)) {
        log("%s: \"%s\": a drawing takes no \"color\", \"shape\" or \"glyph\"", fileName.c_str(),
            key.c_str());
        return std::nullopt;
    }
    return entry;
}

// Returns 0 for "no usable hint": NaN, infinity or anything below one pixel. Fractions round up,
// so 10.2 gives 11 and the picture is not smaller than the space asked for, short of the kMaxSide
// cap.
int sideFromHint(float hint) {
    if (!std::isfinite(hint) || hint < 1)
        return 0;
    return std::min(static_cast<int>(std::ceil(hint)), Placeholders::kMaxSide);
}

// Where the row at height py (from the box's top) crosses the shape filling a w x h box: the span
// [from, to] from the box's left edge; nothing above or below the shape.
std::optional<std::pair<float, float>> boxSpan(PlaceholderShape shape, float py, float w, float h) {
    if (py < 0 || py > h)
        return std::nullopt;
    switch (shape) {
    case PlaceholderShape::Rect:
        return std::pair(0.0f, w);
    case PlaceholderShape::Ellipse: {
        // dy is the distance from the centre line as a fraction of the half height. For a 20 x 10
        // box at py 2, dy is -0.6, half is 10 * 0.8 = 8 and the span is 2 to 18. The max keeps
        // rounding from putting a negative number under the root.
        float dy = (py - h / 2) / (h / 2), half = w / 2 * std::sqrt(std::max(0.0f, 1 - dy * dy));
        return std::pair(w / 2 - half, w / 2 + half);
    }
    case PlaceholderShape::RoundRect: {
        // The corner radius is a quarter of the shorter side, and dy is above zero only in the
        // corner bands. For a 40 x 20 box the radius is 5; at py 1, dy is 4, the inset is 5 - 3 =
        // 2 and the span is 2 to 38. Between the bands the inset is 0.
        float radius = std::min(w, h) / 4, dy = std::max({radius - py, py - (h - radius), 0.0f});
        float inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        return std::pair(inset, w - inset);
    }
    }
    return std::nullopt;
}

// Where the row at height py crosses the polygon's edges, left to right: pairs of them bound what
// lies inside (even-odd rule).
std::vector<float> polygonCrossings(const std::vector<Vec2>& points, float py) {
    std::vector<float> crossings;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 &a = points[i], &b = points[j];
        // Counting an end as below only when its y is strictly greater makes a corner lying
        // exactly on the row count once for the two edges passing through it, so crossings stay
        // paired. It also skips horizontal edges, so b.y - a.y is never zero in the division.
        if ((a.y > py) != (b.y > py))
            crossings.push_back((b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x);
    }
    std::sort(crossings.begin(), crossings.end());
    return crossings;
}

// With t from 0 to 1 the result stays between the two values and fits a byte. It rounds to
// nearest: halfway from 0 to 255 gives 128.
uint8_t mix(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (to - from) * t));
}

// Pixels of a picture being drawn: straight alpha, "source over".
class Canvas {
public:
    Canvas(int width, int height)
        : _width(width), _height(height),
          _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

    int width() const { return _width; }
    int height() const { return _height; }
    // The pixels drawn; the canvas is empty afterwards.
    std::vector<uint8_t> takePixels() { return std::move(_pixels); }

    // Does no bounds check: x and y must lie inside the picture, which fillSpan, forEachRow and
    // lay ensure by clipping.
    void blend(int x, int y, Color4B top) {
        uint8_t* pixel = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
        if (top.a == 255) {
            pixel[0] = top.r;
            pixel[1] = top.g;
            pixel[2] = top.b;
            pixel[3] = 255;
            return;
        }
        // The base shows through only where the top lets it, and the colours are weighted by their
        // alphas, then divided by the sum because the alpha is straight. Black at alpha 128 over
        // opaque white: baseAlpha is 127, alpha 255, and each channel becomes 255 * 127 / 255 =
        // 127.
        const int topAlpha = top.a, baseAlpha = pixel[3] * (255 - topAlpha) / 255;
        const int alpha = topAlpha + baseAlpha;
        // Transparent over transparent; returning here avoids dividing by zero below.
        if (alpha == 0)
            return;
        const uint8_t channels[3] = {top.r, top.g, top.b};
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<uint8_t>((channels[c] * topAlpha + pixel[c] * baseAlpha) / alpha);
        pixel[3] = static_cast<uint8_t>(alpha);
    }

    // The pixels of row y whose centres lie within [from, to], clipped to the picture.
    void fillSpan(int y, float from, float to, Color4B colour) {
        // Pixel x has its centre at x + 0.5. The span 2 to 5 gives x0 = 2 and x1 = 4, three
        // pixels, both ends included. A span that holds no centre, such as 2.6 to 3.4, gives x0 =
        // 3 and x1 = 2 and draws nothing.
        const int x0 = std::max(0, static_cast<int>(std::ceil(from - 0.5f)));
        const int x1 = std::min(_width - 1, static_cast<int>(std::floor(to - 0.5f)));
        for (int x = x0; x <= x1; ++x)
            blend(x, y, colour);
    }

    // Rows from top to bottom (clipped), each with the colour `paint` gives for its centre's height.
    template <typename Row> void forEachRow(float top, float bottom, Row row) {
        // Rounds outwards, so the first and last rows may have their centres outside the range:
        // for 1.7 to 4.2 it visits rows 1 to 4, with centres 1.5 to 4.5. The callback must cope
        // with that; boxSpan gives nothing there and polygonCrossings comes back empty.
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int y1 = std::min(_height, static_cast<int>(std::ceil(bottom)));
        for (int y = y0; y < y1; ++y)
            row(y, static_cast<float>(y) + 0.5f);
    }

    // A picture laid with its top left corner at (left, top); tint, when given, replaces its colour.
    void lay(const Image& picture, int left, int top, std::optional<Color4B> tint) {
        for (int y = 0; y < picture.getHeight(); ++y) {
            for (int x = 0; x < picture.getWidth(); ++x) {
                if (left + x < 0 || top + y < 0 || left + x >= _width || top + y >= _height)
                    continue;
                Color4B pixel = picture.getPixel(x, y);
                // The picture's alpha acts as a mask and is scaled by the tint's: 128 with a tint
                // alpha of 128 gives 64.
                if (tint)
                    pixel = Color4B(tint->r, tint->g, tint->b, static_cast<uint8_t>(pixel.a * tint->a / 255));
                blend(left + x, top + y, pixel);
            }
        }
    }

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
};

// The default covers Rect. The other kinds do not get here: drawShape handles polygons itself, and
// makeImage sends glyphs and text to drawFontLayer.
PlaceholderShape boxShape(PlaceholderLayer::Kind kind) {
    switch (kind) {
    case PlaceholderLayer::Kind::RoundRect:
        return PlaceholderShape::RoundRect;
    case PlaceholderLayer::Kind::Ellipse:
        return PlaceholderShape::Ellipse;
    default:
        return PlaceholderShape::Rect;
    }
}

template <typename Paint>
void fillBox(Canvas& canvas, PlaceholderShape shape, float left, float top, float width, float height,
             Paint paint) {
    // boxSpan works relative to the box, so top is taken off py and left is added back to the
    // span. paint receives py in canvas coordinates, which the gradient in drawShape expects.
    canvas.forEachRow(top, top + height, [&](int y, float py) {
        if (std::optional<std::pair<float, float>> span = boxSpan(shape, py - top, width, height))
            canvas.fillSpan(y, left + span->first, left + span->second, paint(py));
    });
}

// Turns the layer's fractions into pixels of this canvas, so one drawing fits whatever size the
// style has.
void drawShape(Canvas& canvas, const PlaceholderLayer& layer) {
    const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    const float left = layer.box[0] * w, top = layer.box[1] * h;
    const float width = layer.box[2] * w, height = layer.box[3] * h;
    auto paint = [&](float py) {
        if (!layer.toColor)
            return layer.color;
        // The gradient runs down the box and is constant along a row. It is taken at row centres,
        // so in a box 10 pixels high starting on a whole row, t goes from 0.05 to 0.95.
        const float t = std::clamp((py - top) / height, 0.0f, 1.0f);
        const Color4B &from = layer.color, &to = *layer.toColor;
        return Color4B(mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t),
                       mix(from.a, to.a, t));
    };
    if (layer.kind != PlaceholderLayer::Kind::Polygon) {
        fillBox(canvas, boxShape(layer.kind), left, top, width, height, paint);
        return;
    }
    std::vector<Vec2> points;
    for (const Vec2& point : layer.points)
        points.emplace_back(point.x * w, point.y * h);
    canvas.forEachRow(top, top + height, [&](int y, float py) {
        std::vector<float> crossings = polygonCrossings(points, py);
        // Each pair of crossings encloses one filled stretch. A concave polygon can have several
        // in a row, and where its outline overlaps itself the even-odd rule may leave a hole.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            canvas.fillSpan(y, crossings[i], crossings[i + 1], paint(py));
    });
}

// A glyph or a line of text fitted into the layer's box; left out without its font.
void drawFontLayer(Canvas& canvas, const PlaceholderLayer& layer, const PlaceholderFonts& fonts) {
    const int left = static_cast<int>(std::lround(layer.box[0] * canvas.width()));
    const int top = static_cast<int>(std::lround(layer.box[1] * canvas.height()));
    const int width = std::max(1, static_cast<int>(std::lround(layer.box[2] * canvas.width())));
    const int height = std::max(1, static_cast<int>(std::lround(layer.box[3] * canvas.height())));
    // Stays null when the layer's font is absent or nothing could be rendered; the layer is then
    // skipped and the rest of the drawing still appears.
    RefPtr<Image> picture;
    if (layer.kind == PlaceholderLayer::Kind::Glyph && fonts.emoji) {
        picture = fonts.emoji->render(layer.glyph, width, height);
    } else if (layer.kind == PlaceholderLayer::Kind::Text && fonts.text) {
        // The font's line is taller than its pixel size; fitting scales what is left.
        if (RefPtr<Image> line{fonts.text->render(layer.glyph, "", std::max(8, height * 4 / 5), 0)})
            picture = line->fittedInto(width, height);
    }
    // Text takes the layer's colour as its tint, while a glyph is laid with the colours it was
    // rendered in.
    if (picture)
        canvas.lay(*picture, left, top,
                   layer.kind == PlaceholderLayer::Kind::Text ? std::optional(layer.color) : std::nullopt);
}

} // namespace

// Clears first, so that a missing manifest does not leave the entries of an earlier load in force.
// A missing file and an empty one are treated alike.
void Placeholders::loadManifest() {
    clear();
    std::string text = FileUtils::getInstance().getStringFromFile(kManifestName);
    if (text.empty()) {
        log("Placeholders: no \"%s\", every placeholder follows the unlisted rule", kManifestName);
        return;
    }
    loadFromString(text, kManifestName);
}

// Replaces everything loaded before. If the text does not parse, it returns false and the tables
// stay empty. A bad entry or section is only logged and skipped, so true does not mean that every
// entry was accepted.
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
            // Size, colour and glyph must be absent and the shape present. A drawing needs no test
            // here, as readEntry already refuses one together with a shape.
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
    // find gives the first star, so "a*b" is refused and so is "a**".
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

// Lists each glyph with its manifest key, patterns with their star put back. An entry's own glyph
// and its drawing exclude each other, so the two passes do not report one glyph twice. A drawing
// with several glyph layers gives several items under one key, in no fixed order among themselves.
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
    auto addLayers = [&](const std::string& key, const PlaceholderEntry& entry) {
        for (const PlaceholderLayer& layer : entry.drawing) {
            if (layer.kind == PlaceholderLayer::Kind::Glyph)
                found.push_back({key, layer.glyph});
        }
    };
    for (const auto& [path, entry] : _exact)
        addLayers(path, entry);
    for (const Pattern& pattern : _patterns)
        addLayers(pattern.prefix + "*", pattern.entry);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return found;
}

// Only one entry counts: what it leaves open comes from the rules below, not from a shorter
// pattern that also matches.
PlaceholderStyle Placeholders::styleFor(const std::string& path, Size sizeHint, bool withGlyph) const {
    PlaceholderEntry entry;
    if (const PlaceholderEntry* found = findEntry(path))
        entry = *found;

    PlaceholderStyle style;
    int hintWidth = sideFromHint(sizeHint.width), hintHeight = sideFromHint(sizeHint.height);
    // The entry's size wins over the hint, and a hint counts only when both sides are usable: 100
    // x 0 gives the default square, not a picture 100 wide.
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
    // Must follow the glyph above. A style with a glyph gets a transparent background unless the
    // entry names a colour; without one, or with withGlyph false, the colour comes from the path.
    style.color = entry.color.value_or(style.glyph.empty() ? colorForPath(path) : Color4B(0, 0, 0, 0));
    style.shape = entry.shape.value_or(_defaultShape);
    style.drawing = entry.drawing;
    return style;
}

// Layers are painted in list order on a transparent canvas, so later ones cover earlier ones. With
// a drawing, the style's shape and colour are not used. The style's own glyph is not painted here.
Image* Placeholders::makeImage(const PlaceholderStyle& style, const PlaceholderFonts& fonts) {
    Canvas canvas(style.width, style.height);
    if (style.drawing.empty())
        fillBox(canvas, style.shape, 0, 0, static_cast<float>(style.width), static_cast<float>(style.height),
                [&](float) { return style.color; });
    for (const PlaceholderLayer& layer : style.drawing) {
        if (layer.kind == PlaceholderLayer::Kind::Glyph || layer.kind == PlaceholderLayer::Kind::Text)
            drawFontLayer(canvas, layer, fonts);
        else
            drawShape(canvas, layer);
    }
    Image* image = Image::create();
    // Canvas holds exactly width * height * 4 bytes, the count this overload demands, so the
    // pixels are taken over without a copy.
    image->initWithRawData(style.width, style.height, canvas.takePixels());
    return image;
}

// Depends on the path's bytes alone, so a picture keeps its colour between runs. The bytes are
// read as unsigned, since otherwise non-ASCII paths could hash differently where char is signed.
// Each channel takes its own 8 bits of the hash and lands in 48 to 207: a byte of 200 gives 48 +
// 40 = 88.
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
