#include "engine/gl/GLTestSupport.h"

#include "Drawing/Canvas.h"

#include <array>

using namespace engine;

namespace {
const Color4B kSteelBlue{40, 90, 200, 255};

// A kind the engine does not have: a triangle over its content's lower-left half, and a clip that
// keeps its subtree to its content's left half. It needs nothing but the canvas.
class Pennant : public Node {
public:
    ENGINE_CREATE_FUNC(Pennant)

    void draw(Canvas& canvas, const AffineTransform& transform) const override {
        const Size& size = getContentSize();
        const std::array<Vec2, 3> corners{Vec2(), Vec2(size.width, 0), Vec2(0, size.height)};
        const std::array<uint16_t, 3> triangle{0, 1, 2};
        canvas.drawTriangles(corners, triangle, transform, kGreen);
    }
    bool pushClip(Canvas& canvas, const AffineTransform& transform) const override {
        const Rect left(0, 0, getContentSize().width / 2, getContentSize().height);
        canvas.pushClip([left, transform](Canvas& target) { target.drawSolidRect(left, transform, kRed); },
                        1.0f);
        return true;
    }

protected:
    Pennant() = default;
};
} // namespace

using NodeKindTest = GLTest;

TEST_F(NodeKindTest, ANewKindDrawsAndClipsThroughTheCanvasAlone) {
    Pennant* pennant = Pennant::create();
    pennant->setContentSize({200, 100});
    pennant->setPosition(100, 100);
    _scene->addChild(pennant);
    // Behind the triangle, over the whole pennant and beyond: a labelled placeholder 200 x 80.
    Sprite* backdrop = Sprite::create("imgs/label.png");
    backdrop->setPosition(100, 50);
    backdrop->setScale(3);
    pennant->addChild(backdrop, -1);

    EXPECT_THAT(pixelAt({110, 110}), NearColor(kGreen));
    EXPECT_THAT(pixelAt({190, 190}), NearColor(kSteelBlue));
    // The clip cuts the subtree and the pennant itself to the left half.
    EXPECT_THAT(pixelAt({250, 110}), NearColor(kBlack));
    EXPECT_THAT(pixelAt({250, 190}), NearColor(kBlack));
}
