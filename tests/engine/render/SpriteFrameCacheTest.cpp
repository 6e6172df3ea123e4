/*
 * Checks loading sprite sheets into the frame cache, the textures their frames share, and what
 * happens to both on removal or bad input. A sheet's picture is held by the texture cache, and the
 * frames keep it in use for as long as they are cached. Both caches are singletons that RenderTest
 * empties after each test. Faulty sheets and frames are expected to be refused with a log line.
 */
#include "Render/SpriteFrameCache.h"
#include "Render/SpriteFrame.h"
#include "Render/TextureCache.h"
#include "RenderTestSupport.h"

using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture;
using engine::TextureCache;

namespace {

class SpriteFrameCacheTest : public RenderTest {
protected:
    SpriteFrameCache& _frames = SpriteFrameCache::getInstance();
    TextureCache& _textures = TextureCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, SheetFramesShareTheSheetTexture) {
    ASSERT_TRUE(_frames.addSpriteFramesWithFile("sheets/quad.plist"));
    SpriteFrame* corner = _frames.getSpriteFrameByName("quad_top_left.png");
    SpriteFrame* row = _frames.getSpriteFrameByName("quad_bottom_row.png");
    ASSERT_NE(corner, nullptr);
    ASSERT_NE(row, nullptr);
    // The sheet's picture is cached under its own path, and both frames point to that one texture
    // rather than to copies.
    EXPECT_EQ(corner->getTexture(), _textures.getTextureForKey("imgs/quad.png"));
    EXPECT_EQ(row->getTexture(), corner->getTexture());
    // On the 3 x 2 picture this is the full width of the second row.
    EXPECT_EQ(row->getRect(), Rect(0, 1, 3, 1));
    // y counts rows from the top: the frame at (0, 0) is the red pixel.
    EXPECT_EQ(corner->getTexture()->getPixel(0, 0), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(_frames.getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_TRUE(_lines.empty());
}

TEST_F(SpriteFrameCacheTest, FramesKeepTheirTextureUsedUntilRemoved) {
    ASSERT_TRUE(_frames.addSpriteFramesWithFile("sheets/quad.plist"));
    // References waiting in the pool would also keep the texture in use. Once they are gone, its
    // survival can only be due to the cached frames.
    drainPool();
    _textures.removeUnusedTextures();
    EXPECT_NE(_textures.getTextureForKey("imgs/quad.png"), nullptr);

    _frames.removeSpriteFramesFromFile("sheets/quad.plist");
    EXPECT_EQ(_frames.getSpriteFrameByName("quad_top_left.png"), nullptr);
    // With the frames removed nothing uses the texture, so the same call now drops it.
    _textures.removeUnusedTextures();
    EXPECT_EQ(_textures.getTextureForKey("imgs/quad.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, LoadingTwiceReplacesAndRemovalKeepsOtherSheetsFrames) {
    ASSERT_TRUE(_frames.addSpriteFramesWithFile("sheets/quad.plist"));
    ASSERT_TRUE(_frames.addSpriteFramesWithFile("sheets/quad.plist"));
    ASSERT_TRUE(_frames.addSpriteFramesWithFile("sheets/quad_again.plist"));
    // Both sheets define this name and the one loaded last wins, giving the pixel at x = 2.
    EXPECT_EQ(_frames.getSpriteFrameByName("quad_top_left.png")->getRect(), Rect(2, 0, 1, 1));

    // Removal goes by the sheet that supplied the current frame: quad_top_left.png now belongs to
    // quad_again.plist and stays, while quad_bottom_row.png goes.
    _frames.removeSpriteFramesFromFile("sheets/quad.plist");
    EXPECT_EQ(_frames.getSpriteFrameByName("quad_bottom_row.png"), nullptr);
    ASSERT_NE(_frames.getSpriteFrameByName("quad_top_left.png"), nullptr);
    _frames.removeSpriteFramesFromFile("sheets/quad_again.plist");
    EXPECT_EQ(_frames.getSpriteFrameByName("quad_top_left.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingSheetPictureBecomesAPlaceholderHoldingEveryFrame) {
    ASSERT_TRUE(_frames.addSpriteFramesWithFile("sheets/missing_image.plist"));
    SpriteFrame* far = _frames.getSpriteFrameByName("far.png");
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(far->getTexture()->isPlaceholder());
    // The placeholder has to be large enough for the sheet's frames, because a frame reaching
    // outside its texture is refused.
    EXPECT_EQ(far->getTexture()->getContentSize(), Size(40, 60));
    EXPECT_NE(_frames.getSpriteFrameByName("corner.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingSheetIsOneLineNamingIt) {
    EXPECT_FALSE(_frames.addSpriteFramesWithFile("sheets/absent.plist"));
    ASSERT_EQ(_lines.size(), 1u);
    EXPECT_NE(_lines[0].find("sheets/absent.plist"), std::string::npos);
}

TEST_F(SpriteFrameCacheTest, MalformedSheetsAreLoggedNotFatal) {
    // The last entry is a real file, but a PNG and not a property list, so it is found and then
    // fails to parse.
    for (const char* sheet : {"sheets/truncated.plist", "sheets/no_image.plist", "imgs/quad.png"}) {
        _lines.clear();
        EXPECT_FALSE(_frames.addSpriteFramesWithFile(sheet)) << sheet;
        EXPECT_GE(linesMentioning(sheet), 1) << sheet;
    }
    EXPECT_EQ(_frames.getSpriteFrameByName("a.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, BadFramesAreSkippedGoodOnesKept) {
    // The load still counts as a success when some of its frames are refused.
    ASSERT_TRUE(_frames.addSpriteFramesWithFile("sheets/bad_frames.plist"));
    ASSERT_NE(_frames.getSpriteFrameByName("good.png"), nullptr);
    for (const char* name : {"negative.png", "empty.png", "short.png", "outside.png"}) {
        EXPECT_EQ(_frames.getSpriteFrameByName(name), nullptr) << name;
        EXPECT_GE(linesMentioning(name), 1) << name;
    }
}

TEST_F(SpriteFrameCacheTest, FrameNeedsATextureAndARectInsideIt) {
    EXPECT_EQ(SpriteFrame::create(nullptr, Rect(0, 0, 1, 1)), nullptr);
    Texture* texture = _textures.addImage("imgs/quad.png");
    // A rect may reach right up to the edges: 0 + 3 = 3 wide and 0 + 2 = 2 high. The next one ends
    // at 1 + 3 = 4, past the width of 3, and is refused although its height fits.
    EXPECT_NE(SpriteFrame::create(texture, Rect(0, 0, 3, 2)), nullptr);
    EXPECT_EQ(SpriteFrame::create(texture, Rect(1, 1, 3, 1)), nullptr);
}

} // namespace
