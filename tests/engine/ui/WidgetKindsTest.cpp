/*
 * Checks the behaviour particular to each kind of widget, and to sprites: where a size comes from,
 * which picture is shown, and how text, atlas and list state is kept. Pictures reach a view either
 * by file name or as a named frame of a sheet, and both ways end at a texture held by the texture
 * cache, which many checks compare by pointer. Tests that use frames must load the sheet's plist
 * first. The button tests also send touches through the running scene, since the picture shown
 * depends on the touch state.
 */
#include "Render/SpriteFrame.h"
#include "Scene/Sprite.h"
#include "UI/Button.h"
#include "UI/ImageView.h"
#include "UI/Layout.h"
#include "UI/ListView.h"
#include "UI/Text.h"
#include "UI/TextAtlas.h"
#include "UiTestSupport.h"
#include "engine/GlyphPixels.h"

using engine::Color3B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::TouchEventCode;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Layout;
using engine::ui::ListView;
using engine::ui::TextureResType;
using engine::ui::Widget;

namespace {

class WidgetKindsTest : public UiTest {};

TEST_F(WidgetKindsTest, WidgetsCascadeAndPlainNodesDoNot) {
    Layout* panel = Layout::create();
    EXPECT_TRUE(panel->isCascadeOpacityEnabled());
    EXPECT_TRUE(panel->isCascadeColorEnabled());
    EXPECT_EQ(panel->getAnchorPoint(), Vec2());
    EXPECT_FALSE(panel->isClippingEnabled());
    EXPECT_EQ(panel->getBackGroundColorType(), Layout::BackGroundColorType::NONE);
    EXPECT_FALSE(panel->isTouchEnabled());

    Sprite* sprite = Sprite::create("imgs/apple.png");
    // The parent's flag decides whether opacity is passed down. The sprite's own flag is off, yet
    // it shows the panel's 128, because its own full opacity is scaled by it: 255 * 128 / 255 =
    // 128.
    EXPECT_FALSE(sprite->isCascadeOpacityEnabled());
    panel->addChild(sprite);
    panel->setOpacity(128);
    EXPECT_EQ(sprite->getDisplayedOpacity(), 128);
    EXPECT_EQ(panel->getOpacity(), 128);
}

TEST_F(WidgetKindsTest, ImageViewSizeFollowsThePictureOnlyWhenAsked) {
    ImageView* view = ImageView::create();
    // The view still follows its picture at this point, so loading the 30 x 20 apple overrides
    // this size. The 80 x 80 is remembered, though, and returns once following is switched off.
    view->setContentSize(Size(80, 80));
    view->loadTexture("imgs/apple.png");
    EXPECT_EQ(view->getContentSize(), Size(30, 20));
    EXPECT_EQ(view->getRenderFile(), "imgs/apple.png");

    view->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(view->getContentSize(), Size(80, 80));
    view->loadTexture("imgs/button_normal.png");
    EXPECT_EQ(view->getContentSize(), Size(80, 80));
    // The picture's rect remains the whole 100 x 40 although the view is 80 x 80: a fixed view
    // size does not crop the picture.
    EXPECT_EQ(view->getPicture().getRect(), Rect(0, 0, 100, 40));
    EXPECT_EQ(view->getRenderFile(), "imgs/button_normal.png");
}

TEST_F(WidgetKindsTest, UnlistedMissingPictureTakesTheWidgetsSize) {
    ImageView* view = ImageView::create();
    // The size has to be set before the load, because the texture made for this name takes its
    // size from the widget. The view still follows its picture and therefore ends at the same 70 x
    // 35.
    view->setContentSize(Size(70, 35));
    view->loadTexture("imgs/not_listed.png");
    EXPECT_EQ(view->getContentSize(), Size(70, 35));
    EXPECT_EQ(view->getPicture().getTexture()->getContentSize(), Size(70, 35));
}

TEST_F(WidgetKindsTest, ImageViewFromASheetFrameOrFallingBackToTheFile) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/icons.plist"));
    ImageView* star = ImageView::create("star.png", TextureResType::PLIST);
    EXPECT_EQ(star->getContentSize(), Size(16, 12));
    // The frame is a 16 x 12 cut-out at (16, 8) of the sheet. The view uses the sheet's own
    // texture, as the next check shows, and the rect selects the part.
    EXPECT_EQ(star->getPicture().getRect(), Rect(16, 8, 16, 12));
    EXPECT_EQ(star->getPicture().getTexture(),
              engine::TextureCache::getInstance().getTextureForKey("imgs/icons.png"));
    EXPECT_EQ(star->getRenderFile(), "star.png");
    EXPECT_EQ(star->getPicture().getResType(), TextureResType::PLIST);

    // No frame goes by this name, so the name is tried as a file, and the size is that of the
    // apple file, 30 x 20.
    ImageView* loose = ImageView::create("imgs/apple.png", TextureResType::PLIST);
    EXPECT_EQ(loose->getContentSize(), Size(30, 20));
}

