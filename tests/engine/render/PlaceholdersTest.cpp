/*
 * Checks how a JSON manifest and a picture's path decide the size, colour, shape, glyph or layered
 * drawing of a placeholder, and how that style becomes pixels. Tests load manifest text into their
 * own Placeholders object, ask styleFor for the resolved style, and in the drawing tests pass it
 * or a path to makeImage and sample pixels. Faulty entries must be logged and dropped while the
 * good ones beside them keep working. Log lines are recorded by RenderTest, so a test with a valid
 * manifest can also require silence.
 */
#include "Render/Placeholders.h"
#include "Render/EmojiFont.h"
#include "Render/Image.h"
#include "Render/TextRasterizer.h"
#include "RenderTestSupport.h"

#include <fstream>
#include <sstream>

using engine::Color4B;
using engine::Placeholders;
using engine::PlaceholderShape;
using engine::Size;

namespace {

class PlaceholdersTest : public RenderTest {
protected:
    // GoogleTest builds a new fixture for each test, so entries never carry over from one test to
    // another.
    Placeholders _placeholders;
};

// The keys overlap on purpose: door.png fits its exact key and two patterns, and a lamp_ picture
// fits three patterns.
const char* kManifest = R"({
  "pictures": {
    "imgs/hall/door.png": {"size": [30, 10], "color": [9, 8, 7, 6], "shape": "ellipse"},
    "imgs/hall/*": {"size": [50, 50], "shape": "roundrect"},
    "imgs/hall/lamp_*": {"color": [200, 100, 0]},
    "imgs/*": {"shape": "ellipse"}
  }
})";

// One path and the style it must resolve to. manifestColor says whether the colour comes from the
// manifest or is the hash of the path.
struct MatchCase {
    const char* path;
    int width, height;
    PlaceholderShape shape;
    bool manifestColor;
};

TEST_F(PlaceholdersTest, ExactBeatsPatternAndLongestPatternWins) {
    ASSERT_TRUE(_placeholders.loadFromString(kManifest, "test.json"));
    const MatchCase cases[] = {
        {"imgs/hall/door.png", 30, 10, PlaceholderShape::Ellipse, true},
        {"imgs/hall/window.png", 50, 50, PlaceholderShape::RoundRect, false},
        // The longer pattern gives only a colour: size and shape follow the unlisted rule.
        {"imgs/hall/lamp_1.png", 64, 64, PlaceholderShape::Rect, true},
        {"imgs/kitchen/pan.png", 64, 64, PlaceholderShape::Ellipse, false},
        {"ui/elsewhere.png", 64, 64, PlaceholderShape::Rect, false},
        {"imgs/hall/door.png.bak", 50, 50, PlaceholderShape::RoundRect, false},
    };
    for (const MatchCase& c : cases) {
        engine::PlaceholderStyle style = _placeholders.styleFor(c.path);
        EXPECT_EQ(style.width, c.width) << c.path;
        EXPECT_EQ(style.height, c.height) << c.path;
        EXPECT_EQ(style.shape, c.shape) << c.path;
        // The two sides must agree both ways: the colour equals the path's hash exactly when the
        // manifest gave none.
        EXPECT_EQ(style.color == Placeholders::colorForPath(c.path), !c.manifestColor) << c.path;
    }
    EXPECT_EQ(_placeholders.styleFor("imgs/hall/door.png").color, Color4B(9, 8, 7, 6));
    // A colour of three numbers gets alpha 255; the fourth number in door.png's entry is its
    // alpha.
    EXPECT_EQ(_placeholders.styleFor("imgs/hall/lamp_2.png").color, Color4B(200, 100, 0, 255));
    EXPECT_TRUE(_lines.empty());
}

