/*
 * Tests drawing nodes through what they keep without a GL context: the point lists of a DrawNode,
 * the hit tests of a ClippingNode, and the size, pixels and begin/end state of a RenderTexture.
 * Refused calls are checked from two sides, by the state they leave behind and by the number of
 * lines that a LogCapture, set up before those calls, has collected.
 */
#include "Base/AutoreleasePool.h"
#include "Render/Image.h"
#include "Render/Texture.h"
#include "Scene/ClippingNode.h"
#include "Scene/DrawNode.h"
#include "Scene/RenderTexture.h"
#include "Scene/Sprite.h"
#include "Testing/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

// These run without a GL context: drawing is skipped, geometry and hit tests are not.

TEST(DrawNodeShapes, CircleIsAPolygonOfItsSegmentsOnTheRadius) {
    RefPtr<DrawNode> node(DrawNode::create());
    node->drawSolidCircle({10, 20}, 50, 0, 50, {1, 0, 0, 1});
    ASSERT_EQ(node->getShapes().size(), 1u);
    const auto& points = node->getShapes()[0].points;
    ASSERT_EQ(points.size(), 50u);
    // The start angle is 0, so the first point lies straight to the right of the centre: x = 10 +
    // 50 = 60, y = 20.
    EXPECT_FLOAT_EQ(points[0].x, 60);
    EXPECT_FLOAT_EQ(points[0].y, 20);
    for (const Vec2& p : points)
        EXPECT_NEAR(p.distance({10, 20}), 50.0f, 1e-3f);
    node->clear();
    EXPECT_TRUE(node->getShapes().empty());
}

TEST(DrawNodeShapes, DegenerateShapesAreRefused) {
    LogCapture capture;
    RefPtr<DrawNode> node(DrawNode::create());
    // Too few segments, a negative radius and a polygon of two points: each call must add no shape
    // and log one line.
    node->drawSolidCircle({}, 5, 0, 2, {});
    node->drawSolidCircle({}, -1, 0, 10, {});
    node->drawSolidPoly({{0, 0}, {1, 1}}, {});
    EXPECT_TRUE(node->getShapes().empty());
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST(ClippingNodeHits, StencilAlphaDecidesWithAThresholdAndTheRectangleWithout) {
    // 2 x 1 picture: left pixel transparent, right pixel opaque; scaled to 20 x 10 around (100, 100).
    const uint8_t pixels[] = {0, 0, 0, 0, 255, 255, 255, 255};
    Image* image = Image::create();
    image->initWithRawData(2, 1, pixels);
    Sprite* stencil = Sprite::createWithTexture(Texture::create(image, "half"));
    stencil->setScale(10);
    RefPtr<ClippingNode> clip(ClippingNode::create(stencil));
    clip->setPosition(100, 100);
    // No threshold is set yet, so the stencil's rectangle, 90..110 x 95..105, decides alone and
    // its transparent half passes too.
    EXPECT_TRUE(clip->containsWorldPoint({95, 100}));
    EXPECT_TRUE(clip->containsWorldPoint({105, 100}));
    // Setting a threshold, even 0, switches to the alpha test. The left pixel's alpha of 0 fails
    // against it, so alpha has to be above the threshold, not equal to it.
    clip->setAlphaThreshold(0);
    EXPECT_FALSE(clip->containsWorldPoint({95, 100}));
    EXPECT_TRUE(clip->containsWorldPoint({105, 100}));
    // The far corner still belongs to the stencil; one point further right does not.
    EXPECT_TRUE(clip->containsWorldPoint({110, 105}));
    EXPECT_FALSE(clip->containsWorldPoint({111, 100}));
    // A scale of 0 leaves no area and cannot be inverted, so even the centre must miss.
    stencil->setScale(0);
    EXPECT_FALSE(clip->containsWorldPoint({100, 100}));
}

TEST(ClippingNodeHits, WithoutStencilNothingIsCut) {
    RefPtr<ClippingNode> clip(ClippingNode::create());
    Node* child = Node::create();
    clip->addChild(child);
    EXPECT_FALSE(child->isClippedByAncestorsAt({-5000, 5000}));
}

TEST(RenderTextureHeadless, DrawingIsSkippedAndReadBackIsTransparent) {
    RefPtr<RenderTexture> target(RenderTexture::create(8, 4));
    ASSERT_TRUE(target);
    target->beginWithClear(1, 1, 1, 1);
    target->draw(DrawNode::create());
    target->end();
    RefPtr<Image> image(target->newImage());
    EXPECT_EQ(image->getWidth(), 8);
    EXPECT_EQ(image->getHeight(), 4);
    // The clear asked for opaque white, but it was skipped like the drawing, so the pixels stay
    // zero.
    EXPECT_EQ(image->getPixel(3, 2), Color4B(0, 0, 0, 0));
    EXPECT_EQ(target->getSprite()->getContentSize(), Size(8, 4));
    EXPECT_EQ(target->getSprite()->getPosition(), Vec2());
}

TEST(RenderTextureHeadless, MisuseIsLoggedAndIgnored) {
    LogCapture capture;
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, 5000), nullptr);
    RefPtr<RenderTexture> target(RenderTexture::create(4, 4));
    target->end();
    target->draw(Node::create());
    target->begin();
    target->begin();
    target->end();
    EXPECT_FALSE(target->isDrawing());
    // The five lines are the two refused sizes, the end and the draw without a begin, and the
    // second begin. The last end closes the first begin normally.
    EXPECT_EQ(capture.lines().size(), 5u);
}

TEST(RenderTextureHeadless, SaveNamesResolveInTheWritableFolder) {
    EXPECT_EQ(RenderTexture::savePathFor("/tmp/a.jpg", RenderTexture::Format::JPEG), "/tmp/a.jpg");
    const std::string relative = RenderTexture::savePathFor("b.png", RenderTexture::Format::PNG);
    // The folder depends on the machine, so only the tail is compared, here the six characters of
    // "/b.png".
    EXPECT_EQ(relative.substr(relative.size() - 6), "/b.png");
    // An empty name falls back to "capture" with the extension of the format.
    const std::string empty = RenderTexture::savePathFor("", RenderTexture::Format::JPEG);
    EXPECT_EQ(empty.substr(empty.size() - 12), "/capture.jpg");
}
