/*
 * Paints into render textures and checks the pixels, both in the image from newImage() and on
 * screen through the texture's sprite. Each test starts with a transparent 300 x 200 picture and a
 * red disc that stamp() paints. Positions count y from the bottom and image rows from the top, so
 * what is painted at y is read at row 200 - y. The save tests rest on saveToFile() finishing in a
 * later frame, which they bring about by stepping the harness.
 */
#include "engine/gl/GLTestSupport.h"

#include "Render/GLProgramState.h"
#include "Render/ProgramCache.h"
#include "Scene/DrawNode.h"
#include "Scene/RenderTexture.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <unistd.h>

using namespace engine;

namespace {
// Any alpha above 0 counts as painted, whatever the colour, so the picture must have been cleared
// to transparent.
int paintedPixels(const Image& image) {
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixel(x, y).a != 0 ? 1 : 0;
    return count;
}

// A 50-segment disc of radius 50: a little under pi r^2.
constexpr double kDiscArea = 0.5 * 50 * 50 * 50 * 0.12533323356430426; // (n/2) r^2 sin(2 pi / n)
} // namespace

class RenderTextureTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped())
            return;
        _paint = RenderTexture::create(300, 200);
        _paint->beginWithClear(0, 0, 0, 0);
        _paint->end();
        _brush = DrawNode::create();
        _brush->setLineWidth(2);
        // Radius 50 and 50 segments are also the numbers in kDiscArea, so they must change
        // together.
        _brush->drawSolidCircle({0, 0}, 50, 0, 50, {1, 0, 0, 1});
    }
    // begin() without a clear keeps the earlier strokes. The brush is in no scene, so its position
    // is a point of the picture.
    void stamp(const Vec2& at) {
        _brush->setPosition(at);
        _paint->begin();
        _paint->draw(_brush.get());
        _paint->end();
    }
    // Held by reference because create() leaves its object to the autorelease pool, and most tests
    // put neither of these in a scene at once.
    RefPtr<RenderTexture> _paint;
    RefPtr<DrawNode> _brush;
};

TEST_F(RenderTextureTest, StrokesAccumulateAndAreReadBackAtOnce) {
    stamp({60, 60});
    RefPtr<Image> first(_paint->newImage());
    // The disc covers about 7833 pixels, and 2% allows some 157 for its rim.
    EXPECT_NEAR(paintedPixels(*first), kDiscArea, kDiscArea * 0.02);
    // The centres are about 146 apart, more than two radii, so the discs do not overlap and the
    // areas add up.
    stamp({200, 100});
    RefPtr<Image> both(_paint->newImage());
    EXPECT_NEAR(paintedPixels(*both), 2 * kDiscArea, kDiscArea * 0.04);
    _paint->beginWithClear(0, 0, 0, 0);
    _paint->end();
    EXPECT_EQ(paintedPixels(*RefPtr<Image>(_paint->newImage())), 0);
}

TEST_F(RenderTextureTest, ReadBackRowsRunTopDown) {
    stamp({60, 150});
    RefPtr<Image> image(_paint->newImage());
    EXPECT_EQ(image->getPixel(60, 50), Color4B(255, 0, 0, 255));
    // The disc fills rows 0 to 100. In a picture read bottom up it would lie around row 150
    // instead.
    EXPECT_EQ(image->getPixel(60, 150).a, 0);
}

TEST_F(RenderTextureTest, DisplaySpriteShowsThePictureCentredOnTheNode) {
    stamp({60, 150});
    _paint->setPosition(480, 320);
    _scene->addChild(_paint.get());
    // The picture's (60, 150) lies at (480 - 150 + 60, 320 - 100 + 150).
    EXPECT_THAT(pixelAt({390, 370}), NearColor(Color4B(255, 0, 0, 255)));
    // Shown upside down, the disc would be centred here, at 320 - 100 + 50.
    EXPECT_THAT(pixelAt({390, 270}), NearColor(Color4B(0, 0, 0, 255)));
}