TEST_F(PlaceholdersTest, SizeHintForUnsizedPicturesOnly) {
    ASSERT_TRUE(_placeholders.loadFromString(kManifest, "test.json"));
    // A size in the manifest wins over the hint.
    EXPECT_EQ(_placeholders.styleFor("imgs/hall/door.png", {200, 100}).width, 30);
    engine::PlaceholderStyle hinted = _placeholders.styleFor("ui/a.png", {120.2f, 33});
    // Fractions round up, so 120.2 becomes 121 and the placeholder is never smaller than the hint,
    // while a whole 33 stays as it is.
    EXPECT_EQ(hinted.width, 121);
    EXPECT_EQ(hinted.height, 33);
    // One bad side spoils the whole hint: Size(100, 0) gives the default width 64, not 100.
    for (Size unusable : {Size(0, 0), Size(100, 0), Size(-5, 20), Size(NAN, 10)}) {
        EXPECT_EQ(_placeholders.styleFor("ui/a.png", unusable).width, 64);
    }
    // Huge hints are capped at kMaxSide, which bounds the memory a placeholder can take.
    EXPECT_EQ(_placeholders.styleFor("ui/a.png", {1e9f, 1e9f}).width, Placeholders::kMaxSide);
}

TEST_F(PlaceholdersTest, HashColourIsStableOpaqueAndVaries) {
    // Pinned (computed apart from the engine): a picture's colour must not change between builds or machines.
    EXPECT_EQ(Placeholders::colorForPath("imgs/common/ui_game_logo.png"), Color4B(124, 113, 59, 255));
    // The two paths differ in a single digit, and neighbouring pictures should still be told apart
    // by colour.
    EXPECT_NE(Placeholders::colorForPath("imgs/task/day1.png"),
              Placeholders::colorForPath("imgs/task/day2.png"));
    EXPECT_EQ(Placeholders::colorForPath("").a, 255);
}

// The colours expected at all four corner pixels and at the middle of the top and left edges.
struct ShapeCase {
    const char* shape;
    Color4B corner;
    Color4B edgeMiddle;
};

// The shape must reach the edges of its 40 x 20 box without filling the corners. For the ellipse,
// the centre of pixel (20, 0) gives (0.5/20)² + (9.5/10)², about 0.90 and inside, while pixel (0,
// 0) gives (19.5/20)² + (9.5/10)², about 1.85 and outside.
TEST_F(PlaceholdersTest, ShapesFillInsideAndLeaveOutsideTransparent) {
    const Color4B fill(10, 20, 30, 255), clear(0, 0, 0, 0);
    const ShapeCase cases[] = {{"rect", fill, fill}, {"roundrect", clear, fill}, {"ellipse", clear, fill}};
    for (const ShapeCase& c : cases) {
        std::string manifest =
            std::string(R"({"pictures": {"p.png": {"size": [40, 20], "color": [10, 20, 30], "shape": ")") +
            c.shape + "\"}}}";
        // Loading again into the same object replaces the earlier p.png entry, so each round sees
        // its own shape.
        ASSERT_TRUE(_placeholders.loadFromString(manifest, "test.json"));
        engine::Image* image = _placeholders.makeImage("p.png");
        ASSERT_EQ(image->getWidth(), 40);
        ASSERT_EQ(image->getHeight(), 20);
        EXPECT_EQ(image->getPixel(20, 10), fill) << c.shape;
        for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 19}, {39, 19}}) {
            EXPECT_EQ(image->getPixel(x, y), c.corner) << c.shape << " " << x << "," << y;
        }
        EXPECT_EQ(image->getPixel(20, 0), c.edgeMiddle) << c.shape;
        EXPECT_EQ(image->getPixel(0, 10), c.edgeMiddle) << c.shape;
    }
    EXPECT_TRUE(_lines.empty());
}

TEST_F(PlaceholdersTest, DefaultShapeAppliesToUnlistedPictures) {
    ASSERT_TRUE(
        _placeholders.loadFromString(R"({"default": {"shape": "ellipse"}, "pictures": {}})", "test.json"));
    // The path has no entry, so the size comes from the hint, the shape from "default" and the
    // colour from the hash.
    engine::Image* image = _placeholders.makeImage("any.png", {10, 10});
    EXPECT_EQ(image->getPixel(0, 0).a, 0);
    EXPECT_EQ(image->getPixel(5, 5), Placeholders::colorForPath("any.png"));
}

