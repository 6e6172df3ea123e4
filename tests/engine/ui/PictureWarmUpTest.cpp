#include "UI/PictureWarmUp.h"

#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/Texture.h"
#include "Render/TextureCache.h"
#include "Scene/Node.h"
#include "UI/ImageView.h"
#include "UI/LayoutLoader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::TextureCache;
using engine::ui::PictureWarmUp;

constexpr std::size_t ALL = std::numeric_limits<std::size_t>::max();

// Pictures from tests/fixtures/warmup: a layout with a plain background, a drawing, a sized glyph image
// and an unsized button whose pressed picture takes the normal one's size; a skeleton with a skin.
class PictureWarmUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({QUILLOP_SOURCE_DIR "/tests/fixtures/warmup"});
        engine::setLogSink([](const std::string&) {});
        _cache.reloadPlaceholders();
        _cache.setKeptBudget(ALL);
    }
    void TearDown() override {
        _cache.setKeptBudget(TextureCache::DEFAULT_KEPT_BUDGET_BYTES);
        _cache.removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        engine::setLogSink(nullptr);
        engine::FileUtils::getInstance().setSearchPaths(_savedPaths);
    }

    // Pixel bytes of every made picture the cache keeps and nobody shows.
    std::size_t keptBytes() {
        engine::AutoreleasePool::getInstance().clear();
        _cache.removeUnusedTextures();
        return _cache.getKeptBytes();
    }

    TextureCache& _cache = TextureCache::getInstance();
    std::vector<std::string> _savedPaths;
};

TEST_F(PictureWarmUpTest, FilesAreFoundBelowTheirFolderInNameOrder) {
    EXPECT_EQ(PictureWarmUp::filesIn("ui", ".csb"),
              (std::vector<std::string>{"ui/UI_Barn.csb", "ui/UI_Shed.csb"}));
    EXPECT_EQ(PictureWarmUp::filesIn("skeleton", ".json"), std::vector<std::string>{"skeleton/kid/kid.json"});
    EXPECT_TRUE(PictureWarmUp::filesIn("none", ".csb").empty());
}

TEST_F(PictureWarmUpTest, DrawsEachGlyphPictureOnceAFewAtATime) {
    PictureWarmUp warmUp({}, {"ui/missing.csb", "ui/UI_Shed.csb", "skeleton/kid/kid.json"});
    EXPECT_EQ(warmUp.step(2), 2u);
    EXPECT_FALSE(warmUp.isDone());
    EXPECT_EQ(warmUp.step(ALL), 3u);
    EXPECT_TRUE(warmUp.isDone());
    EXPECT_EQ(warmUp.step(ALL), 0u);

    struct Made {
        const char* path;
        Size size;
    };
    for (const Made& made :
         {Made{"imgs/saw.png", {90, 45}}, Made{"imgs/star.png", {}}, Made{"imgs/star_down.png", {30, 30}},
          Made{"skeleton/kid/head.png", {70, 80}}, Made{"skeleton/kid/head_girl.png", {70, 80}}})
        EXPECT_FALSE(_cache.warmPicture(made.path, made.size).drawn) << made.path << " was not made ahead";
    EXPECT_EQ(keptBytes(), (90u * 45 + 30 * 30 * 2 + 70 * 80 * 2) * 4); // no drawing: they are large
}

// What the layout shows was made ahead at the size the loader asks for: loading it draws no glyph.
TEST_F(PictureWarmUpTest, TheLayoutFindsItsGlyphPicturesMade) {
    PictureWarmUp({}, {"ui/UI_Shed.csb"}).step(ALL);
    const std::size_t warmed = keptBytes();
    engine::Node* layout = engine::ui::LayoutLoader::createNode("ui/UI_Shed.csb");
    ASSERT_NE(layout, nullptr);
    layout->retain();
    EXPECT_EQ(keptBytes(), 0u); // all shown now
    layout->release();
    EXPECT_EQ(keptBytes(), warmed);
}

// The next screen's files go before the rest: their glyph pictures and drawings are made and uploaded
// (an upload counts as a picture's work), and the drawing stays made until the layout shows it.
TEST_F(PictureWarmUpTest, TheNextScreenIsMadeAndUploadedFirst) {
    std::vector<std::string> uploaded;
    PictureWarmUp warmUp({}, {"skeleton/kid/kid.json"}, [&](engine::Texture* picture) {
        uploaded.push_back(picture->getFileName());
        return true;
    });
    warmUp.prefer({"ui/UI_Shed.csb"});
    EXPECT_EQ(warmUp.step(2), 1u); // the sky, made and uploaded
    EXPECT_EQ(uploaded, std::vector<std::string>{"<drawing imgs/sky.png 40x20>"});
    EXPECT_EQ(warmUp.step(6), 3u); // the saw and the star's two pictures
    EXPECT_EQ(uploaded.size(), 4u);
    EXPECT_EQ(keptBytes(), (40u * 20 + 90 * 45 + 30 * 30 * 2) * 4);

    engine::Node* layout = engine::ui::LayoutLoader::createNode("ui/UI_Shed.csb");
    ASSERT_NE(layout, nullptr);
    auto* sky = dynamic_cast<engine::ui::ImageView*>(layout->getChildByName("Img_Sky"));
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->getPicture().getTexture()->getFileName(), uploaded.front());
    EXPECT_EQ(warmUp.step(ALL), 2u); // then the rest: the kid's heads, made only
    EXPECT_EQ(uploaded.size(), 4u);
}

// A picture larger than 512 x 512 takes milliseconds to make and to upload: each is a step of its own.
TEST_F(PictureWarmUpTest, ALargePictureIsAStepOfItsOwn) {
    int uploads = 0;
    PictureWarmUp warmUp({"ui/UI_Barn.csb"}, {}, [&uploads](engine::Texture*) {
        ++uploads;
        return true;
    });
    EXPECT_EQ(warmUp.step(2), 1u); // the field, made
    EXPECT_EQ(uploads, 0);
    EXPECT_EQ(warmUp.step(2), 0u); // the field, uploaded
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(warmUp.step(2), 1u); // the saw, made and uploaded
    EXPECT_EQ(uploads, 2);
    EXPECT_TRUE(warmUp.isDone());
}

} // namespace
