/*
 * Checks which strings count as a single emoji and how the font draws them into a box of a given
 * size. The first test needs no font, as it looks at the text alone. The others use the installed
 * colour emoji font and read pixels of the rendered image, or point the font at a missing path to
 * see it fail with a log line and no picture.
 */
#include "Render/EmojiFont.h"
#include "RenderTestSupport.h"
#include "engine/GlyphPixels.h"

using engine::EmojiFont;
using engine::glyphCodePoint;

namespace {

struct CodePointCase {
    const char* text;
    char32_t codePoint; // 0: not a glyph
};

TEST(GlyphCodePoint, OneCharacterWithAnOptionalPresentationSelector) {
    // The accepted order is one character, then optionally the selector, then optionally the
    // keycap mark. Anything repeated, out of order or left over makes the whole string no glyph,
    // as does malformed UTF-8.
    const CodePointCase cases[] = {
        {"🪚", 0x1FA9A},
        {"✂️", 0x2702},
        {"✂", 0x2702},
        {"a", 'a'},
        {"3\xEF\xB8\x8F\xE2\x83\xA3", '3'}, // keycap 3
        {"3\xE2\x83\xA3", '3'},
        {"\xE2\x83\xA3", 0},                          // the keycap mark alone
        {"3\xE2\x83\xA3\xEF\xB8\x8F", 0},             // selector after the mark
        {"3\xEF\xB8\x8F\xE2\x83\xA3\xE2\x83\xA3", 0}, // two marks
        {"", 0},
        {"ab", 0},
        {"🪚🔨", 0},
        {"\xE2\x9C\x82\xEF\xB8\x8F\xEF\xB8\x8F", 0}, // two selectors
        {"\xEF\xB8\x8F", 0},                         // the selector alone
        {"\xC0\xAF", 0},                             // overlong '/'
        {"\xF0\x9F\xAA", 0},                         // cut short
        {"\xED\xA0\x80", 0},                         // a surrogate
        {"\xF4\x90\x80\x80", 0},                     // past U+10FFFF
        {"\xFF", 0},
    };
    for (const CodePointCase& c : cases) {
        std::optional<char32_t> found = glyphCodePoint(c.text);
        // An empty result is turned into 0, the table's mark for no glyph.
        EXPECT_EQ(found.value_or(0), c.codePoint) << c.text;
    }
}

class EmojiFontTest : public RenderTest {
protected:
    EmojiFont _font;
};

TEST_F(EmojiFontTest, KnowsWhichGlyphsItHas) {
    // Stops here when the font is not installed, since every check below would then fail for that
    // one reason.
    ASSERT_TRUE(_font.isAvailable()) << "install fonts-noto-color-emoji (scripts/install-deps.sh)";
    for (const char* glyph : {"🪚", "🔨", "✂️", "🛋️", "👷", "⬅️", "☀️", "7️⃣"})
        EXPECT_TRUE(_font.hasGlyph(glyph)) << glyph;
    // The last string has the form of a keycap, but the font has no such picture, so the form
    // alone must not be enough.
    for (const char* glyph : {"Q", "", "🪚🔨", "Q⃣"})
        EXPECT_FALSE(_font.hasGlyph(glyph)) << glyph;
    // A keycap is one picture of the digit on a key, not the digit beside a mark.
    engine::RefPtr<engine::Image> keycap(_font.render("7️⃣", 64, 64));
    ASSERT_TRUE(keycap);
    EXPECT_EQ(keycap->getPixel(32, 32).a, 255);
    EXPECT_TRUE(_lines.empty());
}

TEST_F(EmojiFontTest, GlyphIsScaledToFitAndCentred) {
    struct FitCase {
        int width, height;
    };
    // A square, a wide, a tall and a very small box, so that both width and height get to be the
    // limiting side.
    for (FitCase box : {FitCase{128, 128}, FitCase{200, 64}, FitCase{48, 120}, FitCase{16, 16}}) {
        engine::RefPtr<engine::Image> image(_font.render("⭐", box.width, box.height));
        ASSERT_TRUE(image) << box.width;
        EXPECT_EQ(image->getWidth(), box.width);
        EXPECT_EQ(image->getHeight(), box.height);
        EXPECT_TRUE(isSaturated(image->getPixel(box.width / 2, box.height / 2))) << box.width;
        // Opposite corners must be clear: the star is centred and nothing fills the space around
        // it.
        EXPECT_EQ(image->getPixel(0, 0).a, 0) << box.width;
        EXPECT_EQ(image->getPixel(box.width - 1, box.height - 1).a, 0) << box.width;
    }
    // A wide box leaves its sides clear, a tall one its top and bottom.
    engine::RefPtr<engine::Image> wide(_font.render("⭐", 200, 64));
    // The height limits the star to about 64 pixels across, centred on x = 100, so it starts near
    // x = 68 and column 20 is clear.
    EXPECT_EQ(wide->getPixel(20, 32).a, 0);
    engine::RefPtr<engine::Image> tall(_font.render("⭐", 48, 120));
    // Here the width limits it to about 48 pixels, centred on y = 60, so it starts near y = 36 and
    // row 10 is clear.
    EXPECT_EQ(tall->getPixel(24, 10).a, 0);
}

TEST_F(EmojiFontTest, MissingFontOrGlyphDrawsNothingAndSaysSo) {
    EXPECT_EQ(_font.render("Q", 32, 32), nullptr);
    EXPECT_EQ(linesMentioning("\"Q\""), 1);

    // Changing the path must also drop what was loaded from the old font, or the saw glyph would
    // still be found.
    _font.setPath("/nonexistent/emoji.ttf");
    EXPECT_FALSE(_font.isAvailable());
    EXPECT_FALSE(_font.hasGlyph("🪚"));
    EXPECT_EQ(_font.render("🪚", 32, 32), nullptr);
    // Three calls in a row fail on the missing file, yet its path is logged once.
    EXPECT_EQ(linesMentioning("/nonexistent/emoji.ttf"), 1);
}

} // namespace
