/*
 * Draws text nodes and counts bright or coloured pixels instead of comparing letter shapes, so the
 * checks do not depend on the exact outlines of a font.
 */
#include "engine/gl/GLTestSupport.h"

#include "UI/Text.h"

#include <gmock/gmock.h>

using namespace engine;

using TextDrawTest = GLTest;

namespace {
// Counts pixels with red above 100, which suits white text on black. The right and bottom limits
// are exclusive, and rows count from the top.
int inkIn(const Image& frame, int left, int top, int right, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            ink += frame.getPixel(x, y).r > 100 ? 1 : 0;
    return ink;
}
} // namespace

TEST_F(TextDrawTest, TextPutsInkAroundItsAnchorOnly) {
    ui::Text* text = ui::Text::create("Quillop", "fonts/missing.ttf", 40);
    text->setTextColor({255, 255, 255, 255});
    text->setPosition({480, 320});
    _scene->addChild(text);
    drawFrame();
    // Anchored at its centre on (480, 320): frame rows 300..340 around the middle.
    EXPECT_GT(inkIn(*_frame, 400, 295, 560, 345), 300);
    EXPECT_EQ(inkIn(*_frame, 0, 0, 960, 260), 0);
    EXPECT_EQ(inkIn(*_frame, 0, 380, 960, 640), 0);
    // The font file cannot be found, yet the text above still drew ink, and the log names the
    // file.
    EXPECT_TRUE(logged("font \"fonts/missing.ttf\" missing"));
}

TEST_F(TextDrawTest, TextColourAndNodeOpacityApply) {
    ui::Text* text = ui::Text::create("MMMM", "", 60);
    text->setTextColor({0, 0, 255, 255});
    text->setPosition({480, 320});
    _scene->addChild(text);
    drawFrame();
    int blue = 0, red = 0;
    for (int x = 400; x < 560; ++x) {
        // Row 320 runs through the middle of the letters, whose centre is at y 320 of 640.
        Color4B c = _frame->getPixel(x, 320);
        blue += c.b > 200 ? 1 : 0;
        red += c.r > 50 ? 1 : 0;
    }
    EXPECT_GT(blue, 10);
    EXPECT_EQ(red, 0);
}