// Pixel reads (hit tests, the paint step's colour checks) see the glyph, as they would a file's pixels.
TEST_F(WidgetKindsTest, GlyphPictureSizesAndReadsLikeAFilePicture) {
    ImageView* brush = ImageView::create("imgs/glyph_brush.png");
    // The view had no size of its own before the load, so 80 x 80 comes with the picture.
    EXPECT_EQ(brush->getContentSize(), Size(80, 80));
    const engine::Texture* texture = brush->getPicture().getTexture();
    EXPECT_EQ(texture->getSource(), engine::Texture::Source::Glyph);
    EXPECT_TRUE(isColourPicture(*texture->getImage()));

    // Without a manifest size the layout node's size holds, so artwork can replace it unchanged.
    ImageView* broom = ImageView::create();
    broom->setContentSize(Size(70, 35));
    broom->ignoreContentAdaptWithSize(false);
    broom->loadTexture("imgs/glyph_any/broom.png");
    EXPECT_EQ(broom->getContentSize(), Size(70, 35));
    EXPECT_EQ(broom->getPicture().getTexture()->getContentSize(), Size(70, 35));
}

TEST_F(WidgetKindsTest, SheetFramesOfAGlyphPictureCutItLikeAFile) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/glyphs.plist"));
    ImageView* left = ImageView::create("sponge_left.png", TextureResType::PLIST);
    Sprite* right = Sprite::createWithSpriteFrame(
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("sponge_right.png"));
    ASSERT_NE(right, nullptr);
    // The 128 x 64 sheet is cut into two squares side by side: the left one starts at x = 0, the
    // right one at x = 64.
    EXPECT_EQ(left->getContentSize(), Size(64, 64));
    EXPECT_EQ(right->getTextureRect(), Rect(64, 0, 64, 64));
    const engine::Texture* sheet =
        engine::TextureCache::getInstance().getTextureForKey("imgs/glyph_sheet.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(left->getPicture().getTexture(), sheet);
    EXPECT_EQ(right->getTexture(), sheet);
    EXPECT_EQ(sheet->getSource(), engine::Texture::Source::Glyph);
    // The glyph sits in the middle of the 128 x 64 sheet: both frames hold part of it.
    EXPECT_TRUE(isSaturated(sheet->getPixel(60, 32)) || isSaturated(sheet->getPixel(68, 32)));
    // The two pixels tested above lie 4 to either side of the seam at x = 64. This one is near the
    // left edge, where the picture must remain transparent around the glyph.
    EXPECT_EQ(sheet->getPixel(2, 32).a, 0);
}

TEST_F(WidgetKindsTest, EmptyPictureNameIsLoggedAndKeepsThePicture) {
    ImageView* view = ImageView::create("imgs/apple.png");
    view->setName("Img_Bug");
    // Drops the lines logged while the view was created, so that the count below covers the empty
    // name alone.
    _lines.clear();
    view->loadTexture("");
    EXPECT_EQ(view->getRenderFile(), "imgs/apple.png");
    ASSERT_EQ(_lines.size(), 1u);
    // The line must name the widget, since an empty picture name gives nothing else to search for.
    EXPECT_NE(_lines[0].find("Img_Bug"), std::string::npos);
}

TEST_F(WidgetKindsTest, ButtonShowsThePictureOfItsState) {
    Button* button =
        Button::create("imgs/button_normal.png", "imgs/button_pressed.png", "imgs/button_disabled.png");
    // With a zero anchor the button covers (0..100, 0..40), so (50, 20) is its centre and (150,
    // 20) is well outside.
    button->setAnchorPoint(Vec2());
    _scene->addChild(button);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    EXPECT_EQ(button->getCurrentPicture().getFile(), "imgs/button_normal.png");

    touch(TouchEventCode::BEGAN, Vec2(50, 20));
    EXPECT_EQ(button->getCurrentPicture().getFile(), "imgs/button_pressed.png");
    // Being pressed changes the picture and leaves the scale alone.
    EXPECT_EQ(button->getScaleX(), 1.0f);
    // Sliding off the button brings the normal picture back while the finger is still down.
    touch(TouchEventCode::MOVED, Vec2(150, 20));
    EXPECT_EQ(button->getCurrentPicture().getFile(), "imgs/button_normal.png");
    touch(TouchEventCode::ENDED, Vec2(150, 20));

    // This comes after the touch has ended, so the picture change is due to the disabled state. A
    // disabled button must not report the tap to its listener either.
    button->setEnabled(false);
    EXPECT_EQ(button->getCurrentPicture().getFile(), "imgs/button_disabled.png");
    int events = 0;
    button->addTouchEventListener([&](engine::Ref*, TouchEventType) { ++events; });
    tap(Vec2(50, 20));
    EXPECT_EQ(events, 0);
}

