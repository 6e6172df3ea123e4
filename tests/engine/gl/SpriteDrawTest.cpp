/*
 * Draws small scenes and compares pixels of the frame with expected colours, covering placement,
 * tint, order, opacity, frame scaling, batching, placeholder and glyph pictures, panels and the
 * fade between scenes. A test adds nodes to the shared _scene, has a frame drawn and samples it by
 * scene point through pixelAt or by frame pixel through _frame. When a node changes after a frame
 * was sampled, drawFrame comes before the next sample. The renderer and the texture cache are
 * singletons, so what a test sets there reaches beyond its own scene.
 */
#include "engine/GlyphPixels.h"
#include "engine/gl/GLTestSupport.h"

#include "Render/Placeholders.h"
#include "Scene/TransitionFade.h"
#include "UI/Layout.h"

#include <gmock/gmock.h>

using namespace engine;

using SpriteDrawTest = GLTest;

TEST_F(SpriteDrawTest, SpriteCoversItsRectangleCentredOnItsPosition) {
    // The samples fit a 20 x 20 picture: 9 away from the centre is still red, 12 away on either
    // axis is background.
    addSprite(kRed, {100, 100});
    EXPECT_THAT(pixelAt({100, 100}), NearColor(kRed));
    EXPECT_THAT(pixelAt({91, 109}), NearColor(kRed));
    EXPECT_THAT(pixelAt({112, 100}), NearColor(kBlack));
    EXPECT_THAT(pixelAt({100, 88}), NearColor(kBlack));
}

TEST_F(SpriteDrawTest, ColourAndOpacityTintThePicture) {
    Sprite* sprite = addSprite(kWhite, {100, 100});
    sprite->setColor({0, 255, 0});
    EXPECT_THAT(pixelAt({100, 100}), NearColor(Color4B(0, 255, 0, 255)));
    // Over black, half opacity gives green 255 * 128 / 255 = 128.
    sprite->setOpacity(128);
    drawFrame();
    EXPECT_THAT(pixelAt({100, 100}), NearColor(Color4B(0, 128, 0, 255)));
    sprite->setVisible(false);
    drawFrame();
    EXPECT_THAT(pixelAt({100, 100}), NearColor(kBlack));
}

TEST_F(SpriteDrawTest, HigherZDrawsOnTopAndTiesKeepInsertionOrder) {
    // Red covers x 90 to 110 and blue 95 to 115, so x 103 lies in both. Red wins by its z although
    // blue was added later.
    addSprite(kRed, {100, 100}, 1);
    addSprite(kBlue, {105, 100}, 0);
    // Here both have the same z, so the red one, added second, covers blue at x 303.
    addSprite(kBlue, {300, 100});
    addSprite(kRed, {305, 100});
    EXPECT_THAT(pixelAt({103, 100}), NearColor(kRed));
    EXPECT_THAT(pixelAt({303, 100}), NearColor(kRed));
}

TEST_F(SpriteDrawTest, OpacityCascadesOnlyFromCascadingParents) {
    // Both parents have opacity 128, but only the first hands it down. Its white child comes out
    // as 128 grey over black, while the other child stays fully white.
    Node* cascading = Node::create();
    cascading->setCascadeOpacityEnabled(true);
    cascading->setOpacity(128);
    Node* plain = Node::create();
    plain->setOpacity(128);
    _scene->addChild(cascading);
    _scene->addChild(plain);
    addSprite(kWhite, {100, 100}, 0, cascading);
    addSprite(kWhite, {200, 100}, 0, plain);
    EXPECT_THAT(pixelAt({100, 100}), NearColor(Color4B(128, 128, 128, 255)));
    EXPECT_THAT(pixelAt({200, 100}), NearColor(kWhite));
}

TEST_F(SpriteDrawTest, InvisibleParentHidesItsSubtree) {
    Node* parent = Node::create();
    parent->setVisible(false);
    _scene->addChild(parent);
    // The child itself stays visible, so only the parent's flag can hide it.
    addSprite(kRed, {100, 100}, 0, parent);
    EXPECT_THAT(pixelAt({100, 100}), NearColor(kBlack));
}

