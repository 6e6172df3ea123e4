#include "engine/gl/GLTestSupport.h"

#include "Render/SpriteFrame.h"
#include "Scene/ClippingNode.h"
#include "Scene/RenderTexture.h"
#include "UI/Layout.h"

#include <functional>
#include <gmock/gmock.h>

using namespace engine;

namespace {
const Color4B kHalfWhite{255, 255, 255, 128};
} // namespace

// The renderer leaves out what later opaque rectangles hide; each scene is drawn with and without
// that and must come out the same to the last byte.
class HiddenShapesTest : public GLTest {
protected:
    void TearDown() override {
        Renderer::getInstance().setHiddenShapeCulling(true);
        GLTest::TearDown();
    }

    // Colours changing over every pixel, so that a shifted texture coordinate shows.
    static Texture* gradient(int width, int height) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.insert(pixels.end(),
                              {static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height),
                               static_cast<uint8_t>((x * 7 + y * 13) % 256), 255});
        Image* image = Image::create();
        image->initWithRawData(width, height, pixels.data());
        return Texture::create(image, "gradient");
    }
    // A picture of `size` with a transparent margin round a gradient.
    static Texture* framed(int size, int margin) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const bool inside = x >= margin && y >= margin && x < size - margin && y < size - margin;
                pixels.insert(pixels.end(),
                              {static_cast<uint8_t>(x * 255 / size), static_cast<uint8_t>(y * 255 / size),
                               200, static_cast<uint8_t>(inside ? 100 + x : 0)});
            }
        Image* image = Image::create();
        image->initWithRawData(size, size, pixels.data());
        return Texture::create(image, "framed");
    }
    // A picture of `width` x `height`, its corners' `corner` x `corner` pixels transparent and the rest
    // opaque, in colours changing over every pixel.
    static Texture* cornered(int width, int height, int corner) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool cut = (x < corner || x >= width - corner) && (y < corner || y >= height - corner);
                pixels.insert(pixels.end(),
                              {static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height),
                               90, static_cast<uint8_t>(cut ? 0 : 255)});
            }
        Image* image = Image::create();
        image->initWithRawData(width, height, pixels.data());
        return Texture::create(image, "cornered");
    }
    Sprite* place(Texture* texture, const Vec2& position, float scale = 1, float rotation = 0) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(position);
        sprite->setScale(scale);
        sprite->setRotation(rotation);
        _scene->addChild(sprite);
        return sprite;
    }

    // A panel of one colour, as layouts draw their backgrounds.
    ui::Layout* panel(const Color3B& colour, uint8_t opacity, const Rect& where, Node* parent = nullptr) {
        ui::Layout* layout = ui::Layout::create();
        layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        layout->setBackGroundColor(colour);
        layout->setBackGroundColorOpacity(opacity);
        layout->setContentSize(where.size);
        layout->setPosition(where.origin);
        (parent ? parent : _scene)->addChild(layout);
        return layout;
    }

    struct Drawn {
        int hidden = 0;
        double filled = 0;
        double filledDrawingAll = 0;
    };
    // Draws the frame with every shape, then as the renderer does, and checks they are the same.
    Drawn sameWithAndWithoutCulling() {
        Renderer& renderer = Renderer::getInstance();
        renderer.setHiddenShapeCulling(false);
        drawFrame();
        RefPtr<Image> everything = _frame;
        Drawn drawn;
        drawn.filledDrawingAll = renderer.getLastFrameFilledPixels();
        renderer.setHiddenShapeCulling(true);
        drawFrame();
        drawn.hidden = renderer.getLastFrameHiddenShapes();
        drawn.filled = renderer.getLastFrameFilledPixels();
        EXPECT_EQ(_frame->getWidth(), everything->getWidth());
        const std::size_t length = _frame->getDataLength();
        EXPECT_EQ(length, everything->getDataLength());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < std::min(length, everything->getDataLength()); ++i)
            differing += _frame->getData()[i] != everything->getData()[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
        return drawn;
    }
};

TEST_F(HiddenShapesTest, StackedOpaqueBackgroundsCostOneAndLookTheSame) {
    place(solidTexture(kBlue, 960, 640), {480, 320});
    place(gradient(96, 64), {480, 320}, 10);
    place(solidTexture(kRed, 960, 640), {480, 320});
    place(solidTexture(kHalfWhite, 200, 100), {300, 300});
    const Drawn drawn = sameWithAndWithoutCulling();
    EXPECT_EQ(drawn.hidden, 3);
    // The red picture became the clear: only the translucent one is rasterised.
    EXPECT_NEAR(drawn.filled, 200 * 100, 1);
    EXPECT_NEAR(drawn.filledDrawingAll, 3 * 960 * 640 + 200 * 100, 1);
}

TEST_F(HiddenShapesTest, CutsAtOddPositionsScalesAndTurnsLookTheSame) {
    Texture* picture = gradient(37, 23);
    place(picture, {480, 320}, 27.3f);
    Texture* aliased = gradient(50, 40);
    aliased->setAliasTexParameters();
    place(aliased, {400.3f, 260.7f}, 5.37f);
    place(solidTexture(kGreen, 33, 17), {455.6f, 301.2f}, 6.21f);
    place(gradient(40, 40), {600.5f, 400.25f}, 3.3f, 30);
    place(solidTexture(kRed, 40, 40), {610.2f, 390.8f}, 2.1f)->setScaleX(-2.1f);
    place(solidTexture(kHalfWhite, 40, 40), {500, 330}, 4);
    place(solidTexture(kBlue, 40, 40), {520.45f, 333.33f}, 1.77f, 90);
    place(framed(60, 17), {200.3f, 150.6f}, 3.71f);
    place(framed(50, 9), {700.8f, 200.1f}, 2.43f, 90)->setScaleX(-2.43f);
    Texture* sharp = framed(40, 11);
    sharp->setAliasTexParameters();
    place(sharp, {300.25f, 500.5f}, 0.77f);
    place(framed(30, 14), {800, 500}, 5, 17);
    const Drawn drawn = sameWithAndWithoutCulling();
    // The green rectangle alone hides some 20000 pixels of the one under it, the first framed
    // picture's margin some 27000.
    EXPECT_LT(drawn.filled, drawn.filledDrawingAll - 47000);
}