// A manifest with a fault in it. parses is the result of the whole load: false when the text is
// not a JSON object, true when only single entries or keys are refused.
struct BadManifestCase {
    const char* text;
    const char* logged; // part of the log line
    bool parses;
};

TEST_F(PlaceholdersTest, MalformedManifestsAreLoggedAndGoodEntriesKept) {
    const BadManifestCase cases[] = {
        {R"({"pictures": {"ok.png": {"size": [5, 5]}, )", "not valid JSON", false},
        {"", "not valid JSON", false},
        {R"([1, 2])", "expected a JSON object", false},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}, "bad.png": {"size": [0, 5]}}})", "\"bad.png\"", true},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}, "bad.png": {"size": [5]}}})", "\"bad.png\"", true},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}, "bad.png": {"color": [1, 2, 300]}}})", "\"bad.png\"",
         true},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}, "bad.png": {"shape": "star"}}})", "\"bad.png\"", true},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}, "bad.png": {"label": "x"}}})", "\"label\"", true},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}, "bad.png": {"glyph": "ab"}}})", "\"glyph\"", true},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}, "bad.png": {"glyph": ""}}})", "\"glyph\"", true},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}, "bad.png": {"glyph": 7}}})", "\"glyph\"", true},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}}, "default": {"glyph": "x"}})", "\"default\"", true},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}, "bad.png": 3}})", "\"bad.png\"", true},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}, "imgs/*/bad.png": {"size": [9, 9]}}})",
         "imgs/*/bad.png", true},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}}, "extra": {}})", "\"extra\"", true},
        {R"({"pictures": {"ok.png": {"size": [5, 5]}}, "default": {"size": [1, 1]}})", "\"default\"", true},
    };
    // ok.png shows whether good entries survive: width 5 after a load that parses, and the default
    // 64 after one that fails, even where the broken text had already listed it. bad.png stays at
    // 64 throughout, which in the last case also shows that a size under "default" is not applied.
    for (const BadManifestCase& c : cases) {
        // Lines from the previous case would otherwise be counted in this one.
        _lines.clear();
        EXPECT_EQ(_placeholders.loadFromString(c.text, "broken.json"), c.parses) << c.text;
        ASSERT_FALSE(_lines.empty()) << c.text;
        EXPECT_NE(_lines[0].find("broken.json"), std::string::npos) << _lines[0];
        EXPECT_EQ(linesMentioning(c.logged), 1) << c.text;
        EXPECT_EQ(_placeholders.styleFor("ok.png").width, c.parses ? 5 : 64) << c.text;
        EXPECT_EQ(_placeholders.styleFor("bad.png").width, 64) << c.text;
    }
}

TEST_F(PlaceholdersTest, GlyphEntriesKeepTheirSizeAndGroundAndAreListed) {
    ASSERT_TRUE(_placeholders.loadFromString(R"({"pictures": {
        "imgs/tools/saw.png": {"size": [128, 96], "glyph": "🪚"},
        "imgs/tools/*": {"glyph": "🔨"},
        "imgs/badge.png": {"color": [1, 2, 3], "shape": "ellipse", "glyph": "⭐"},
        "imgs/plain.png": {"size": [8, 8]}
    }})",
                                             "test.json"));
    // The entry's own size beats the 10 x 10 hint. With a glyph and no colour the ground is fully
    // transparent.
    engine::PlaceholderStyle saw = _placeholders.styleFor("imgs/tools/saw.png", {10, 10});
    EXPECT_EQ(saw.glyph, "🪚");
    EXPECT_EQ(saw.width, 128);
    EXPECT_EQ(saw.height, 96);
    EXPECT_EQ(saw.color.a, 0);
    // The pattern gives a glyph but no size, so here the hint decides.
    engine::PlaceholderStyle hammer = _placeholders.styleFor("imgs/tools/mallet.png", {70, 30});
    EXPECT_EQ(hammer.glyph, "🔨");
    EXPECT_EQ(hammer.width, 70);
    // A colour given next to a glyph is kept as the ground behind it.
    EXPECT_EQ(_placeholders.styleFor("imgs/badge.png").color, Color4B(1, 2, 3, 255));

    // Without its glyph a picture is today's labelled placeholder: opaque, hash-coloured.
    engine::PlaceholderStyle plain = _placeholders.styleFor("imgs/tools/saw.png", {}, false);
    // Passing false drops the glyph and with it the transparent ground, but the manifest size
    // still holds.
    EXPECT_TRUE(plain.glyph.empty());
    EXPECT_EQ(plain.width, 128);
    EXPECT_EQ(plain.color, Placeholders::colorForPath("imgs/tools/saw.png"));

    std::vector<engine::PlaceholderGlyph> glyphs = _placeholders.glyphs();
    // Three of the four entries have a glyph; plain.png has none. They come in key order, where
    // '*' sorts before letters, so the pattern precedes saw.png. Patterns are listed under their
    // own text, not as the pictures they match.
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].key, "imgs/badge.png");
    EXPECT_EQ(glyphs[1].key, "imgs/tools/*");
    EXPECT_EQ(glyphs[1].glyph, "🔨");
    EXPECT_TRUE(_lines.empty());
}

