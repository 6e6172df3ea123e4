/*
 * Checks the arithmetic and the input rules of a node's geometry: its transform to the parent and
 * the world, the way back, bounding boxes and hit tests, and how opacity, colour and visibility
 * pass down the tree. The y axis points up and positive rotation turns clockwise. Scale and
 * rotation pivot on the anchor whether or not it is ignored for position. No scene is run, as
 * these results depend on a node and its chain of parents alone.
 */
#include "Scene/Node.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// An absolute tolerance in coordinate units. Rotations and chained transforms round in float, so
// exact comparison would fail on sound results.
constexpr float EPS = 1e-3f;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
}

class NodeGeometry : public ::testing::Test {
protected:
    engine::TestHarness harness;
};

// One way of placing a node, with a point in the node's own space and the spot in the parent's
// space where that point must land.
struct Placement {
    const char* label;
    Vec2 position;
    Vec2 anchor;
    bool ignoreAnchor;
    Vec2 scale;
    float rotation;
    Vec2 nodePoint;
    Vec2 parentPoint;
};

void place(Node* node, const Placement& p) {
    // The anchor is a fraction of this size, so {0.5, 0.5} means a pivot at (50, 25). The expected
    // points in the table rest on 100 x 50.
    node->setContentSize({100, 50});
    node->setPosition(p.position);
    node->setAnchorPoint(p.anchor);
    node->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
    node->setScale(p.scale.x, p.scale.y);
    node->setRotation(p.rotation);
}

TEST_F(NodeGeometry, NodeToParentTable) {
    // Take the ignored anchor with scale 2: the corner is placed at (10, 20), which puts the pivot
    // at (60, 45). The corner lies (-50, -25) from the pivot, doubled to (-100, -50), and so lands
    // at (-40, -5). In the 180 degree row, (100, 50) lies (50, 25) from the pivot, turns to (-50,
    // -25), and from the position (100, 100) reaches (50, 75).
    const Placement cases[] = {
        {"plain", {10, 20}, {0, 0}, false, {1, 1}, 0, {5, 5}, {15, 25}},
        {"centre anchor", {10, 20}, {0.5f, 0.5f}, false, {1, 1}, 0, {50, 25}, {10, 20}},
        {"ignored anchor places the corner", {10, 20}, {0.5f, 0.5f}, true, {1, 1}, 0, {0, 0}, {10, 20}},
        {"ignored anchor still pivots scale", {10, 20}, {0.5f, 0.5f}, true, {2, 2}, 0, {0, 0}, {-40, -5}},
        {"non-uniform scale about the anchor",
         {0, 0},
         {0.5f, 0.5f},
         false,
         {2, 0.5f},
         0,
         {100, 50},
         {100, 12.5f}},
        {"90 degrees turns clockwise", {0, 0}, {0, 0}, false, {1, 1}, 90, {10, 0}, {0, -10}},
        {"rotation about the anchor", {100, 100}, {0.5f, 0.5f}, false, {1, 1}, 180, {100, 50}, {50, 75}},
        {"ignored anchor rotates about the centre",
         {0, 0},
         {0.5f, 0.5f},
         true,
         {1, 1},
         180,
         {0, 0},
         {100, 50}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.label);
        Node* node = Node::create();
        place(node, c);
        expectNear(node->getNodeToParentTransform().apply(c.nodePoint), c.parentPoint);
        // The node has no parent, so its parent space is world space and both calls must give the
        // same point.
        expectNear(node->convertToWorldSpace(c.nodePoint), c.parentPoint);
    }
}

TEST_F(NodeGeometry, NestedScalesAndRotationsRoundTrip) {
    Node* root = Node::create();
    root->setPosition(100, 50);
    root->setScale(2);
    Node* middle = Node::create();
    middle->setPosition(10, 10);
    middle->setScale(0.5f, 3);
    middle->setRotation(30);
    Node* leaf = Node::create();
    leaf->setContentSize({40, 20});
    leaf->setAnchorPoint({0.5f, 0.5f});
    leaf->setPosition(7, -3);
    leaf->setRotation(-75);
    root->addChild(middle);
    middle->addChild(leaf);

    // The anchor of a plain node sits at its position in the parent.
    expectNear(leaf->convertToWorldSpace(leaf->getAnchorPointInPoints()),
               middle->convertToWorldSpace({7, -3}));
    // The origin of middle is its pivot, so its own scale and rotation do not move it: 100 + 2 x
    // 10 = 120 and 50 + 2 x 10 = 70.
    expectNear(middle->convertToWorldSpace({0, 0}), {120, 70});
    for (Vec2 world : {Vec2(0, 0), Vec2(123.5f, -40), Vec2(960, 640)}) {
        std::optional<Vec2> local = leaf->tryConvertToNodeSpace(world);
        // No scale in this chain is zero, so an inverse exists. ASSERT ends the test before the
        // empty optional would be dereferenced.
        ASSERT_TRUE(local.has_value());
        expectNear(leaf->convertToWorldSpace(*local), world);
    }
}