// Pictures opaque but for their corners hide what lies under their opaque part, filtering included.
TEST_F(HiddenShapesTest, WhatTheOpaquePartOfAPictureHidesLooksTheSame) {
    place(gradient(96, 64), {480, 320}, 10);
    place(cornered(60, 40, 6), {300.3f, 250.6f}, 4.37f);
    Texture* sharp = cornered(50, 30, 5);
    sharp->setAliasTexParameters();
    place(sharp, {650.5f, 420.25f}, 3.1f)->setScaleY(-3.1f);
    place(cornered(40, 40, 8), {700, 150}, 3, 25);
    place(cornered(30, 50, 4), {150.8f, 500.2f}, 2.2f, 90);
    // Part of a picture whose cut corner lies outside the part shown.
    Sprite* part =
        Sprite::createWithSpriteFrame(SpriteFrame::create(cornered(80, 80, 10), Rect(0, 30, 50, 50)));
    part->setPosition(480, 500);
    part->setScale(2.7f);
    _scene->addChild(part);
    const Drawn drawn = sameWithAndWithoutCulling();
    // The first cornered picture alone hides some 44000 pixels of the background.
    EXPECT_LT(drawn.filled, drawn.filledDrawingAll - 40000);
}

// A dark room: a wall, a floor and pictures under a translucent shadow over the whole window, a picture
// above it. The shadow is drawn only over the pictures; where it lies on the floor alone, the floor
// takes the colour the GPU blends.
TEST_F(HiddenShapesTest, AShadowOverPanelsOfOneColourLooksTheSame) {
    panel({250, 236, 205}, 255, {0, 0, 960, 640});
    panel({205, 170, 120}, 255, {0, 0, 960, 190.5f});
    place(framed(60, 17), {200.3f, 150.6f}, 3.71f);
    place(gradient(40, 30), {700, 400}, 2.5f, 10);
    panel({10, 10, 30}, 190, {0.25f, 0, 960, 640});
    place(solidTexture(kHalfWhite, 40, 40), {480, 100}, 2);
    // A veil of another colour over part of the floor, inside a clip.
    ui::Layout* clipped = panel({90, 90, 90}, 255, {600, 20, 300, 100});
    clipped->setClippingEnabled(true);
    panel({255, 255, 255}, 60, {-50, -50, 200, 200}, clipped);
    const Drawn drawn = sameWithAndWithoutCulling();
    // The floor's 182400 pixels but for those under the picture, its edges and the clipped panel.
    EXPECT_LT(drawn.filled, drawn.filledDrawingAll - 150000);
}

// A cover inside a clip paints only inside it: what lies under it elsewhere still shows.
TEST_F(HiddenShapesTest, AClipBetweenKeepsWhatItsCoverWouldHide) {
    place(solidTexture(kRed, 100, 100), {300, 300});
    ClippingNode* clip = ClippingNode::create(Sprite::createWithTexture(solidTexture(kGreen, 20, 20)));
    clip->setPosition(300, 300);
    Sprite* cover = Sprite::createWithTexture(solidTexture(kBlue, 400, 400));
    clip->addChild(cover);
    _scene->addChild(clip);
    ui::Layout* panel = ui::Layout::create();
    panel->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor({0, 255, 0});
    panel->setContentSize({200, 100});
    panel->setPosition({500, 100});
    panel->setClippingEnabled(true);
    panel->addChild(Sprite::createWithTexture(solidTexture(kBlue, 600, 600)));
    _scene->addChild(panel);
    sameWithAndWithoutCulling();
    EXPECT_THAT(pixelAt({300, 300}), NearColor(kBlue));
    EXPECT_THAT(pixelAt({270, 300}), NearColor(kRed));
    EXPECT_THAT(pixelAt({550, 150}), NearColor(kBlue));
}

// Shapes drawn into a render texture while another target is begun stay its own.
TEST_F(HiddenShapesTest, ARenderTargetBetweenKeepsWhatItsCoverWouldHide) {
    RefPtr<RenderTexture> outer(RenderTexture::create(100, 100));
    RefPtr<RenderTexture> inner(RenderTexture::create(100, 100));
    Sprite* red = Sprite::createWithTexture(solidTexture(kRed, 50, 50));
    red->setPosition(50, 50);
    Sprite* blue = Sprite::createWithTexture(solidTexture(kBlue, 100, 100));
    blue->setPosition(50, 50);
    outer->beginWithClear(0, 0, 0, 0);
    outer->draw(red);
    inner->beginWithClear(0, 0, 0, 0);
    inner->draw(blue);
    inner->end();
    outer->end();
    RefPtr<Image> drawn(outer->newImage());
    EXPECT_EQ(drawn->getPixel(50, 50), kRed);
    EXPECT_EQ(drawn->getPixel(5, 5), Color4B(0, 0, 0, 0));
    EXPECT_EQ(RefPtr<Image>(inner->newImage())->getPixel(50, 50), kBlue);
}
