/*
 * Checks how the texture cache turns a picture path and a size hint into a texture, and how long
 * it holds on to the result. A request through addImage ends in a decoded file, a drawing, a glyph
 * picture or a plain placeholder, while warmPicture makes some of these before they are shown. The
 * tests share one cache instance, so the fixtures that change its budget or font path put the
 * default back afterwards. A texture just handed out is still held by the pool, which is why most
 * lifetime checks drain the pool before asking the cache to drop what is unused.
 */
#include "Render/TextureCache.h"
#include "Render/Texture.h"
#include "RenderTestSupport.h"
#include "engine/GlyphPixels.h"

#include <fstream>

using engine::Color4B;
using engine::Size;
using engine::Texture;
using engine::TextureCache;

namespace {

class TextureCacheTest : public RenderTest {
protected:
    TextureCache& _cache = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, RealFileIsDecodedAndCachedUnderItsName) {
    // Its manifest entry is a drawing: the file wins.
    Texture* texture = _cache.addImage("imgs/quad.png", {500, 500});
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(texture->getContentSize(), Size(3, 2)); // the file's size, not the hint
    EXPECT_EQ(texture->getFileName(), "imgs/quad.png");
    // Without a hint the same pointer comes back: once a path is cached, the hint plays no part in
    // finding it.
    EXPECT_EQ(_cache.addImage("imgs/quad.png"), texture);
    EXPECT_EQ(_cache.getTextureForKey("imgs/quad.png"), texture);
    // getTextureForKey only looks up. A path that was not requested gives null here, not a new
    // placeholder.
    EXPECT_EQ(_cache.getTextureForKey("imgs/other.png"), nullptr);
    EXPECT_TRUE(_lines.empty());
}

TEST_F(TextureCacheTest, MissingFileBecomesAPlaceholderLoggedOncePerPath) {
    Texture* texture = _cache.addImage("imgs/hall/sofa.png", {80, 40});
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(texture->getContentSize(), Size(80, 40));
    // The fixture manifest makes unlisted pictures ellipses: hit tests see the shape.
    EXPECT_EQ(texture->getPixel(0, 0).a, 0);
    // (40, 20) is the middle of the 80 x 40 ellipse and shows the path's colour, while the corner
    // tested above lies outside the shape and has alpha 0.
    EXPECT_EQ(texture->getPixel(40, 20), engine::Placeholders::colorForPath("imgs/hall/sofa.png"));
    // The path already has its 80 x 40 texture, so the new 10 x 10 hint changes nothing.
    EXPECT_EQ(_cache.addImage("imgs/hall/sofa.png", {10, 10}), texture);

    // Emptying the cache forces the next request to build the placeholder anew. The count below
    // still has to be 1, so the record of paths already logged must survive removeAllTextures.
    _cache.removeAllTextures();
    drainPool();
    _cache.addImage("imgs/hall/sofa.png");
    EXPECT_EQ(linesMentioning("imgs/hall/sofa.png"), 1);
}

TEST_F(TextureCacheTest, ManifestSizesListedPlaceholders) {
    Texture* texture = _cache.addImage("imgs/listed.png", {300, 300});
    // The manifest's 40 x 20 wins over the caller's 300 x 300 hint.
    EXPECT_EQ(texture->getContentSize(), Size(40, 20));
    EXPECT_EQ(texture->getPixel(20, 10), Color4B(1, 2, 3, 255));
}

TEST_F(TextureCacheTest, UndecodableFileFallsBackToAPlaceholder) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the cache tries to read it.
    std::ofstream(tempDir() / "broken.png") << "not a picture";
    engine::FileUtils::getInstance().addSearchPath(tempDir().string());
    Texture* texture = _cache.addImage("broken.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(texture->getContentSize(), Size(64, 64));
    EXPECT_EQ(linesMentioning("broken.png"), 2); // the decode failure, then the placeholder
}

TEST_F(TextureCacheTest, EmptyNameGivesNull) {
    // An empty name is the case where addImage returns null instead of falling back to a
    // placeholder. The refusal costs one log line.
    EXPECT_EQ(_cache.addImage(""), nullptr);
    EXPECT_EQ(_lines.size(), 1u);
}

TEST_F(TextureCacheTest, RemoveUnusedDropsOnlyTexturesNobodyHolds) {
    Texture* held = _cache.addImage("imgs/quad.png");
    Texture* unused = _cache.addImage("imgs/unused.png");
    // This reference is what separates the two textures after the drain: the cache's own reference
    // does not count as use.
    held->retain();
    // Until the pool drains, a texture just handed out still counts as used.
    _cache.removeUnusedTextures();
    EXPECT_EQ(_cache.getTextureForKey("imgs/unused.png"), unused);

    drainPool();
    _cache.removeUnusedTextures();
    EXPECT_EQ(_cache.getTextureForKey("imgs/quad.png"), held);
    EXPECT_EQ(_cache.getTextureForKey("imgs/unused.png"), nullptr);
    // One reference belongs to the cache and one to the retain above. The pool's went with the
    // drain.
    EXPECT_EQ(held->getReferenceCount(), 2u);

    held->release();
    // After the release the count is down to the cache's own 1, so this sweep drops the entry.
    _cache.removeUnusedTextures();
    EXPECT_EQ(_cache.getTextureForKey("imgs/quad.png"), nullptr);
}

TEST_F(TextureCacheTest, RemoveForKeyLeavesHoldersTheirTexture) {
    Texture* held = _cache.addImage("imgs/quad.png");
    // The RefPtr takes its own reference, so the texture outlives first the pool's and then the
    // cache's.
    engine::RefPtr<Texture> holder(held);
    drainPool();
    _cache.removeTextureForKey("imgs/quad.png");
    // Removing a key that was never cached has to be harmless.
    _cache.removeTextureForKey("imgs/never.png");
    EXPECT_EQ(_cache.getTextureForKey("imgs/quad.png"), nullptr);
    // The holder's reference is the last one left, and the pixels must still be readable through
    // it.
    EXPECT_EQ(holder->getReferenceCount(), 1u);
    EXPECT_EQ(holder->getPixel(0, 0), Color4B(255, 0, 0, 255));
    // A new request builds a new texture.
    EXPECT_NE(_cache.addImage("imgs/quad.png"), held);
}

// The hint is what the caller asks for and the size is what the texture must have. The saw's 300 x
// 300 hint still gives 128 x 128, the hammer's 90 x 45 is taken as it is, and the file picture
// without a hint comes out at 64 x 64.
struct GlyphCase {
    const char* path;
    Size hint;
    Size size;
    Color4B corner; // the ground: transparent unless the entry gives a colour
};

TEST_F(TextureCacheTest, GlyphPicturesAreColourGlyphsInTheirCpuPixels) {
    const GlyphCase cases[] = {
        {"imgs/tools/saw.png", {300, 300}, {128, 128}, {0, 0, 0, 0}},
        {"imgs/tools/hammer.png", {90, 45}, {90, 45}, {0, 0, 0, 0}},
        {"imgs/tools/file.png", {}, {64, 64}, {0, 0, 0, 0}},
        {"imgs/badge.png", {}, {60, 40}, {10, 20, 30, 255}},
    };
    for (const GlyphCase& c : cases) {
        Texture* texture = _cache.addImage(c.path, c.hint);
        ASSERT_NE(texture, nullptr) << c.path;
        EXPECT_EQ(texture->getSource(), Texture::Source::Glyph) << c.path;
        EXPECT_EQ(texture->getContentSize(), c.size) << c.path;
        EXPECT_EQ(texture->getPixel(0, 0), c.corner) << c.path;
        EXPECT_TRUE(isColourPicture(*texture->getImage())) << c.path;
    }
    EXPECT_EQ(linesMentioning("EmojiFont"), 0);
}

TEST_F(TextureCacheTest, OneTexturePerGlyphAndSize) {
    Texture* hammer = _cache.addImage("imgs/tools/hammer.png", {50, 50});
    // Glyph pictures are shared by glyph and size, not by path: the mallet at 50 x 50 gets the
    // hammer's pointer, while the big mallet at 80 x 80 needs a texture of its own.
    EXPECT_EQ(_cache.addImage("imgs/tools/mallet.png", {50, 50}), hammer);
    EXPECT_NE(_cache.addImage("imgs/tools/big_mallet.png", {80, 80}), hammer);
    EXPECT_EQ(_cache.getTextureForKey("imgs/tools/mallet.png"), hammer);

    // Shared, it stays while any path's holder keeps it, and goes with the last one.
    engine::RefPtr<Texture> holder(hammer);
    drainPool();
    // This drops the hammer's path alone. The mallet's path still leads to the shared texture, and
    // the holder keeps the sweep from taking it.
    _cache.removeTextureForKey("imgs/tools/hammer.png");
    _cache.removeUnusedTextures();
    EXPECT_EQ(_cache.getTextureForKey("imgs/tools/mallet.png"), hammer);
    // After the drain nobody holds the 80 x 80 texture, so the same sweep removes its path.
    EXPECT_EQ(_cache.getTextureForKey("imgs/tools/big_mallet.png"), nullptr);
    // Assigning an empty RefPtr gives up the last reference outside the cache, so the next sweep
    // may take the shared texture.
    holder = {};
    _cache.removeUnusedTextures();
    EXPECT_EQ(_cache.getTextureForKey("imgs/tools/mallet.png"), nullptr);
}

// Restores the default budget after each test. The cache is shared, so a small budget left behind
// would change which pictures later tests find kept.
class TextureCacheKeptBudget : public TextureCacheTest {
protected:
    void TearDown() override {
        _cache.setKeptBudget(TextureCache::DEFAULT_KEPT_BUDGET_BYTES);
        TextureCacheTest::TearDown();
    }
};

TEST_F(TextureCacheKeptBudget, UnusedGlyphPicturesStayNewestFirstWithinTheBudget) {
    _cache.addImage("imgs/tools/saw.png", {300, 300}); // 128 x 128
    Texture* hammer = _cache.addImage("imgs/tools/hammer.png", {90, 45});
    drainPool();
    // Four bytes a pixel: 90 x 45 x 4 = 16200.
    const std::size_t hammerBytes = 90 * 45 * 4;

    // The saw, used before the hammer, no longer fits beside it.
    _cache.setKeptBudget(128 * 128 * 4);
    _cache.removeUnusedTextures();
    EXPECT_EQ(_cache.getKeptBytes(), hammerBytes);
    // A kept picture is no longer found under its path. The next addImage for that path and size
    // must bring back the very same texture, which the pointer comparison below shows.
    EXPECT_EQ(_cache.getTextureForKey("imgs/tools/hammer.png"), nullptr);
    EXPECT_EQ(_cache.addImage("imgs/tools/hammer.png", {90, 45}), hammer);
    drainPool();

    // With a budget of 0 nothing unused may be kept, so the next sweep lets the hammer go too.
    _cache.setKeptBudget(0);
    _cache.removeUnusedTextures();
    EXPECT_EQ(_cache.getKeptBytes(), 0u);
}

// Points the shared cache at a font path that should not exist, so glyph requests have to fall
// back. TearDown must restore the default path, or glyph tests that run later would get
// placeholders as well.
class TextureCacheWithoutEmojiFont : public TextureCacheTest {
protected:
    void SetUp() override {
        TextureCacheTest::SetUp();
        _cache.getEmojiFont().setPath("/nonexistent/NotoColorEmoji.ttf");
    }
    void TearDown() override {
        _cache.getEmojiFont().setPath(engine::EmojiFont::DEFAULT_PATH);
        TextureCacheTest::TearDown();
    }
};

TEST_F(TextureCacheWithoutEmojiFont, GlyphPicturesFallBackToLabelledPlaceholders) {
    Texture* saw = _cache.addImage("imgs/tools/saw.png");
    Texture* badge = _cache.addImage("imgs/badge.png");
    EXPECT_EQ(saw->getSource(), Texture::Source::Placeholder);
    EXPECT_EQ(saw->getContentSize(), Size(128, 128));
    // Without a colour of its own the glyph picture takes the unlisted one, so its label reads.
    EXPECT_EQ(saw->getPixel(64, 64), engine::Placeholders::colorForPath("imgs/tools/saw.png"));
    EXPECT_FALSE(isColourPicture(*saw->getImage()));
    EXPECT_EQ(badge->getPixel(30, 20), Color4B(10, 20, 30, 255));
    // Two glyph pictures fall back here, yet the unusable font is logged once and not once per
    // picture.
    EXPECT_EQ(linesMentioning("NotoColorEmoji.ttf"), 1);
}

TEST_F(TextureCacheTest, GlyphTheFontLacksFallsBackToALabelledPlaceholder) {
    Texture* texture = _cache.addImage("imgs/unknown_glyph.png");
    EXPECT_EQ(texture->getSource(), Texture::Source::Placeholder);
    EXPECT_EQ(texture->getContentSize(), Size(50, 50));
    // The font itself is in use here and just this glyph is missing from it, so the single log
    // line quotes the glyph.
    EXPECT_EQ(linesMentioning("\"Q\""), 1);
}

TEST_F(TextureCacheTest, DrawingIsOnePictureOfItsPathWithItsGlyphs) {
    Texture* night = _cache.addImage("imgs/night.png", {300, 300});
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->getSource(), Texture::Source::Drawing);
    // A drawing also counts as a placeholder, since it stands in for a picture file. Code that
    // needs to tell it from a plain placeholder has to ask getSource.
    EXPECT_TRUE(night->isPlaceholder());
    EXPECT_EQ(night->getContentSize(), Size(40, 40));
    EXPECT_EQ(night->getPixel(0, 0), Color4B(0, 0, 198, 255)); // the sky's top, beside the moon
    EXPECT_TRUE(isColourPicture(*night->getImage()));
    EXPECT_EQ(_cache.addImage("imgs/night.png"), night);
    EXPECT_EQ(linesMentioning("EmojiFont"), 0);
}