TEST_F(WidgetKindsTest, ButtonWithoutPressedPictureKeepsTheNormalOne) {
    Button* button = Button::create("imgs/button_normal.png");
    button->setAnchorPoint(Vec2());
    _scene->addChild(button);
    touch(TouchEventCode::BEGAN, Vec2(50, 20));
    EXPECT_EQ(button->getCurrentPicture().getFile(), "imgs/button_normal.png");
    // The touch is still down here. The button has neither a pressed nor a disabled picture, and
    // both states fall back to the normal one.
    button->setEnabled(false);
    EXPECT_EQ(button->getCurrentPicture().getFile(), "imgs/button_normal.png");
}

TEST_F(WidgetKindsTest, TextKeepsItsProperties) {
    auto* text = engine::ui::Text::create();
    text->setString("Ask your parents");
    text->setFontName("fonts/arial.TTF");
    text->setFontSize(28);
    text->setTextColor(engine::Color4B(1, 2, 3, 255));
    text->setTextHorizontalAlignment(engine::ui::TextHAlignment::CENTER);
    text->setTextAreaSize(Size(300, 80));
    const engine::ui::TextProperties& properties = text->getTextProperties();
    EXPECT_EQ(properties.text, "Ask your parents");
    EXPECT_EQ(properties.fontName, "fonts/arial.TTF");
    EXPECT_EQ(properties.fontSize, 28);
    EXPECT_EQ(properties.color, engine::Color4B(1, 2, 3, 255));
    EXPECT_EQ(properties.horizontalAlignment, engine::ui::TextHAlignment::CENTER);
    // The text area sets the widget's size, whatever room the string itself would need.
    EXPECT_EQ(text->getContentSize(), Size(300, 80));
}

TEST_F(WidgetKindsTest, TextAtlasIsOneCellPerCharacter) {
    auto* atlas = engine::ui::TextAtlas::create();
    // The last argument is the character of the first cell. In ASCII '/' comes directly before
    // '0', so the slash and the ten digits follow one another without a gap.
    atlas->setProperty("0/0", "imgs/digits.png", 12, 18, "/");
    EXPECT_EQ(atlas->getStartChar(), '/');
    atlas->setString("12/15");
    EXPECT_EQ(atlas->getString(), "12/15");
    // Five characters of 12 x 18 each give 60 x 18. The size follows the new string, not the three
    // characters set first.
    EXPECT_EQ(atlas->getContentSize(), Size(60, 18));
}

TEST_F(WidgetKindsTest, ListViewItemsKeepTheirOrder) {
    ListView* list = ListView::create();
    std::vector<Widget*> added;
    for (int i = 0; i < 5; ++i) {
        added.push_back(Widget::create());
        list->pushBackCustomItem(added.back());
    }
    // A plain node may be a child of the list, but it does not count as an item.
    list->addChild(Node::create());
    // A higher z-order puts this child behind its siblings in drawing order. The item order must
    // still be the order of insertion.
    added[0]->setLocalZOrder(10);
    EXPECT_EQ(list->getItems(), added);
    EXPECT_EQ(list->getItem(4), added[4]);
    // Five items have the indexes 0 to 4; an index past the end gives null.
    EXPECT_EQ(list->getItem(5), nullptr);

    // The item leaves through its own removeFromParent() and not through a call on the list, and
    // the list has to drop it from its items all the same.
    added[2]->removeFromParent();
    added.erase(added.begin() + 2);
    EXPECT_EQ(list->getItems(), added);
    list->removeAllChildren();
    EXPECT_TRUE(list->getItems().empty());
}

TEST_F(WidgetKindsTest, SpriteShowsATextureOrAFrame) {
    Sprite* sprite = Sprite::create("imgs/apple.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 30, 20));

    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/icons.plist"));
    sprite->setSpriteFrame(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("star.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 12));
    EXPECT_EQ(sprite->getTextureRect(), Rect(16, 8, 16, 12));

    // The two calls that follow are bad input: an empty name yields no sprite, and a null texture
    // leaves the sprite's 16 x 12 frame in place. Three log lines are counted over both together.
    _lines.clear();
    EXPECT_EQ(Sprite::create(""), nullptr);
    sprite->setTexture(nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 12));
    EXPECT_EQ(_lines.size(), 3u);
}

TEST_F(WidgetKindsTest, SpriteHoldsItsTextureInTheCache) {
    // The reference keeps the sprite alive when the pool is cleared. removeUnusedTextures() then
    // drops textures that nobody else holds, so finding this one still cached shows that the
    // sprite itself holds it.
    engine::RefPtr<Sprite> sprite(Sprite::create("imgs/apple.png"));
    engine::AutoreleasePool::getInstance().clear();
    engine::TextureCache::getInstance().removeUnusedTextures();
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey("imgs/apple.png"), sprite->getTexture());
}

} // namespace