TEST_F(SpriteDrawTest, DesignSpaceStretchesExactlyOntoA1920By1080Frame) {
    // The axes scale apart: 1920 / 960 = 2 and 1080 / 640 = 1.6875. The 20 x 20 sprite therefore
    // covers 40 x 33.75 frame pixels.
    testWindow()->setSize(1920, 1080);
    ASSERT_EQ(_harness->director()->getFrameSize(), Size(1920, 1080));
    addSprite(kRed, {720, 160});
    drawFrame();
    ASSERT_EQ(_frame->getWidth(), 1920);
    ASSERT_EQ(_frame->getHeight(), 1080);
    // x doubles, y grows by 1080 / 640: the sprite's corners land at those stretched points.
    const Vec2 corner = _harness->director()->convertWorldToFramePoint({710, 150});
    EXPECT_FLOAT_EQ(corner.x, 1420.0f);
    // Frame rows count from the top: y 150 is 253.125 pixels above the bottom, which gives row
    // 826.875.
    EXPECT_FLOAT_EQ(corner.y, 1080.0f - 150.0f * 1.6875f);
    auto frameColor = [this](float x, float y) {
        return _frame->getPixel(static_cast<int>(x), static_cast<int>(y));
    };
    // The samples sit on both sides of the edges: 1421 and 1418 around the left edge at 1420, 1459
    // and 1462 around the right edge at 1460. Going 33 rows up stays just inside the height of
    // 33.75.
    EXPECT_THAT(frameColor(1421, corner.y - 1), NearColor(kRed));
    EXPECT_THAT(frameColor(1418, corner.y - 1), NearColor(kBlack));
    EXPECT_THAT(frameColor(1421, corner.y + 2), NearColor(kBlack));
    EXPECT_THAT(frameColor(1459, corner.y - 33), NearColor(kRed));
    EXPECT_THAT(frameColor(1462, corner.y - 33), NearColor(kBlack));
}

// A picture that can be made again keeps no CPU copy once on the GPU; a filtering change uploads nothing.
TEST_F(SpriteDrawTest, UploadedPictureLeavesTheCpuAndFilteringChangesUploadNothing) {
    Texture* texture = solidTexture(kRed);
    int remade = 0;
    // The counter shows when the texture asks for its pixels again.
    texture->setPixelSource([&remade] {
        ++remade;
        return solidImage(kRed);
    });
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    _scene->addChild(sprite);
    EXPECT_THAT(pixelAt({100, 100}), NearColor(kRed));
    texture->setAliasTexParameters();
    drawFrame();
    EXPECT_THAT(pixelAt({100, 100}), NearColor(kRed));
    EXPECT_EQ(remade, 0);
    // Reading a pixel now needs the picture on the CPU, so the source runs for the first time and
    // remade goes from 0 to 1.
    EXPECT_EQ(texture->getPixel(0, 0), kRed);
    EXPECT_EQ(remade, 1);
}

TEST_F(SpriteDrawTest, PanelBackgroundUsesItsColourAndOpacity) {
    // The panel gets no position and its anchor is its lower left corner, so it covers 0 to 100 on
    // both axes.
    ui::Layout* panel = ui::Layout::create();
    panel->setContentSize({100, 100});
    panel->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor({0, 0, 255});
    panel->setBackGroundColorOpacity(255);
    _scene->addChild(panel);
    EXPECT_THAT(pixelAt({50, 50}), NearColor(kBlue));
    EXPECT_THAT(pixelAt({150, 50}), NearColor(kBlack));
}

TEST_F(SpriteDrawTest, ConsecutiveSpritesOfOneTextureShareADrawCall) {
    Texture* texture = solidTexture(kRed);
    for (int i = 0; i < 50; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(static_cast<float>(10 + i * 15), 300);
        _scene->addChild(sprite);
    }
    drawFrame();
    // The count belongs to the last frame alone, so it is read straight after drawFrame.
    EXPECT_EQ(Renderer::getInstance().getLastFrameDrawCalls(), 1);
}