struct ReleaseCase {
    const char* path;
    Texture::Source source;
};

// Once on the GPU a cached picture lets its CPU pixels go; reading them makes them again, byte for byte.
TEST_F(TextureCacheTest, EveryKindOfPictureMakesItsReleasedPixelsAgain) {
    const ReleaseCase cases[] = {
        {"imgs/quad.png", Texture::Source::File},
        {"imgs/listed.png", Texture::Source::Placeholder},
        {"imgs/tools/saw.png", Texture::Source::Glyph},
        {"imgs/night.png", Texture::Source::Drawing},
    };
    for (const ReleaseCase& c : cases) {
        Texture* texture = _cache.addImage(c.path);
        // Checked first, because a row of the wrong kind would test another way of remaking pixels
        // than the one it names.
        ASSERT_EQ(texture->getSource(), c.source) << c.path;
        const engine::Image* first = texture->getImage();
        // A copy of the bytes, since the texture gives its image up in the next step and the
        // comparison comes after that.
        const std::vector<uint8_t> made(first->getData(), first->getData() + first->getDataLength());
        texture->releasePixels();
        // The pool still holds the first picture, so a remade one cannot take its address.
        const engine::Image* remade = texture->getImage();
        EXPECT_NE(remade, first) << c.path;
        EXPECT_EQ(std::vector<uint8_t>(remade->getData(), remade->getData() + remade->getDataLength()), made)
            << c.path;
    }
    EXPECT_EQ(linesMentioning("again"), 0);
}

