/*
 * Builds one scene from many node kinds, lets an input script wait, tap the button and save a
 * picture, then checks that picture. SetUp picks the output folder and fills the scene, the test
 * reads the saved file back and samples it, and TearDown deletes the folder unless the environment
 * named it. Scene y counts up from the bottom while picture rows count down from the top, so the
 * checks use row = 640 - y.
 */
#include "engine/GlyphPixels.h"
#include "engine/gl/GLTestSupport.h"

#include "Effects/ParticleSystem.h"
#include "Scene/ClippingNode.h"
#include "Scene/DrawNode.h"
#include "Scene/RenderTexture.h"
#include "Skeleton/SkeletonNode.h"
#include "Testing/InputScript.h"
#include "UI/Button.h"
#include "UI/Layout.h"
#include "UI/Text.h"

#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <unistd.h>

using namespace engine;

// One of every node kind, shot through an input script. QUILLOP_SHOT_DIR keeps the picture there.
class ShowcaseTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A skip inside the base SetUp ends only that call, so this method has to return by
        // itself. _folder then stays empty.
        if (IsSkipped())
            return;
        const char* keep = std::getenv("QUILLOP_SHOT_DIR");
        _keep = keep != nullptr;
        // The process id keeps test processes that run at once from sharing one folder and
        // deleting each other's pictures.
        _folder = keep ? std::string(keep)
                       : (std::filesystem::temp_directory_path() /
                          ("quillop_showcase_" + std::to_string(::getpid())))
                             .string();
        std::filesystem::create_directories(_folder);
        // Has to come before buildScene, which names its pictures and skeleton relative to the
        // fixtures folder.
        FileUtils::getInstance().addSearchPath(std::string(QUILLOP_SOURCE_DIR) + "/tests/fixtures");
        buildScene();
    }
    void TearDown() override {
        // After a skip _folder is empty and there is nothing to remove.
        if (!_keep && !_folder.empty())
            std::filesystem::remove_all(_folder);
        GLTest::TearDown();
    }

    // The test below samples these positions by number, so moving a node here means changing the
    // sample points there.
    void buildScene() {
        ui::Layout* sky = ui::Layout::create();
        sky->setContentSize({960, 640});
        sky->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        sky->setBackGroundColor({30, 40, 70});
        sky->setBackGroundColorOpacity(255);
        _scene->addChild(sky, -10);

        // Scale 4 gives an 80 x 80 square over x 40 to 120. The green one, with z 1, covers it
        // from x 70 on, so the test samples red at x 60.
        addSprite({220, 60, 50, 255}, {80, 560})->setScale(4);
        addSprite({60, 180, 80, 255}, {110, 530}, 1)->setScale(4);
        Sprite* label = Sprite::create("imgs/label.png");
        label->setPosition(320, 560);
        _scene->addChild(label);

        ui::Text* title = ui::Text::create("Quillop renderer", "", 36);
        title->setPosition({640, 560});
        _scene->addChild(title);

        ui::Button* button = ui::Button::create("imgs/ui_btn_ok.png");
        // The script's tapnode step finds the button by this name.
        button->setName("Btn_Ok");
        button->setTitleText("OK");
        button->setTitleFontSize(28);
        button->setPosition({820, 400});
        _scene->addChild(button);

        ClippingNode* clip = ClippingNode::create(Sprite::create("imgs/ellipse.png"));
        clip->setAlphaThreshold(0);
        clip->setPosition(150, 380);
        clip->setScale(2.5f);
        RenderTexture* paint = RenderTexture::create(100, 60);
        // Strokes go into the texture between beginWithClear and end. Clearing to zero alpha
        // leaves the area around the circles transparent.
        paint->beginWithClear(0, 0, 0, 0);
        // The brush gets no parent, so this RefPtr holds it while it is drawn at three places. The
        // middle circle, at x 45 with radius 25, covers the centre of the 100 x 60 texture.
        RefPtr<DrawNode> brush(DrawNode::create());
        brush->drawSolidCircle({}, 25, 0, 50, {1, 0.8f, 0.1f, 1});
        for (float x : {10.0f, 45.0f, 90.0f}) {
            brush->setPosition(x, 30);
            paint->draw(brush.get());
        }
        paint->end();
        clip->addChild(paint);
        _scene->addChild(clip);

        DrawNode* shapes = DrawNode::create();
        shapes->drawSolidPoly({{400, 300}, {520, 300}, {460, 420}}, {0.2f, 0.6f, 1, 1});
        shapes->drawSolidCircle({600, 360}, 50, 0, 40, {1, 1, 1, 0.6f});
        _scene->addChild(shapes);

        // With 80 births a second and a life of 1 second, about 80 particles are alive at once,
        // which just fits maxParticles.
        ParticleConfig sparks;
        sparks.maxParticles = 80;
        sparks.emissionRate = 80;
        sparks.life = 1;
        sparks.speed = 120;
        sparks.angleVariance = 180;
        sparks.startSize = 10;
        sparks.endSize = 2;
        sparks.startColor = {1, 0.5f, 0.1f, 1};
        sparks.endColor = {1, 1, 0.2f, 0};
        sparks.blendMode = ParticleBlendMode::Additive;
        ParticleSystem* particles = ParticleSystem::createWithConfig(sparks);
        particles->setPosition(760, 180);
        _scene->addChild(particles);

        // Glyph pictures: tools, objects and the hero, as the game's placeholders show them.
        const char* glyphs[] = {"saw",     "hammer", "wrench", "screwdriver", "sofa",
                                "bathtub", "toilet", "fish",   "hero"};
        for (std::size_t i = 0; i < std::size(glyphs); ++i) {
            Sprite* glyph = Sprite::create(std::string("imgs/showcase/") + glyphs[i] + ".png");
            // The centres run from x 60 to 60 + 8 * 95 = 820. The crops in the test use the same
            // start and step.
            glyph->setPosition(static_cast<float>(60 + i * 95), 240);
            _scene->addChild(glyph);
        }

        SkeletonNode* night = SkeletonNode::createWithFile("skeleton/night.json", "skeleton/night.atlas");
        // On null the scene is built without the skeleton and the test goes on.
        if (night) {
            night->setScale(0.25f);
            night->setPosition(200, 40);
            _scene->addChild(night);
        }
    }

    std::string _folder;
    // True when the environment named the folder, whose pictures must then outlive the test.
    bool _keep = false;
};