TEST_F(NodeGeometry, BoundingBoxesAreAxisAlignedBoxesOfTheContent) {
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    Node* node = Node::create();
    node->setContentSize({10, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(50, 50);
    node->setRotation(90);
    parent->addChild(node);

    // A quarter turn about the centre (50, 50) makes the 10 x 20 content cover 20 x 10, so the box
    // runs from 40 to 60 across and from 45 to 55 upwards.
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 40, EPS);
    EXPECT_NEAR(box.origin.y, 45, EPS);
    EXPECT_NEAR(box.size.width, 20, EPS);
    EXPECT_NEAR(box.size.height, 10, EPS);
    // The parent doubles the box and moves it by 100 in x: 100 + 2 x 40 = 180, 2 x 45 = 90, and a
    // size of 40 x 20.
    Rect world = node->getBoundingBoxInWorld();
    EXPECT_NEAR(world.origin.x, 180, EPS);
    EXPECT_NEAR(world.origin.y, 90, EPS);
    EXPECT_NEAR(world.size.width, 40, EPS);
    EXPECT_NEAR(world.size.height, 20, EPS);
}

TEST_F(NodeGeometry, HitTestIncludesEdgesAndZeroScaleMissesEverything) {
    Node* node = Node::create();
    node->setContentSize({10, 10});
    node->setPosition(100, 100);
    EXPECT_TRUE(node->hitTestContent({100, 100}));
    // The far edge belongs to the node, so two nodes that share an edge would both be hit on it.
    EXPECT_TRUE(node->hitTestContent({110, 110}));
    EXPECT_FALSE(node->hitTestContent({110.01f, 105}));

    // A zero on one axis is enough to leave the transform without an inverse. The optional form
    // reports that, while convertToNodeSpace must still return finite numbers.
    for (Vec2 scale : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0)}) {
        node->setScale(scale.x, scale.y);
        EXPECT_FALSE(node->hitTestContent({100, 100}));
        EXPECT_FALSE(node->tryConvertToNodeSpace({100, 100}).has_value());
        Vec2 fallback = node->convertToNodeSpace({100, 100});
        EXPECT_TRUE(fallback.isFinite());
    }
    Node* parent = Node::create();
    parent->setScale(0);
    // The node's own scale is usable again, so the miss below comes from the parent's zero: the
    // whole chain has to be invertible.
    node->setScale(1);
    parent->addChild(node);
    EXPECT_FALSE(node->hitTestContent({0, 0}));
}

TEST_F(NodeGeometry, NonFiniteAndNegativeInputIsRefusedWithALogLine) {
    engine::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Node* node = Node::create();
    node->setName("Img_Target");
    node->setPosition(1, 2);
    node->setContentSize({3, 4});
    // From here on seven setters get bad input, and each must log one line and keep the old value.
    // This pair is refused as a whole: y stays 2 although the 0 passed for it is finite.
    node->setPosition(nan, 0);
    node->setAnchorPoint({0, inf});
    node->setScale(inf);
    node->setScaleX(nan);
    node->setRotation(nan);
    node->setContentSize({-1, 4});
    node->setContentSize({nan, 4});
    EXPECT_EQ(node->getPosition(), Vec2(1, 2));
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_EQ(node->getContentSize(), Size(3, 4));
    EXPECT_EQ(log.lines().size(), 7u);
    for (const std::string& line : log.lines())
        EXPECT_NE(line.find("\"Img_Target\""), std::string::npos) << line;
    EXPECT_FALSE(node->hitTestContent({nan, 0}));
}

struct CascadeCase {
    const char* label;
    bool parentCascades;
    std::uint8_t expectedOpacity;
    engine::Color3B expectedColor;
};

TEST_F(NodeGeometry, OpacityAndColourCascadeOnlyThroughCascadingParents) {
    const CascadeCase cases[] = {
        {"widget-like parent passes both on", true, 100, {128, 255, 0}},
        {"plain parent breaks the chain", false, 200, {255, 255, 255}},
    };
    for (const CascadeCase& c : cases) {
        SCOPED_TRACE(c.label);
        Node* grand = Node::create();
        grand->setCascadeOpacityEnabled(true);
        grand->setOpacity(128);
        Node* parent = Node::create();
        parent->setCascadeOpacityEnabled(c.parentCascades);
        parent->setCascadeColorEnabled(c.parentCascades);
        parent->setOpacity(0);
        parent->setColor({128, 255, 0});
        Node* child = Node::create();
        child->setOpacity(200);
        grand->addChild(parent);
        parent->addChild(child);

        // The parent shows 0 x 128 / 255; its child multiplies that in only when the parent cascades.
        EXPECT_EQ(parent->getDisplayedOpacity(), 0);
        EXPECT_EQ(child->getOpacity(), 200);
        EXPECT_EQ(child->getDisplayedOpacity(), c.parentCascades ? 0 : 200);
        // The child's own 200 was kept while it showed 0, so raising the parent brings it back:
        // 200 x 128 / 255 is about 100.4, shown as 100. Behind a parent that does not cascade, the
        // child shows 200 and white, even though the grandparent cascades its opacity.
        parent->setOpacity(255);
        EXPECT_EQ(parent->getOpacity(), 255);
        EXPECT_EQ(child->getDisplayedOpacity(), c.expectedOpacity);
        EXPECT_EQ(child->getDisplayedColor(), c.expectedColor);
    }
}

TEST_F(NodeGeometry, VisibilityInTreeNeedsEveryAncestor) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_TRUE(child->isVisibleInTree());
    parent->setVisible(false);
    // Hiding the parent leaves the child's own flag alone, so code that asks whether a node can be
    // seen needs the check through the tree.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

} // namespace