TEST_F(PlaceholdersTest, MissingManifestMeansNoEntriesAndOneLine) {
    // The temporary folder is empty, so the manifest cannot be found there. RenderTest puts the
    // saved search paths back afterwards.
    engine::FileUtils::getInstance().setSearchPaths({tempDir().string()});
    _placeholders.loadManifest();
    EXPECT_EQ(linesMentioning("imgs/placeholders.json"), 1);
    EXPECT_EQ(_placeholders.styleFor("imgs/listed.png").width, 64);
}

TEST_F(PlaceholdersTest, ShippedManifestIsValid) {
    // Read straight from the source tree, because the search path points at the test fixtures. If
    // the file cannot be opened the text stays empty, and the load below fails.
    std::ifstream file(std::string(QUILLOP_SOURCE_DIR) + "/res/imgs/placeholders.json");
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_TRUE(_placeholders.loadFromString(text.str(), "res/imgs/placeholders.json"));
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(_lines.empty()) << _lines.front();
    // These widths are pinned to the shipped manifest and must change with it. The two names
    // differ only by an underscore but resolve to different sizes.
    EXPECT_EQ(_placeholders.styleFor("imgs/task/day_1.png").width, 96);
    EXPECT_EQ(_placeholders.styleFor("imgs/task/day1.png").width, 320);
}

// A point in the drawn scene, the colour expected there and the reason, which is printed on
// failure.
struct PixelCase {
    int x, y;
    Color4B expected;
    const char* what;
};

