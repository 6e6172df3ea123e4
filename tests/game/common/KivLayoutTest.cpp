/*
 * Checks how a design frame is fitted to the window and how points and nodes are placed against
 * the window's edges. Each test sets a window size, calls static KivLayout methods and reads the
 * outcome from return values, the node or the KIV_ globals. Those globals are shared state: a fit
 * writes them, the scale getters fit when a scale is unset, and setRelativePos takes them as they
 * stand. Log lines end up in the fixture's lines.
 */
#include "game/common/WindowFixture.h"

#include "Common/KivLayout.h"
#include "Scene/Node.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Starts every test from the globals' initial values.
class KivLayoutTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The base teardown does not reset the KIV_ globals, so without these lines one test's fit
        // would carry over into the next.
        KIV_DEFAULT_W = 640.0f;
        KIV_DEFAULT_H = 1280.0f;
        KIV_SCALE_X = KIV_SCALE_Y = 0.0f;
    }
};

struct FitCase {
    float width, height;
    float defaultW, defaultH, scaleX, scaleY;
};

// The expected scales are the frame divided by 640 x 960. A 960 x 640 window keeps the height at
// 960 and widens the frame to 960 * 960 / 640 = 1440, so the X scale is 1440 / 640 = 2.25. At 640
// x 1136 the width stays 640 and the height grows.
TEST_F(KivLayoutTest, DesignFrameFollowsTheWindowsShape) {
    const std::vector<FitCase> cases = {
        {960, 640, 1440, 960, 2.25f, 1},
        {640, 1136, 640, 1136, 1, 1136.0f / 960},
        {640, 960, 640, 960, 1, 1},
        {1024, 768, 1280, 960, 2, 1},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        setWindow(c.width, c.height);
        KivLayout::KivLayoutInit();
        EXPECT_FLOAT_EQ(KIV_DEFAULT_W, c.defaultW);
        EXPECT_FLOAT_EQ(KIV_DEFAULT_H, c.defaultH);
        EXPECT_FLOAT_EQ(KIV_SCALE_X, c.scaleX);
        EXPECT_FLOAT_EQ(KIV_SCALE_Y, c.scaleY);
    }
}

TEST_F(KivLayoutTest, ScaleGettersFitTheFrameOnlyWhileUnset) {
    setWindow(960, 640);
    EXPECT_FLOAT_EQ(KivLayout::KivGetScaleX(), 2.25f);
    setWindow(640, 1136);
    EXPECT_FLOAT_EQ(KivLayout::KivGetScaleX(), 2.25f);
    EXPECT_FLOAT_EQ(KivLayout::KivGetScaleY(), 1.0f);
    // A scale this close to zero still counts as unset, so the next getter fits again. That fit
    // renews both scales, which is why X drops from 2.25 to 1.
    KIV_SCALE_Y = 0.005f;
    EXPECT_FLOAT_EQ(KivLayout::KivGetScaleY(), 1136.0f / 960);
    EXPECT_FLOAT_EQ(KIV_SCALE_X, 1.0f);
}

TEST_F(KivLayoutTest, ScreenPointsFromTheNineAnchors) {
    setWindow(640, 960);
    const std::vector<engine::Vec2> anchors = {{0, 0},     {320, 0}, {640, 0},   {0, 480},  {320, 480},
                                               {640, 480}, {0, 960}, {320, 960}, {640, 960}};
    // Alignments run along x first and then upwards: 0 is bottom left, 4 the centre, 8 top right.
    for (int alignment = 0; alignment < 9; ++alignment)
        EXPECT_EQ(KivLayout::KivGetScreenPoint(-20, -30, alignment),
                  anchors[alignment] + engine::Vec2(-20, -30))
            << alignment;
    EXPECT_EQ(KivLayout::KivGetScreenPoint(-20, -30, KIV_ALIGN_TOP_RIGHT), engine::Vec2(620, 930));
    EXPECT_EQ(KivLayout::KivGetScreenPoint(engine::Vec2(-20, -30), KIV_ALIGN_CENTER), engine::Vec2(300, 450));
    EXPECT_EQ(KivLayout::KivGetCenterXY(), engine::Vec2(320, 480));
    EXPECT_TRUE(lines.empty());
}

TEST_F(KivLayoutTest, UnknownAlignmentIsLoggedAndTakenFromTheBottomLeft) {
    setWindow(640, 960);
    EXPECT_EQ(KivLayout::KivGetScreenPoint(5, 6, 9), engine::Vec2(5, 6));
    EXPECT_EQ(KivLayout::KivGetScreenPoint(5, 6, -1), engine::Vec2(5, 6));
    EXPECT_EQ(lines.size(), 2u);
}

struct ScaleModeCase {
    int mode;
    float scaleX, scaleY;
};

TEST_F(KivLayoutTest, RelativePositionAppliesTheScaleModeAsTheScalesStand) {
    setWindow(960, 640);
    // A fit for this window would give 2.25 and 1, so an unwanted refit would show in the node's
    // scales.
    KIV_SCALE_X = 2.0f;
    KIV_SCALE_Y = 3.0f;
    const std::vector<ScaleModeCase> cases = {{0, 0.5f, 0.5f},
                                              {E_KIV_SCALE_X, 2, 0.5f},
                                              {E_KIV_SCALE_Y, 0.5f, 3},
                                              {E_KIV_SCALE_XY, 2, 3},
                                              {4, 0.5f, 0.5f}};
    for (const ScaleModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* node = engine::Node::create();
        node->setScale(0.5f);
        KivLayout::setRelativePos(node, -10, 10, KIV_ALIGN_BOTTOM_RIGHT, c.mode);
        EXPECT_EQ(node->getPosition(), engine::Vec2(950, 10));
        EXPECT_EQ(engine::Vec2(node->getScaleX(), node->getScaleY()), engine::Vec2(c.scaleX, c.scaleY));
    }
}

TEST_F(KivLayoutTest, RelativePositionDoesNotFitTheFrame) {
    auto* node = engine::Node::create();
    KivLayout::setRelativePos(node, engine::Vec2(1, 2), KIV_ALIGN_BOTTOM_LEFT, E_KIV_SCALE_XY);
    // The scales are still zero from SetUp and are copied to the node unchanged.
    EXPECT_EQ(engine::Vec2(node->getScaleX(), node->getScaleY()), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(KIV_DEFAULT_H, 1280.0f);
}

TEST_F(KivLayoutTest, RelativePositionOfAMissingNodeIsLogged) {
    KivLayout::setRelativePos(nullptr, 1, 2, KIV_ALIGN_CENTER, E_KIV_SCALE_XY);
    EXPECT_EQ(lines, std::vector<std::string>{"KivLayout::setRelativePos: no node"});
}

} // namespace