TEST_F(TextureCacheTest, PixelsWithoutASourceStayAndAFailingSourceGivesATransparentPicture) {
    engine::Image* image = engine::Image::create();
    // Two opaque red pixels in one row, four bytes each, to match the 2 x 1 size passed below.
    const uint8_t red[] = {255, 0, 0, 255, 255, 0, 0, 255};
    image->initWithRawData(2, 1, red);
    Texture* kept = Texture::create(image, "made by hand");
    // No pixel source was set, so nothing could make these pixels again. The release must leave
    // them alone, and getImage returns the same image as before.
    kept->releasePixels();
    EXPECT_EQ(kept->getImage(), image);

    Texture* lost = Texture::create(image, "imgs/gone.png");
    // This source always fails. The texture must then answer with a transparent picture of its old
    // 2 x 1 size instead of null, so callers can go on reading pixels, and log a single line.
    lost->setPixelSource([] { return nullptr; });
    lost->releasePixels();
    EXPECT_EQ(lost->getPixel(1, 0), Color4B(0, 0, 0, 0));
    EXPECT_EQ(lost->getImage()->getWidth(), 2);
    EXPECT_EQ(linesMentioning("imgs/gone.png"), 1);
}

// The drawn flag tells whether this very call made a new picture. False covers both a picture that
// exists already and a path for which warming makes nothing.
struct WarmCase {
    const char* path;
    Size hint;
    TextureCache::Use use;
    bool drawn;
};