// Boxes are x, y, width and height as fractions of the picture, and points are fractions too. On
// 100 x 100 the ellipse's box covers x 50 to 100 and y 0 to 50, with its centre at (75, 25). Later
// layers cover earlier ones, so the gradient shows only where nothing else was drawn.
TEST_F(PlaceholdersTest, DrawingLayersAreDrawnInOrderInsideTheirBoxes) {
    ASSERT_TRUE(
        _placeholders.loadFromString(R"({"pictures": {"imgs/scene.png": {"size": [100, 100], "drawing": [
        {"shape": "rect", "color": [0, 0, 0], "to": [200, 100, 50]},
        {"shape": "ellipse", "box": [0.5, 0, 0.5, 0.5], "color": [0, 255, 0]},
        {"shape": "roundrect", "box": [0, 0, 0.4, 0.4], "color": [0, 0, 255]},
        {"shape": "polygon", "points": [[0.2, 1], [0.5, 0.5], [0.8, 1]], "color": [255, 0, 0]},
        {"shape": "rect", "box": [0.9, -0.5, 0.5, 1], "color": [255, 255, 255, 128]},
        {"shape": "polygon", "points": [[0, 0.5], [0.2, 0.5], [0.2, 0.7], [0.1, 0.55], [0, 0.7]], "color": [255, 255, 0]}
    ]}}})",
                                     "test.json"));
    engine::PlaceholderStyle style = _placeholders.styleFor("imgs/scene.png");
    ASSERT_EQ(style.drawing.size(), 6u);
    engine::Image* image = _placeholders.makeImage(style);
    ASSERT_EQ(image->getWidth(), 100);
    // At row 45 of 100 the ramp from 0 to 200 has reached about 90. White at alpha 128 over green
    // (0, 255, 0) gives red 0 + 255 * 128 / 255 = 128 and leaves green at 255. At y = 65 the notch
    // in the yellow polygon spans about x 3.3 to 16.7, so x = 1 and 18 are filled and 12 is not.
    const PixelCase cases[] = {
        {5, 45, Color4B(90, 45, 23, 255), "gradient, halfway down"},
        {5, 99, Color4B(199, 100, 50, 255), "gradient, bottom row"},
        {75, 25, Color4B(0, 255, 0, 255), "ellipse centre"},
        {52, 2, Color4B(5, 3, 1, 255), "outside the ellipse: the gradient's top"},
        {20, 20, Color4B(0, 0, 255, 255), "roundrect"},
        {1, 1, Color4B(3, 2, 1, 255), "outside the roundrect's corner"},
        {50, 90, Color4B(255, 0, 0, 255), "triangle"},
        {10, 60, Color4B(121, 61, 30, 255), "beside the triangle"},
        {95, 20, Color4B(128, 255, 128, 255), "half-clear white over the ellipse, its box off the top"},
        {1, 65, Color4B(255, 255, 0, 255), "left of the notch"},
        {12, 65, Color4B(131, 66, 33, 255), "in the notch from below"},
        {18, 65, Color4B(255, 255, 0, 255), "right of the notch"},
    };
    for (const PixelCase& c : cases) {
        Color4B pixel = image->getPixel(c.x, c.y);
        // Two steps of slack allow for rounding in gradients and blending, while alpha must be
        // exact.
        EXPECT_NEAR(pixel.r, c.expected.r, 2) << c.what;
        EXPECT_NEAR(pixel.g, c.expected.g, 2) << c.what;
        EXPECT_NEAR(pixel.b, c.expected.b, 2) << c.what;
        EXPECT_EQ(pixel.a, c.expected.a) << c.what;
    }
    EXPECT_TRUE(_lines.empty());
}

TEST_F(PlaceholdersTest, DrawingGlyphAndTextLayersNeedTheirFonts) {
    ASSERT_TRUE(
        _placeholders.loadFromString(R"({"pictures": {"imgs/sign.png": {"size": [120, 60], "drawing": [
        {"glyph": "🌙", "box": [0, 0, 0.5, 1]},
        {"text": "Hi", "box": [0.5, 0, 0.5, 1], "color": [250, 20, 20]}
    ]}}})",
                                     "test.json"));
    engine::PlaceholderStyle style = _placeholders.styleFor("imgs/sign.png");
    engine::EmojiFont emoji;
    engine::TextRasterizer text;
    // The fonts are handed in by the caller, and this form needs no Placeholders object.
    engine::Image* drawn = Placeholders::makeImage(style, {&emoji, &text});
    int glyphPixels = 0, textPixels = 0, strayPixels = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            // The picture is split at x = 60, where the moon's box ends and the text's begins.
            // Soft text edges may be partly clear but must carry exactly the layer's colour. Any
            // other visible pixel in the right half counts as stray, including a glyph spilling
            // over.
            Color4B pixel = drawn->getPixel(x, y);
            if (pixel.a == 0)
                continue;
            if (x < 60)
                glyphPixels += pixel.r != pixel.b ? 1 : 0; // the moon is yellow
            else if (pixel.r == 250 && pixel.g == 20 && pixel.b == 20)
                ++textPixels;
            else
                ++strayPixels;
        }
    }
    EXPECT_GT(glyphPixels, 300);
    EXPECT_GT(textPixels, 50);
    EXPECT_EQ(strayPixels, 0);

    // Without fonts those layers are left out, and nothing else is drawn in their place.
    engine::Image* bare = Placeholders::makeImage(style);
    // The centres of both boxes and a corner: all must stay clear.
    for (auto [x, y] : {std::pair{30, 30}, {90, 30}, {0, 0}})
        EXPECT_EQ(bare->getPixel(x, y).a, 0) << x << "," << y;

    std::vector<engine::PlaceholderGlyph> glyphs = _placeholders.glyphs();
    // A glyph inside a drawing is listed under its picture's key, while the text layer is not
    // listed.
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].key, "imgs/sign.png");
    EXPECT_EQ(glyphs[0].glyph, "🌙");
}

