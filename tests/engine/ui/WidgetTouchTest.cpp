/*
 * Checks how widgets receive touches: which points hit, who swallows a touch, whether a release
 * ends or cancels it, and what happens when a callback changes its own widget. Events go through
 * the director frame by frame, and a recording listener collects what the widget heard in order,
 * so the tests compare whole sequences. Hit rules, releases and switching off are tables of cases
 * run by one parameterised test each. A widget claims a touch at BEGAN, and the later events of
 * that touch depend on this claim.
 */
#include "Render/TextureCache.h"
#include "Scene/ClippingNode.h"
#include "Scene/Sprite.h"
#include "UI/Layout.h"
#include "UI/ListView.h"
#include "UiTestSupport.h"

#include <functional>
#include <ostream>

using engine::Node;
using engine::Size;
using engine::TouchEventCode;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::Widget;

namespace {

using Events = std::vector<Widget::TouchEventType>;
using Type = Widget::TouchEventType;

// --- hit rules

struct HitCase {
    // Also becomes part of the test's name, where gtest accepts letters, digits and underscores
    // and requires names to be unique.
    const char* name;
    // Shapes the parent (at the world origin, 100 x 100) of a widget covering (10..30, 10..30).
    std::function<void(Layout* parent, Widget* widget)> arrange;
    // In world coordinates, not relative to the parent or the widget.
    Vec2 point;
    bool claimed;
};
// gtest finds this function through the namespace of the type, so it must stay beside the struct.
// A failure then shows the case's name in place of raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

// UiTest is already a gtest fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class WidgetHitTest : public UiTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(WidgetHitTest, BeganIsClaimedOnlyWhereEveryRulePasses) {
    Layout* parent = Layout::create();
    parent->setContentSize(Size(100, 100));
    _scene->addChild(parent);
    Events events;
    Widget* widget = addRecordedWidget(parent, Vec2(10, 10), Size(20, 20), events);
    // Runs once the widget is in the scene and before the touch, so a case may move either of the
    // two or hang the widget elsewhere.
    GetParam().arrange(parent, widget);

    touch(TouchEventCode::BEGAN, GetParam().point);
    EXPECT_EQ(!events.empty(), GetParam().claimed);
    // The direct question must agree with what the dispatched touch did.
    EXPECT_EQ(widget->isTouchableAt(GetParam().point), GetParam().claimed);
}

// Moves the widget below a clipping node, between it and the parent. The widget keeps its position
// of (10, 10), which now counts from the clipping node.
void underStencil(Layout* parent, Widget* widget) {
    auto* stencil = engine::Sprite::createWithTexture(
        engine::TextureCache::getInstance().addImage("stencil.png", Size(40, 40)));
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setPosition(Vec2(10, 10));
    widget->removeFromParentAndCleanup(false);
    clip->addChild(widget);
    parent->addChild(clip);
}

// Unless a case rearranges it, the widget covers 10..30 on both axes. Edges belong to it: (30, 30)
// hits and x = 30.5 misses. A parent scaled by 2 makes it cover 20..60, so (50, 50) hits there and
// would miss without the scale. The zero-scale cases aim at the point or line the widget has
// shrunk to, which must not count as a hit.
const HitCase kHitCases[] = {
    {"Inside", [](Layout*, Widget*) {}, Vec2(20, 20), true},
    {"OnTheCornerEdge", [](Layout*, Widget*) {}, Vec2(30, 30), true},
    {"JustOutside", [](Layout*, Widget*) {}, Vec2(30.5f, 20), false},
    {"TouchOff", [](Layout*, Widget* w) { w->setTouchEnabled(false); }, Vec2(20, 20), false},
    {"Hidden", [](Layout*, Widget* w) { w->setVisible(false); }, Vec2(20, 20), false},
    {"HiddenParent", [](Layout* p, Widget*) { p->setVisible(false); }, Vec2(20, 20), false},
    {"TransparentStillHits",
     [](Layout* p, Widget* w) {
         // Opacity plays no part in the hit rules; visibility does, as the two hidden cases show.
         p->setOpacity(0);
         w->setOpacity(0);
     },
     Vec2(20, 20), true},
    {"ZeroScaleParent", [](Layout* p, Widget*) { p->setScale(0); }, Vec2(0, 0), false},
    {"ZeroScaleWidget", [](Layout*, Widget* w) { w->setScaleX(0); }, Vec2(10, 20), false},
    {"ScaledParentMovesTheWidget", [](Layout* p, Widget*) { p->setScale(2); }, Vec2(50, 50), true},
    {"ClippedByParent",
     [](Layout* p, Widget* w) {
         // The widget is moved to 90..110 and the parent ends at 100, so (105, 105) is inside the
         // widget but cut off by the parent.
         p->setClippingEnabled(true);
         w->setPosition(Vec2(90, 90));
     },
     Vec2(105, 105), false},
    {"InsideClippingParent",
     [](Layout* p, Widget* w) {
         // The same arrangement as in the case before, with (95, 95) inside both.
         p->setClippingEnabled(true);
         w->setPosition(Vec2(90, 90));
     },
     Vec2(95, 95), true},
    {"OutsideUnclippedParent", [](Layout*, Widget* w) { w->setPosition(Vec2(90, 90)); }, Vec2(105, 105),
     true},
    {"ClippedByGrandparent",
     [](Layout* p, Widget* w) {
         // The direct parent does not clip here, so the check has to go on up the tree. The widget
         // covers x = 95..115, and the point at x = 110 lies beyond the grandparent's edge at 100.
         Layout* middle = Layout::create();
         w->removeFromParentAndCleanup(false);
         middle->addChild(w);
         p->addChild(middle);
         p->setClippingEnabled(true);
         w->setPosition(Vec2(95, 10));
     },
     Vec2(110, 20), false},
    // Under a clipping node at (10, 10) the widget covers (20..40, 20..40); the 40 x 40 stencil,
    // centred on the clipping node, covers (-10..30, -10..30).
    {"InsideAStencilNodeAbove", underStencil, Vec2(25, 25), true},
    {"ClippedByAStencilNodeAbove", underStencil, Vec2(35, 35), false},
};