// Made ahead under its own key only: the path itself is cached, and logged, when it is shown.
TEST_F(TextureCacheTest, WarmingMakesOnlyPicturesNotMadeYet) {
    using Use = TextureCache::Use;
    // The file picture is on show at 64 x 64 before the table starts. The chisel row and the file
    // row below both depend on it.
    _cache.addImage("imgs/tools/file.png", {64, 64});
    // The rows run in order against one cache, so their order matters. The rasp at 32 x 32 makes
    // the picture that the mallet then finds, and the first SOON request for the night drawing is
    // the reason the second one draws nothing.
    const WarmCase cases[] = {
        {"imgs/tools/saw.png", {}, Use::LATER, true},
        {"imgs/tools/rasp.png", {32, 32}, Use::LATER, true},
        {"imgs/tools/mallet.png", {32, 32}, Use::LATER, false}, // the rasp's glyph at its size: made
        {"imgs/tools/mallet.png", {45, 90}, Use::SOON, true},   // the same glyph at another size
        {"imgs/tools/chisel.png", {64, 64}, Use::LATER, false}, // as the file picture already shown
        {"imgs/tools/file.png", {}, Use::SOON, false},          // cached under its path
        {"imgs/listed.png", {}, Use::SOON, false},              // no glyph
        {"imgs/quad.png", {}, Use::SOON, false},                // a real file
        {"imgs/night.png", {}, Use::LATER, false},              // a drawing: for the next screen only
        {"imgs/night.png", {}, Use::SOON, true},
        {"imgs/night.png", {}, Use::SOON, false},
        {"imgs/unknown_glyph.png", {}, Use::SOON, false}, // the font lacks it
        {"", {}, Use::SOON, false},
    };
    for (const WarmCase& c : cases)
        EXPECT_EQ(_cache.warmPicture(c.path, c.hint, c.use).drawn, c.drawn) << c.path << " " << c.hint.width;
    EXPECT_EQ(_cache.getTextureForKey("imgs/tools/rasp.png"), nullptr);
    EXPECT_EQ(linesMentioning("imgs/tools/rasp.png"), 0);
    EXPECT_EQ(linesMentioning("EmojiFont"), 0);

    Texture* rasp = _cache.addImage("imgs/tools/rasp.png", {32, 32});
    EXPECT_EQ(rasp->getSource(), Texture::Source::Glyph);
    EXPECT_EQ(rasp->getContentSize(), Size(32, 32));
    EXPECT_TRUE(isColourPicture(*rasp->getImage()));
    EXPECT_EQ(linesMentioning("imgs/tools/rasp.png"), 1);
    TextureCache::Warmed again = _cache.warmPicture("imgs/tools/saw.png");
    EXPECT_FALSE(again.drawn);
    EXPECT_NE(again.picture, nullptr); // made before: given again, to upload
}

