#include "Render/Placeholders.h"
#include "Render/Image.h"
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
    Placeholders _placeholders;
};

const char* kManifest = R"({
  "pictures": {
    "imgs/hall/door.png": {"size": [30, 10], "color": [9, 8, 7, 6], "shape": "ellipse"},
    "imgs/hall/*": {"size": [50, 50], "shape": "roundrect"},
    "imgs/hall/lamp_*": {"color": [200, 100, 0]},
    "imgs/*": {"shape": "ellipse"}
  }
})";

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
        EXPECT_EQ(style.color == Placeholders::colorForPath(c.path), !c.manifestColor) << c.path;
    }
    EXPECT_EQ(_placeholders.styleFor("imgs/hall/door.png").color, Color4B(9, 8, 7, 6));
    EXPECT_EQ(_placeholders.styleFor("imgs/hall/lamp_2.png").color, Color4B(200, 100, 0, 255));
    EXPECT_TRUE(_lines.empty());
}

TEST_F(PlaceholdersTest, SizeHintForUnsizedPicturesOnly) {
    ASSERT_TRUE(_placeholders.loadFromString(kManifest, "test.json"));
    EXPECT_EQ(_placeholders.styleFor("imgs/hall/door.png", {200, 100}).width, 30);
    engine::PlaceholderStyle hinted = _placeholders.styleFor("ui/a.png", {120.2f, 33});
    EXPECT_EQ(hinted.width, 121);
    EXPECT_EQ(hinted.height, 33);
    for (Size unusable : {Size(0, 0), Size(100, 0), Size(-5, 20), Size(NAN, 10)}) {
        EXPECT_EQ(_placeholders.styleFor("ui/a.png", unusable).width, 64);
    }
    EXPECT_EQ(_placeholders.styleFor("ui/a.png", {1e9f, 1e9f}).width, Placeholders::kMaxSide);
}

TEST_F(PlaceholdersTest, HashColourIsStableOpaqueAndVaries) {
    // Pinned (computed apart from the engine): a picture's colour must not change between builds or machines.
    EXPECT_EQ(Placeholders::colorForPath("imgs/common/ui_game_logo.png"), Color4B(124, 113, 59, 255));
    EXPECT_NE(Placeholders::colorForPath("imgs/task/day1.png"),
              Placeholders::colorForPath("imgs/task/day2.png"));
    EXPECT_EQ(Placeholders::colorForPath("").a, 255);
}

struct ShapeCase {
    const char* shape;
    Color4B corner;
    Color4B edgeMiddle;
};

TEST_F(PlaceholdersTest, ShapesFillInsideAndLeaveOutsideTransparent) {
    const Color4B fill(10, 20, 30, 255), clear(0, 0, 0, 0);
    const ShapeCase cases[] = {{"rect", fill, fill}, {"roundrect", clear, fill}, {"ellipse", clear, fill}};
    for (const ShapeCase& c : cases) {
        std::string manifest =
            std::string(R"({"pictures": {"p.png": {"size": [40, 20], "color": [10, 20, 30], "shape": ")") +
            c.shape + "\"}}}";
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
    engine::Image* image = _placeholders.makeImage("any.png", {10, 10});
    EXPECT_EQ(image->getPixel(0, 0).a, 0);
    EXPECT_EQ(image->getPixel(5, 5), Placeholders::colorForPath("any.png"));
}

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
    for (const BadManifestCase& c : cases) {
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
    engine::PlaceholderStyle saw = _placeholders.styleFor("imgs/tools/saw.png", {10, 10});
    EXPECT_EQ(saw.glyph, "🪚");
    EXPECT_EQ(saw.width, 128);
    EXPECT_EQ(saw.height, 96);
    EXPECT_EQ(saw.color.a, 0);
    engine::PlaceholderStyle hammer = _placeholders.styleFor("imgs/tools/mallet.png", {70, 30});
    EXPECT_EQ(hammer.glyph, "🔨");
    EXPECT_EQ(hammer.width, 70);
    EXPECT_EQ(_placeholders.styleFor("imgs/badge.png").color, Color4B(1, 2, 3, 255));

    // Without its glyph a picture is today's labelled placeholder: opaque, hash-coloured.
    engine::PlaceholderStyle plain = _placeholders.styleFor("imgs/tools/saw.png", {}, false);
    EXPECT_TRUE(plain.glyph.empty());
    EXPECT_EQ(plain.width, 128);
    EXPECT_EQ(plain.color, Placeholders::colorForPath("imgs/tools/saw.png"));

    std::vector<engine::PlaceholderGlyph> glyphs = _placeholders.glyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].key, "imgs/badge.png");
    EXPECT_EQ(glyphs[1].key, "imgs/tools/*");
    EXPECT_EQ(glyphs[1].glyph, "🔨");
    EXPECT_TRUE(_lines.empty());
}

TEST_F(PlaceholdersTest, MissingManifestMeansNoEntriesAndOneLine) {
    engine::FileUtils::getInstance().setSearchPaths({tempDir().string()});
    _placeholders.loadManifest();
    EXPECT_EQ(linesMentioning("imgs/placeholders.json"), 1);
    EXPECT_EQ(_placeholders.styleFor("imgs/listed.png").width, 64);
}

TEST_F(PlaceholdersTest, ShippedManifestIsValid) {
    std::ifstream file(std::string(QUILLOP_SOURCE_DIR) + "/res/imgs/placeholders.json");
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_TRUE(_placeholders.loadFromString(text.str(), "res/imgs/placeholders.json"));
    EXPECT_TRUE(_lines.empty()) << _lines.front();
    EXPECT_EQ(_placeholders.styleFor("imgs/task/day_1.png").width, 96);
    EXPECT_EQ(_placeholders.styleFor("imgs/task/day1.png").width, 320);
}

} // namespace