TEST_F(RenderTextureTest, ChangeColourProgramRecoloursPaintOrFillsThePicture) {
    stamp({60, 100});
    _paint->setPosition(480, 320);
    _scene->addChild(_paint.get());
    GLProgram* program = ProgramCache::getInstance().getProgram("shader/Shader_ChangeColor.fsh");
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformInt("isFill", 0);
    state->setUniformVec4("color", {0, 0, 1, 1});
    _paint->getSprite()->setGLProgramState(state);
    // The first is the disc's centre. The second is the picture's x of 250, inside the picture but
    // right of the disc, which ends at 110.
    const Vec2 painted{480 - 150 + 60, 320}, unpainted{480 + 100, 320};
    EXPECT_THAT(pixelAt(painted), NearColor(Color4B(0, 0, 255, 255)));
    EXPECT_THAT(pixelAt(unpainted), NearColor(Color4B(0, 0, 0, 255)));
    state->setUniformInt("isFill", 1);
    // pixelAt() would go on reading the frame it holds, so the new uniform needs a new frame.
    drawFrame();
    EXPECT_THAT(pixelAt(painted), NearColor(Color4B(0, 0, 255, 255)));
    EXPECT_THAT(pixelAt(unpainted), NearColor(Color4B(0, 0, 255, 255)));
    // Asking again must give the same program, not a second one.
    EXPECT_EQ(ProgramCache::getInstance().getProgram("shader/Shader_ChangeColor.fsh"), program);
}