TEST_F(TextureCacheKeptBudget, PicturesForLaterGoBeforeThoseShownAndThoseForTheNextScreenAfter) {
    _cache.addImage("imgs/tools/hammer.png", {90, 45});
    ASSERT_TRUE(_cache.warmPicture("imgs/tools/saw.png").drawn); // 128 x 128, after the hammer
    drainPool();
    // 65536 bytes hold either picture but not both, as the hammer needs another 16200, so the
    // sweep has to choose.
    _cache.setKeptBudget(128 * 128 * 4);
    _cache.removeUnusedTextures();
    // The hammer stays although the saw was made after it: a picture that has been shown outranks
    // one warmed without a stated use.
    EXPECT_EQ(_cache.getKeptBytes(), 90u * 45 * 4);
    // A result of drawn proves that the sweep had really let the saw go. Warmed as SOON it now
    // outranks the hammer, so after the next sweep its 65536 bytes are all that is kept.
    EXPECT_TRUE(_cache.warmPicture("imgs/tools/saw.png", {}, TextureCache::Use::SOON).drawn);
    drainPool();
    _cache.removeUnusedTextures();
    EXPECT_EQ(_cache.getKeptBytes(), 128u * 128 * 4);
}

// A drawing made ahead stays until it is shown, and is not drawn again then; once shown, it goes with
// its screen.
TEST_F(TextureCacheTest, DrawingMadeAheadIsKeptUntilShown) {
    Texture* ahead = _cache.warmPicture("imgs/night.png", {}, TextureCache::Use::SOON).picture;
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->getSource(), Texture::Source::Drawing);
    drainPool();
    _cache.removeUnusedTextures();
    // Nobody holds the drawing after the drain, yet its 40 x 40 x 4 = 6400 bytes stay kept because
    // it has not been shown.
    EXPECT_EQ(_cache.getKeptBytes(), 40u * 40 * 4);

    Texture* shown = _cache.addImage("imgs/night.png");
    EXPECT_EQ(shown, ahead);
    EXPECT_EQ(shown->getPixel(0, 0), Color4B(0, 0, 198, 255));
    drainPool();
    _cache.removeUnusedTextures();
    EXPECT_EQ(_cache.getTextureForKey("imgs/night.png"), nullptr);
    // Here drawings differ from glyph pictures: once shown and unused, the drawing is not kept for
    // a later request, even though the budget has room.
    EXPECT_EQ(_cache.getKeptBytes(), 0u);
}

TEST_F(TextureCacheWithoutEmojiFont, NoGlyphIsWarmedWithoutTheFont) {
    // Warming gives null here, not the labelled placeholder that addImage falls back to, and it
    // leaves the path uncached.
    EXPECT_EQ(_cache.warmPicture("imgs/tools/saw.png", {}, TextureCache::Use::SOON).picture, nullptr);
    EXPECT_EQ(_cache.getTextureForKey("imgs/tools/saw.png"), nullptr);
}

} // namespace