TEST_F(PlaceholdersTest, MalformedDrawingsNameFileKeyAndLayer) {
    // Each pair holds the fields of a bad entry and a part of the message expected for it. Layers
    // are numbered from 1. The box [0, 0, 0, 1] has no width, and [0, 3, 1, 1] lies wholly below
    // the picture; a box only partly outside is allowed, as the scene test shows.
    const std::pair<const char*, const char*> cases[] = {
        {R"("drawing": [])", "list of layers"},
        {R"("drawing": {"shape": "rect"})", "list of layers"},
        {R"("drawing": [3])", "layer 1 is not an object"},
        {R"("drawing": [{"color": [1, 2, 3]}])", "layer 1 needs one of"},
        {R"("drawing": [{"shape": "rect", "glyph": "⭐", "color": [1, 2, 3]}])", "layer 1 needs one of"},
        {R"("drawing": [{"shape": "star", "color": [1, 2, 3]}])", "\"shape\""},
        {R"("drawing": [{"shape": "rect"}])", "needs a \"color\""},
        {R"("drawing": [{"glyph": "⭐", "color": [1, 2, 3]}])", "own colours"},
        {R"("drawing": [{"text": "", "color": [1, 2, 3]}])", "\"text\""},
        {R"("drawing": [{"text": "Hi", "color": [1, 2, 3], "to": [0, 0, 0]}])", "\"to\""},
        {R"("drawing": [{"shape": "polygon", "color": [1, 2, 3]}])", "\"points\""},
        {R"("drawing": [{"shape": "polygon", "points": [[0, 0], [1, 1]], "color": [1, 2, 3]}])",
         "\"points\""},
        {R"("drawing": [{"shape": "polygon", "points": [[0, 0], [1, 1], [2, 2]], "box": [0, 0, 1, 1],
            "color": [1, 2, 3]}])",
         "\"points\""},
        {R"("drawing": [{"shape": "rect", "points": [[0, 0], [1, 0], [0, 1]], "color": [1, 2, 3]}])",
         "\"points\""},
        {R"("drawing": [{"shape": "rect", "box": [0, 0, 0, 1], "color": [1, 2, 3]}])", "\"box\""},
        {R"("drawing": [{"shape": "rect", "box": [0, 3, 1, 1], "color": [1, 2, 3]}])", "\"box\""},
        {R"("drawing": [{"shape": "rect", "color": [1, 2, 3], "shade": 1}])", "\"shade\""},
        {R"("drawing": [{"shape": "rect", "color": [1, 2, 3]}, {"shape": "rect"}])", "layer 2"},
        {R"("color": [1, 2, 3], "drawing": [{"shape": "rect", "color": [1, 2, 3]}])", "takes no"},
    };
    for (const auto& [fields, logged] : cases) {
        std::string manifest =
            std::string(R"({"pictures": {"ok.png": {"size": [5, 5]}, "bad.png": {)") + fields + "}}}";
        _lines.clear();
        EXPECT_TRUE(_placeholders.loadFromString(manifest, "broken.json")) << fields;
        // Exactly one line per entry, even though a faulty layer could be described in several
        // ways.
        ASSERT_EQ(_lines.size(), 1u) << fields;
        EXPECT_NE(_lines[0].find("broken.json: \"bad.png\""), std::string::npos) << _lines[0];
        EXPECT_NE(_lines[0].find(logged), std::string::npos) << _lines[0];
        // One bad layer drops the whole drawing: in the "layer 2" case the sound first layer goes
        // as well.
        EXPECT_TRUE(_placeholders.styleFor("bad.png").drawing.empty()) << fields;
        EXPECT_EQ(_placeholders.styleFor("ok.png").width, 5) << fields;
    }
}

} // namespace