TEST_F(RenderTextureTest, BrokenProgramIsLoggedAndTheStandardOneDraws) {
    stamp({60, 100});
    _paint->setPosition(480, 320);
    _scene->addChild(_paint.get());
    GLProgramState* state =
        GLProgramState::create(ProgramCache::getInstance().getProgram("shader/broken.fsh"));
    ASSERT_NE(state, nullptr);
    _paint->getSprite()->setGLProgramState(state);
    // This draws the frame, and the log is looked at only afterwards.
    EXPECT_THAT(pixelAt({480 - 150 + 60, 320}), NearColor(Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(logged("\"shader/broken.fsh\" does not compile"));
    EXPECT_TRUE(logged("undefinedThing"));
}

TEST_F(RenderTextureTest, MissingProgramFileGivesNoProgram) {
    // No frame is drawn here: the lookup itself has to report the missing file.
    EXPECT_EQ(ProgramCache::getInstance().getProgram("shader/none.fsh"), nullptr);
    EXPECT_TRUE(logged("no fragment program \"shader/none.fsh\""));
}

TEST_F(RenderTextureTest, NodeDrawnAsRootKeepsItsChildren) {
    Node* form = Node::create();
    form->setPosition(100, 50);
    Sprite* child = Sprite::createWithTexture(solidTexture({0, 255, 0, 255}));
    child->setPosition(10, 10);
    form->addChild(child);
    _paint->begin();
    _paint->draw(form);
    _paint->end();
    RefPtr<Image> image(_paint->newImage());
    // The child lies at (100 + 10, 50 + 10) = (110, 60), which is row 140 from the top. The form
    // has no scene, yet its own position counts.
    EXPECT_EQ(image->getPixel(110, 200 - 60), Color4B(0, 255, 0, 255));
}

class SaveTest : public RenderTextureTest {
protected:
    void TearDown() override {
        std::filesystem::remove_all(_folder);
        RenderTextureTest::TearDown();
    }
    // One folder per test and process: CTest runs the tests side by side, and suites of other
    // checkouts may run at the same time.
    std::string _folder = (std::filesystem::temp_directory_path() /
                           ("quillop_rt_save_" + std::to_string(::getpid()) + "_" +
                            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                              .string();
};

TEST_F(SaveTest, JpegIsWrittenAfterTheNextFrameWithoutAlpha) {
    std::filesystem::create_directories(_folder);
    stamp({60, 60});
    std::string reported;
    int calls = 0;
    _paint->saveToFile(_folder + "/shot.jpg", RenderTexture::Format::JPEG,
                       [&](RenderTexture*, const std::string& path) {
                           reported = path;
                           ++calls;
                       });
    // The callback must not run inside saveToFile() itself. It writes to locals of this test, so
    // the save has to end before the test does.
    EXPECT_EQ(calls, 0);
    _harness->step();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(reported, _folder + "/shot.jpg");
    RefPtr<Image> decoded(Image::create());
    ASSERT_TRUE(decoded->initWithFile(reported));
    EXPECT_EQ(decoded->getWidth(), 300);
    EXPECT_EQ(decoded->getHeight(), 200);
    // An unpainted point: transparent in the render texture, but JPEG stores no alpha, so it comes
    // back opaque.
    EXPECT_EQ(decoded->getPixel(250, 20).a, 255);
    // The disc's centre, at row 200 - 60. JPEG loses some precision, so the red is only bounded
    // from below.
    EXPECT_GT(decoded->getPixel(60, 140).r, 200);
    _harness->step();
    EXPECT_EQ(calls, 1);
}

TEST_F(SaveTest, EmptyNameSavesUnderTheDefaultNameInTheWritableFolder) {
    const std::string saved = FileUtils::getInstance().getWritablePath();
    FileUtils::getInstance().setWritablePath(_folder + "/");
    std::string reported;
    // Nothing has created the folder in this test, so the save has to make it.
    _paint->saveToFile("", RenderTexture::Format::PNG,
                       [&](RenderTexture*, const std::string& path) { reported = path; });
    _harness->step();
    // Put back after the step that writes the file, and before the checks, so a failed check does
    // not leave the path changed.
    FileUtils::getInstance().setWritablePath(saved);
    EXPECT_EQ(reported, _folder + "/capture.png");
    EXPECT_TRUE(std::filesystem::exists(reported));
}

TEST_F(SaveTest, RenderTextureDyingFirstCancelsTheSave) {
    bool called = false;
    _paint->saveToFile(_folder + "/never.jpg", RenderTexture::Format::JPEG,
                       [&](RenderTexture*, const std::string&) { called = true; });
    _paint = nullptr;
    // Dropping _paint leaves the pool's reference from create(). Clearing the pool drops that too,
    // so the texture is gone before the frame that would have saved it.
    AutoreleasePool::getInstance().clear();
    _harness->step();
    EXPECT_FALSE(called);
    EXPECT_FALSE(std::filesystem::exists(_folder + "/never.jpg"));
}

TEST_F(RenderTextureTest, FilteringSetBeforeTheNextStrokeStillApplies) {
    // A half-painted 2 x 1 picture stretched 100 times: nearest sampling keeps a hard edge.
    RefPtr<RenderTexture> small(RenderTexture::create(2, 1));
    small->beginWithClear(0, 0, 0, 0);
    small->end();
    // Set between two begin() calls on purpose: the second must not bring the default filtering
    // back.
    small->getTexture()->setAliasTexParameters();
    Sprite* dot = Sprite::createWithTexture(solidTexture({255, 0, 0, 255}, 1, 1));
    // A 1 x 1 dot centred here covers the left of the two pixels exactly.
    dot->setPosition(0.5f, 0.5f);
    small->begin();
    small->draw(dot);
    small->end();
    small->setPosition(480, 320);
    small->setScale(100);
    _scene->addChild(small.get());
    // The picture spans x 380 to 580 with the pixels meeting at 480. Linear filtering would mix
    // them 5 units from that edge, giving about 55% red here and 45% on the other side.
    EXPECT_THAT(pixelAt({480 - 5, 320}), NearColor(Color4B(255, 0, 0, 255)));
    EXPECT_THAT(pixelAt({480 + 5, 320}), NearColor(Color4B(0, 0, 0, 255)));
}
