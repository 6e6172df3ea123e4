#include "engine/gl/GLTestSupport.h"

#include "Scene/ClippingNode.h"
#include "Scene/RenderTexture.h"
#include "UI/Layout.h"

#include <gmock/gmock.h>

using namespace engine;

// An ellipse placeholder 100 x 60 clips a red render texture of its size, centred at (300, 300).
class ClippingTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped())
            return;
        _clip = ClippingNode::create(Sprite::create("imgs/ellipse.png"));
        _clip->setAlphaThreshold(0);
        _clip->setPosition(300, 300);
        RenderTexture* paint = RenderTexture::create(100, 60);
        paint->beginWithClear(1, 0, 0, 1);
        paint->end();
        _clip->addChild(paint);
        _scene->addChild(_clip);
    }
    ClippingNode* _clip = nullptr;
};

TEST_F(ClippingTest, ChildrenShowOnlyInsideTheStencilsPaintedPixels) {
    EXPECT_THAT(pixelAt({300, 300}), NearColor(kRed));
    EXPECT_THAT(pixelAt({345, 300}), NearColor(kRed));
    // Inside the picture's rectangle, outside its ellipse.
    EXPECT_THAT(pixelAt({253, 272}), NearColor(kBlack));
    EXPECT_THAT(pixelAt({347, 328}), NearColor(kBlack));
    EXPECT_THAT(pixelAt({360, 300}), NearColor(kBlack));
}

TEST_F(ClippingTest, HitTestsFollowTheStencil) {
    EXPECT_TRUE(_clip->containsWorldPoint({300, 300}));
    EXPECT_FALSE(_clip->containsWorldPoint({253, 272}));
    EXPECT_FALSE(_clip->containsWorldPoint({360, 300}));
    Node* child = _clip->getChildren().front();
    EXPECT_FALSE(child->isClippedByAncestorsAt({300, 300}));
    EXPECT_TRUE(child->isClippedByAncestorsAt({253, 272}));
}

TEST_F(ClippingTest, NestedClippingShowsTheIntersection) {
    // A 20 x 20 stencil at the right end of the ellipse: only its left part lies inside both.
    ClippingNode* inner = ClippingNode::create(Sprite::createWithTexture(solidTexture(kRed)));
    inner->setPosition(50, 0);
    Sprite* green = addSprite({0, 255, 0, 255}, {}, 0, inner);
    green->setScale(3);
    _clip->addChild(inner, 1);
    EXPECT_THAT(pixelAt({345, 300}), NearColor(Color4B(0, 255, 0, 255)));
    EXPECT_THAT(pixelAt({355, 300}), NearColor(kBlack));
    EXPECT_THAT(pixelAt({320, 300}), NearColor(kRed));
    // After the inner clip the outer one still applies to later siblings.
    addSprite({0, 0, 255, 255}, {-45, 0}, 2, _clip)->setScale(2);
    drawFrame();
    EXPECT_THAT(pixelAt({262, 300}), NearColor(Color4B(0, 0, 255, 255)));
    EXPECT_THAT(pixelAt({253, 272}), NearColor(kBlack));
}

TEST_F(ClippingTest, ClippingPanelCutsChildrenToItsRectangle) {
    ui::Layout* panel = ui::Layout::create();
    panel->setContentSize({50, 50});
    panel->setClippingEnabled(true);
    panel->setPosition({600, 100});
    _scene->addChild(panel);
    addSprite(kRed, {50, 25}, 0, panel);
    EXPECT_THAT(pixelAt({645, 125}), NearColor(kRed));
    EXPECT_THAT(pixelAt({655, 125}), NearColor(kBlack));
}

// A stencil is a shape: a clipping node inside it cuts nothing there and never paints.
TEST_F(ClippingTest, ClipsInsideAStencilCutNothingAndShowNothing) {
    ClippingNode* inner = ClippingNode::create(Sprite::createWithTexture(solidTexture(kRed)));
    addSprite({0, 255, 0, 255}, {}, 0, inner)->setScale(3);
    ClippingNode* outer = ClippingNode::create(inner);
    outer->setPosition(700, 300);
    addSprite(kRed, {}, 0, outer)->setScale(5);
    _scene->addChild(outer);
    // The stencil is the inner node's 60 x 60 child, uncut by the inner 20 x 20 stencil.
    EXPECT_THAT(pixelAt({700, 300}), NearColor(kRed));
    EXPECT_THAT(pixelAt({725, 325}), NearColor(kRed));
    EXPECT_THAT(pixelAt({740, 340}), NearColor(kBlack));
}