TEST_F(ShowcaseTest, ScriptedShotSavesTheFrame) {
    // The word after shot becomes the file name, so the run leaves showcase.png in _folder.
    auto script = InputScript::parse("wait 0.5\ntapnode Btn_Ok\nshot showcase\n", "showcase.txt");
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->run(*_harness, _folder));
    RefPtr<Image> shot(Image::create());
    ASSERT_TRUE(shot->initWithFile(_folder + "/showcase.png"));
    EXPECT_EQ(shot->getWidth(), 960);
    EXPECT_EQ(shot->getHeight(), 640);
    // The red square (scaled to 80 x 80 around (80, 560)) at view row 640 - 560.
    EXPECT_THAT(shot->getPixel(60, 70), NearColor(Color4B(220, 60, 50, 255)));
    // The painted strokes inside the ellipse, and the sky outside it.
    EXPECT_THAT(shot->getPixel(150, 260), NearColor(Color4B(255, 204, 26, 255)));
    // This is scene point (30, 450), 120 left of the clip's centre and 70 above it.
    EXPECT_THAT(shot->getPixel(30, 190), NearColor(Color4B(30, 40, 70, 255)));
    // The glyph pictures (80 x 80 around (60 + 95 i, 240), view row 400) show in colour; the white
    // bathtub and toilet (5, 6) have too few vivid pixels for this measure.
    for (int i : {0, 1, 2, 3, 4, 7, 8}) {
        std::vector<uint8_t> crop;
        // For i = 1 this copies columns 115 to 194 of rows 360 to 439, row by row with four bytes
        // a pixel, as initWithRawData is given them below.
        for (int y = 360; y < 440; ++y) {
            for (int x = 20 + 95 * i; x < 100 + 95 * i; ++x) {
                Color4B c = shot->getPixel(x, y);
                crop.insert(crop.end(), {c.r, c.g, c.b, c.a});
            }
        }
        RefPtr<Image> glyph(Image::create());
        ASSERT_TRUE(glyph->initWithRawData(80, 80, crop.data()));
        EXPECT_TRUE(isColourPicture(*glyph)) << i;
    }
}