INSTANTIATE_TEST_SUITE_P(Rules, WidgetHitTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(UiTest, ListViewNeverClipsItsItems) {
    auto* list = engine::ui::ListView::create();
    list->setContentSize(Size(50, 50));
    // The list ignores this request, as the last check confirms. The item covers 40..70, so (65,
    // 65) is outside the 50 x 50 list and still hits.
    list->setClippingEnabled(true);
    _scene->addChild(list);
    Events events;
    addRecordedWidget(list, Vec2(40, 40), Size(30, 30), events);
    touch(TouchEventCode::BEGAN, Vec2(65, 65));
    EXPECT_EQ(events, Events{Type::BEGAN});
    EXPECT_FALSE(list->isClippingEnabled());
}

// --- claim and swallow

TEST_F(UiTest, TopmostWidgetSwallowsTheTouch) {
    Events below, above;
    addRecordedWidget(_scene, Vec2(0, 0), Size(100, 100), below);
    // Same place and size as the first widget; added later, it lies on top and gets the touch
    // first.
    Widget* top = addRecordedWidget(_scene, Vec2(0, 0), Size(100, 100), above);
    tap(Vec2(50, 50));
    EXPECT_EQ(above, (Events{Type::BEGAN, Type::ENDED}));
    EXPECT_TRUE(below.empty());

    top->setSwallowTouches(false);
    // `below` is still empty from the first tap, so after this both vectors hold the second tap
    // alone.
    above.clear();
    tap(Vec2(50, 50));
    EXPECT_EQ(above, (Events{Type::BEGAN, Type::ENDED}));
    EXPECT_EQ(below, (Events{Type::BEGAN, Type::ENDED}));
}

// --- ended versus cancelled

struct ReleaseCase {
    const char* name;
    // Sent one after the other, a frame apiece, all as the same finger.
    std::vector<std::pair<TouchEventCode, Vec2>> touches;
    Events expected;
    // Counted by the click listener, which is separate from the touch listener that fills
    // `expected`.
    int clicks;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class WidgetReleaseTest : public UiTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(WidgetReleaseTest, ReleaseInsideEndsElseCancels) {
    Events events;
    Widget* widget = addRecordedWidget(_scene, Vec2(0, 0), Size(100, 100), events);
    int clicks = 0;
    widget->addClickEventListener([&](engine::Ref* sender) {
        EXPECT_EQ(sender, widget);
        ++clicks;
    });
    for (const auto& [code, point] : GetParam().touches)
        touch(code, point);
    EXPECT_EQ(events, GetParam().expected);
    EXPECT_EQ(clicks, GetParam().clicks);
    // Holds for each way a touch can finish, also for one that never began on the widget.
    EXPECT_FALSE(widget->isHighlighted());
}

// Where the finger is at release decides, not where it has been: moved off and back still ends
// with a click. Moves outside the widget are still reported once it has claimed the touch. A
// system cancel gives no click even inside, and a touch begun outside stays unheard although it is
// released inside.
const ReleaseCase kReleaseCases[] = {
    {"TapInside",
     {{TouchEventCode::BEGAN, {50, 50}}, {TouchEventCode::ENDED, {50, 50}}},
     {Type::BEGAN, Type::ENDED},
     1},
    {"MovedOffAndReleased",
     {{TouchEventCode::BEGAN, {50, 50}},
      {TouchEventCode::MOVED, {150, 50}},
      {TouchEventCode::ENDED, {150, 50}}},
     {Type::BEGAN, Type::MOVED, Type::CANCELED},
     0},
    {"MovedOffAndBack",
     {{TouchEventCode::BEGAN, {50, 50}},
      {TouchEventCode::MOVED, {150, 50}},
      {TouchEventCode::MOVED, {60, 50}},
      {TouchEventCode::ENDED, {60, 50}}},
     {Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED},
     1},
    {"SystemCancelInside",
     {{TouchEventCode::BEGAN, {50, 50}}, {TouchEventCode::CANCELLED, {50, 50}}},
     {Type::BEGAN, Type::CANCELED},
     0},
    {"BeganOutside", {{TouchEventCode::BEGAN, {150, 50}}, {TouchEventCode::ENDED, {50, 50}}}, {}, 0},
};

INSTANTIATE_TEST_SUITE_P(Releases, WidgetReleaseTest, ::testing::ValuesIn(kReleaseCases),
                         [](const ::testing::TestParamInfo<ReleaseCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(UiTest, TouchPointsAreKeptInWorldSpace) {
    Layout* parent = Layout::create();
    parent->setPosition(Vec2(200, 100));
    // The widget covers (200..300, 100..200) in the world. The first touch at (210, 110) is (5, 5)
    // in the widget's own space, and the stored point must remain (210, 110).
    parent->setScale(2);
    _scene->addChild(parent);
    Events events;
    Widget* widget = addRecordedWidget(parent, Vec2(0, 0), Size(50, 50), events);
    touch(TouchEventCode::BEGAN, Vec2(210, 110));
    touch(TouchEventCode::MOVED, Vec2(220, 120));
    touch(TouchEventCode::ENDED, Vec2(230, 130));
    EXPECT_EQ(widget->getTouchBeganPosition(), Vec2(210, 110));
    EXPECT_EQ(widget->getTouchMovePosition(), Vec2(220, 120));
    EXPECT_EQ(widget->getTouchEndPosition(), Vec2(230, 130));
}

TEST_F(UiTest, WidgetMovedUnderTheFingerByItsOwnCallbackEndsInside) {
    Events events;
    Widget* widget = addRecordedWidget(_scene, Vec2(0, 0), Size(20, 20), events);
    // Replaces the recording listener, so it records for itself. The move to (300, 200) puts the
    // widget at (290, 190), where it covers (290..310, 190..210) with the finger at its centre.
    // The release is tested against this new place and therefore ends; without the move it would
    // be CANCELED.
    widget->addTouchEventListener([&](engine::Ref*, Type type) {
        events.push_back(type);
        if (type == Type::MOVED)
            widget->setPosition(widget->getTouchMovePosition() - Vec2(10, 10));
    });
    touch(TouchEventCode::BEGAN, Vec2(10, 10));
    touch(TouchEventCode::MOVED, Vec2(300, 200));
    touch(TouchEventCode::ENDED, Vec2(300, 200));
    EXPECT_EQ(events, (Events{Type::BEGAN, Type::MOVED, Type::ENDED}));
}

// --- touch switched off during a touch

struct SwitchOffCase {
    const char* name;
    // The event in whose callback the widget switches its own touch off.
    Type switchOffOn;
    Events expected;
};
void PrintTo(const SwitchOffCase& c, std::ostream* os) {
    *os << c.name;
}

class WidgetSwitchOffTest : public UiTest, public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(WidgetSwitchOffTest, RestOfTheTouchIsDropped) {
    Events events;
    Widget* widget = addRecordedWidget(_scene, Vec2(0, 0), Size(100, 100), events);
    widget->addTouchEventListener([&](engine::Ref*, Type type) {
        events.push_back(type);
        if (type == GetParam().switchOffOn)
            widget->setTouchEnabled(false);
    });
    touch(TouchEventCode::BEGAN, Vec2(50, 50));
    touch(TouchEventCode::MOVED, Vec2(55, 50));
    touch(TouchEventCode::MOVED, Vec2(60, 50));
    touch(TouchEventCode::ENDED, Vec2(60, 50));
    EXPECT_EQ(events, GetParam().expected);
    EXPECT_FALSE(widget->isTouchEnabled());
}

// Two moves are sent, so InMoved can show that the second is dropped. Neither case hears an ENDED
// or a CANCELED: the touch simply goes silent.
const SwitchOffCase kSwitchOffCases[] = {
    {"InBegan", Type::BEGAN, {Type::BEGAN}},
    {"InMoved", Type::MOVED, {Type::BEGAN, Type::MOVED}},
};

INSTANTIATE_TEST_SUITE_P(Callbacks, WidgetSwitchOffTest, ::testing::ValuesIn(kSwitchOffCases),
                         [](const ::testing::TestParamInfo<SwitchOffCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(UiTest, SwitchedOffFromOutsideAndBackOnDuringTheTouchHearsOnlyTheNextTouch) {
    Events events;
    Widget* widget = addRecordedWidget(_scene, Vec2(0, 0), Size(100, 100), events);
    touch(TouchEventCode::BEGAN, Vec2(50, 50));
    // Switching off gives up the current touch for good. By the next frame the flag is back to
    // true, so the widget must remember the loss by other means than the flag.
    widget->setTouchEnabled(false);
    widget->setTouchEnabled(true);
    touch(TouchEventCode::MOVED, Vec2(55, 50));
    touch(TouchEventCode::ENDED, Vec2(55, 50));
    EXPECT_EQ(events, Events{Type::BEGAN});

    tap(Vec2(50, 50));
    // The vector was not cleared: the first BEGAN is from the abandoned touch, the other two are
    // from the new tap.
    EXPECT_EQ(events, (Events{Type::BEGAN, Type::BEGAN, Type::ENDED}));
}

// --- callbacks that change the widget

TEST_F(UiTest, CallbackMayReplaceItselfWhileRunning) {
    Events events;
    Widget* widget = addRecordedWidget(_scene, Vec2(0, 0), Size(100, 100), events);
    int seenByOld = 0;
    std::string capturedText = "kept alive by the copy";
    // `capturedText` is stored inside this listener. Replacing the listener while it runs would
    // destroy that string unless the dispatch keeps the running function alive until it returns.
    widget->addTouchEventListener([&, capturedText](engine::Ref*, Type type) {
        widget->addTouchEventListener([&](engine::Ref*, Type next) { events.push_back(next); });
        // Reads a capture after its own std::function was replaced.
        if (capturedText.size() > 0)
            ++seenByOld;
        events.push_back(type);
    });
    tap(Vec2(50, 50));
    // The old listener hears BEGAN and the new one hears ENDED, so a replacement takes effect from
    // the next event on.
    EXPECT_EQ(seenByOld, 1);
    EXPECT_EQ(events, (Events{Type::BEGAN, Type::ENDED}));
}

TEST_F(UiTest, WidgetMayRemoveItselfInItsEndedCallback) {
    Events events;
    Widget* widget = addRecordedWidget(_scene, Vec2(0, 0), Size(100, 100), events);
    int clicks = 0;
    widget->addTouchEventListener([&](engine::Ref* sender, Type type) {
        events.push_back(type);
        if (type == Type::ENDED)
            static_cast<Node*>(sender)->removeFromParent();
    });
    widget->addClickEventListener([&](engine::Ref*) { ++clicks; });
    tap(Vec2(50, 50));
    EXPECT_EQ(events, (Events{Type::BEGAN, Type::ENDED}));
    // The touch listener runs before the click listener and has already removed the widget. The
    // click must still arrive, so the widget has to stay alive until the whole release is handled.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
    tap(Vec2(50, 50));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(UiTest, ReparentedWidgetKeepsItsTouch) {
    Events events;
    Widget* widget = addRecordedWidget(_scene, Vec2(0, 0), Size(100, 100), events);
    // Holds the widget during the time it has no parent.
    engine::RefPtr<Widget> keep(widget);
    widget->removeFromParent();
    Layout* other = Layout::create();
    _scene->addChild(other);
    other->addChild(widget);
    tap(Vec2(50, 50));
    // Neither the listener nor the enabled touch is lost by leaving the scene and coming back
    // under another parent.
    EXPECT_EQ(events, (Events{Type::BEGAN, Type::ENDED}));
}

TEST_F(UiTest, WidgetOffTheStageHearsNothing) {
    Events events;
    Widget* widget = addRecordedWidget(_scene, Vec2(0, 0), Size(100, 100), events);
    // The widget stays alive and touch-enabled, so being out of the scene is the one reason left
    // for it to hear nothing.
    engine::RefPtr<Widget> keep(widget);
    widget->removeFromParentAndCleanup(false);
    tap(Vec2(50, 50));
    EXPECT_TRUE(events.empty());
}

} // namespace