TEST_F(SpriteDrawTest, PlaceholderShowsItsNameOnlyWhenAskedAndKeepsItsCpuPixels) {
    const Color4B fill(40, 90, 200, 255);
    for (bool showNames : {false, true}) {
        // Names are written when a picture is uploaded: each round shows a fresh one.
        Renderer::getInstance().setShowPictureNames(showNames);
        // Without this the second round would get the first round's texture, already uploaded with
        // names off.
        TextureCache::getInstance().removeAllTextures();
        Sprite* sprite = Sprite::create("imgs/label.png");
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(sprite->getTexture()->isPlaceholder());
        sprite->setPosition(480, 320);
        _scene->addChild(sprite);
        drawFrame();
        int inked = 0;
        // Scans 200 x 21 pixels across the middle of the picture, where the name is written, and
        // counts those whose red is more than 40 away from the fill. Adding 0.5 samples pixel
        // centres.
        for (int x = 380; x < 580; ++x) {
            for (int y = 310; y <= 330; ++y) {
                Color4B c = pixelAt({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                if (std::abs(c.r - fill.r) > 40)
                    ++inked;
            }
        }
        // One check serves both rounds: over 50 inked pixels with names on, at most 50 with names
        // off.
        EXPECT_EQ(inked > 50, showNames) << inked;
        EXPECT_THAT(pixelAt({385, 285}), NearColor(fill));
        EXPECT_EQ(sprite->getTexture()->getPixel(100, 40), fill);
        // The scene lives through both rounds, so this round's sprite must go before the next is
        // added.
        sprite->removeFromParent();
    }
    // The renderer is shared by later tests, so the setting goes back to off.
    Renderer::getInstance().setShowPictureNames(false);
}

TEST_F(SpriteDrawTest, GlyphPictureIsDrawnInColourAtItsSizeExactlyAsItsCpuPixels) {
    Sprite* sprite = Sprite::create("imgs/glyph_saw.png");
    ASSERT_EQ(sprite->getTexture()->getSource(), Texture::Source::Glyph);
    sprite->setPosition(480, 320);
    _scene->addChild(sprite);
    drawFrame();
    const Image& cpu = *sprite->getTexture()->getImage();
    ASSERT_EQ(cpu.getWidth(), 128);
    int opaque = 0, matching = 0;
    std::vector<uint8_t> seen;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // The 128 x 128 picture centred on (480, 320) has its top left corner at (416, 384).
            // Picture rows go down while scene y goes up, so pixel (0, 0) is sampled at its
            // centre, (416.5, 383.5).
            Color4B drawn = pixelAt({416.5f + static_cast<float>(x), 383.5f - static_cast<float>(y)});
            seen.insert(seen.end(), {drawn.r, drawn.g, drawn.b, drawn.a});
            // Partly transparent pixels blend with the black behind them and would differ from the
            // CPU colour, so only opaque ones are compared.
            if (cpu.getPixel(x, y).a < 255)
                continue;
            ++opaque;
            // testing::Value gives the match as a bool, so mismatches are counted instead of
            // reported one by one.
            matching += testing::Value(drawn, NearColor(cpu.getPixel(x, y))) ? 1 : 0;
        }
    }
    // More than 4096 opaque pixels are required, so the equality below cannot hold just because
    // nothing was compared.
    EXPECT_GT(opaque, 128 * 128 / 4);
    EXPECT_EQ(matching, opaque); // no label written over it on the way to the GPU
    RefPtr<Image> onScreen(Image::create());
    ASSERT_TRUE(onScreen->initWithRawData(128, 128, seen.data()));
    EXPECT_TRUE(isColourPicture(*onScreen));
    EXPECT_THAT(pixelAt({410, 320}), NearColor(kBlack));
    EXPECT_THAT(pixelAt({550, 320}), NearColor(kBlack));
}

TEST_F(SpriteDrawTest, GlyphPicturesBatchAndTintLikeAnyPicture) {
    for (int i = 0; i < 4; ++i) {
        Sprite* bucket = Sprite::create(formatString("imgs/glyph_bin/bucket_%d.png", i));
        bucket->setPosition(static_cast<float>(100 + i * 100), 200);
        // A blue tint multiplies red and green by 0, so only the picture's blue part is left on
        // screen.
        bucket->setColor({0, 0, 255});
        _scene->addChild(bucket);
    }
    drawFrame();
    EXPECT_EQ(Renderer::getInstance().getLastFrameDrawCalls(), 1);
    int blue = 0;
    for (int x = 70; x < 130; ++x) {
        Color4B c = pixelAt({static_cast<float>(x) + 0.5f, 200.5f});
        // The small allowance covers rounding. The count of blue pixels then shows that the row
        // holds a picture and is not simply black.
        EXPECT_LE(c.r + c.g, 6) << x;
        blue += c.b > 40 ? 1 : 0;
    }
    EXPECT_GT(blue, 20);
}

TEST_F(SpriteDrawTest, FadeDrawsAVeilOverTheScene) {
    addSprite(kWhite, {100, 100});
    Scene* next = Scene::create();
    _harness->director()->replaceSceneWithFade(next, 1.0f, Color3B::BLACK);
    // A quarter of the way into the fade the white sprite must be dimmed but not gone, so the
    // bounds shut out both 255 and 0.
    _harness->advance(0.25f);
    drawFrame();
    const Color4B seen = pixelAt({100, 100});
    EXPECT_GT(seen.r, 30);
    EXPECT_LT(seen.r, 225);
}
