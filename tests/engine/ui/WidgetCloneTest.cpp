/*
 * Checks what clone() carries over to a new widget and what it leaves behind. The tests set up a
 * source widget, clone it, cast the result to the concrete kind and read the state back. They
 * cover the properties shared by widgets, the recursion through children, and the extra state of
 * particular kinds such as buttons, panels, texts and lists. One copy is also put into the running
 * scene and tapped, which shows that it handles touches without calling the source's listener.
 */
#include "Scene/Sprite.h"
#include "UI/Button.h"
#include "UI/ImageView.h"
#include "UI/Layout.h"
#include "UI/ListView.h"
#include "UI/Text.h"
#include "UI/TextAtlas.h"
#include "UiTestSupport.h"

using engine::Color3B;
using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Layout;
using engine::ui::Widget;

namespace {

class WidgetCloneTest : public UiTest {};

TEST_F(WidgetCloneTest, CopiesTheWidgetsOwnPropertiesButNoCallbacks) {
    ImageView* source = ImageView::create("imgs/apple.png");
    // While the view follows its picture, its size is the picture's 30 x 20. Turning that off
    // makes the 60 x 50 below hold, so the copy needs both the flag and the size to come out the
    // same.
    source->ignoreContentAdaptWithSize(false);
    source->setContentSize(Size(60, 50));
    source->setName("Img_Apple");
    source->setTag(7);
    source->setTagData("{1.000000,2.000000}");
    source->setTagInt(3);
    source->setTagData2("second");
    source->setAnchorPoint(Vec2(0.25f, 0.75f));
    source->setPosition(Vec2(12, 34));
    source->setScale(1.5f, 0.5f);
    source->setRotation(30);
    source->setColor(Color3B(10, 20, 30));
    // Zero and false are deliberate here: a copy that took them for "not set" would come out
    // opaque and visible.
    source->setOpacity(0);
    source->setVisible(false);
    source->setCascadeOpacityEnabled(false);
    source->setTouchEnabled(true);
    source->setSwallowTouches(false);
    int calls = 0;
    source->addTouchEventListener([&](engine::Ref*, TouchEventType) { ++calls; });

    // clone() hands back a Widget, so the cast checks that the copy is of the source's concrete
    // kind.
    auto* copy = dynamic_cast<ImageView*>(source->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->getRenderFile(), "imgs/apple.png");
    // The same texture pointer is expected: the copy shares the loaded picture and does not make a
    // second one.
    EXPECT_EQ(copy->getPicture().getTexture(), source->getPicture().getTexture());
    EXPECT_FALSE(copy->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(copy->getContentSize(), Size(60, 50));
    EXPECT_EQ(copy->getName(), "Img_Apple");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getTagData(), "{1.000000,2.000000}");
    EXPECT_EQ(copy->getTagInt(), 3);
    EXPECT_EQ(copy->getTagData2(), "second");
    EXPECT_EQ(copy->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(copy->getPosition(), Vec2(12, 34));
    EXPECT_EQ(copy->getScaleX(), 1.5f);
    EXPECT_EQ(copy->getScaleY(), 0.5f);
    EXPECT_EQ(copy->getRotation(), 30);
    EXPECT_EQ(copy->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(copy->getOpacity(), 0);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_FALSE(copy->isCascadeOpacityEnabled());
    // The source never touched this flag, so it checks that a widget's default of true survives
    // next to the opacity flag that was switched off.
    EXPECT_TRUE(copy->isCascadeColorEnabled());
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_FALSE(copy->isSwallowTouches());

    // The copy answers touches of its own, without the source's callback.
    copy->setVisible(true);
    // The copied transform would move the hit area. With visibility, scale, rotation, anchor and
    // position reset, the copy covers (0..60, 0..50) and the tap at (30, 25) lands in its centre.
    // Opacity stays 0, which does not stop a hit.
    copy->setScale(1);
    copy->setRotation(0);
    copy->setAnchorPoint(Vec2());
    copy->setPosition(Vec2());
    _scene->addChild(copy);
    tap(Vec2(30, 25));
    // The zero alone could also mean that the tap missed. The end position checked next shows that
    // the copy did take the touch.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(copy->getTouchEndPosition(), Vec2(30, 25));
}

// The source gets three children, but just one of them is a widget, so one child is expected in
// the copy. The plain node and the sprite are skipped.
TEST_F(WidgetCloneTest, CopiesWidgetChildrenOnlyRecursively) {
    Layout* source = Layout::create();
    source->setName("Panel_Tool");
    Node* plain = Node::create();
    plain->setName("plain tool node");
    source->addChild(plain);
    source->addChild(engine::Sprite::create("imgs/apple.png"));
    ImageView* child = ImageView::create("imgs/apple.png");
    child->setName("Img_Child");
    source->addChild(child, 4);
    Widget* grandchild = Widget::create();
    grandchild->setName("Grandchild");
    child->addChild(grandchild);
    // A widget below a plain node is lost as well, because the copy does not look for widgets
    // underneath a child it skips.
    plain->addChild(Widget::create());

    Widget* copy = source->clone();
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    Node* copiedChild = copy->getChildByName("Img_Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_NE(copiedChild, child);
    // The z-order is given to addChild() and not set on the child beforehand, so this checks that
    // the copy is added with the same order.
    EXPECT_EQ(copiedChild->getLocalZOrder(), 4);
    ASSERT_NE(dynamic_cast<ImageView*>(copiedChild), nullptr);
    ASSERT_EQ(copiedChild->getChildrenCount(), 1u);
    EXPECT_EQ(copiedChild->getChildren()[0]->getName(), "Grandchild");
    // Cloning must leave the source's own children where they are.
    EXPECT_EQ(source->getChildrenCount(), 3u);
}

TEST_F(WidgetCloneTest, EveryKindCopiesItsOwnState) {
    Button* button =
        Button::create("imgs/button_normal.png", "imgs/button_pressed.png", "imgs/button_disabled.png");
    button->setTitleText("OK");
    // Disabling changes more than a flag. The copy must also refuse touches and show the disabled
    // picture, although a newly created button accepts touches and shows the normal one.
    button->setEnabled(false);
    auto* buttonCopy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(buttonCopy, nullptr);
    EXPECT_EQ(buttonCopy->getTitleText(), "OK");
    EXPECT_FALSE(buttonCopy->isEnabled());
    EXPECT_FALSE(buttonCopy->isTouchEnabled());
    EXPECT_EQ(buttonCopy->getCurrentPicture().getFile(), "imgs/button_disabled.png");
    EXPECT_EQ(buttonCopy->getContentSize(), Size(100, 40));

    Layout* panel = Layout::create();
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(Color3B::RED);
    // Zero again, so that a fully transparent background is not mistaken for one without a
    // setting.
    panel->setBackGroundColorOpacity(0);
    panel->setClippingEnabled(true);
    auto* panelCopy = dynamic_cast<Layout*>(panel->clone());
    ASSERT_NE(panelCopy, nullptr);
    EXPECT_EQ(panelCopy->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panelCopy->getBackGroundColor(), Color3B::RED);
    EXPECT_EQ(panelCopy->getBackGroundColorOpacity(), 0);
    EXPECT_TRUE(panelCopy->isClippingEnabled());

    auto* text = engine::ui::Text::create("Hello", "fonts/arial.TTF", 30);
    text->setTextAreaSize(Size(200, 60));
    auto* textCopy = dynamic_cast<engine::ui::Text*>(text->clone());
    ASSERT_NE(textCopy, nullptr);
    EXPECT_EQ(textCopy->getString(), "Hello");
    EXPECT_EQ(textCopy->getFontName(), "fonts/arial.TTF");
    EXPECT_EQ(textCopy->getTextAreaSize(), Size(200, 60));

    auto* atlas = engine::ui::TextAtlas::create();
    atlas->setProperty("1/5", "imgs/digits.png", 10, 16, "/");
    auto* atlasCopy = dynamic_cast<engine::ui::TextAtlas*>(atlas->clone());
    ASSERT_NE(atlasCopy, nullptr);
    EXPECT_EQ(atlasCopy->getString(), "1/5");
    EXPECT_EQ(atlasCopy->getCharMapFile(), "imgs/digits.png");
    // Three characters of 10 x 16 each give 30 x 16, so the cell size was copied along with the
    // string.
    EXPECT_EQ(atlasCopy->getContentSize(), Size(30, 16));

    auto* list = engine::ui::ListView::create();
    list->pushBackCustomItem(Widget::create());
    list->pushBackCustomItem(Widget::create());
    auto* listCopy = dynamic_cast<engine::ui::ListView*>(list->clone());
    ASSERT_NE(listCopy, nullptr);
    // The items are counted, not the children: the copied children must be registered with the new
    // list as items too.
    EXPECT_EQ(listCopy->getItems().size(), 2u);
}

} // namespace
