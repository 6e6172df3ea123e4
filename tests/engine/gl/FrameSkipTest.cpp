/*
 * Plays one scripted scene twice, with a draw interval of 1 and then 7, and compares what the two
 * runs leave. The scene mixes timed motion, particles and a render-texture save that ends in a
 * callback, so a step that hung on drawing would change the frame count, the square's place or a
 * shot. Both runs write their shots into subfolders of one temporary folder, which also serves as
 * the writable path and is removed in teardown.
 */
#include "engine/gl/GLTestSupport.h"

#include "Actions/Tweens.h"
#include "Effects/ParticleSystem.h"
#include "Events/EventDispatcher.h"
#include "Events/EventListener.h"
#include "Events/Touch.h"
#include "Scene/RenderTexture.h"
#include "Testing/InputScript.h"

#include <filesystem>
#include <unistd.h>

using namespace engine;

// A replay that draws only some frames plays the same game and saves the same shots as one that
// draws them all.
class FrameSkipTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // GTEST_SKIP in the base returns from the base method alone, so the skip has to be asked
        // for again here.
        if (IsSkipped())
            return;
        _folder =
            std::filesystem::temp_directory_path() / ("quillop_frameskip_" + std::to_string(::getpid()));
        _savedWritablePath = FileUtils::getInstance().getWritablePath();
        FileUtils::getInstance().setWritablePath(_folder.string() + "/");
    }
    void TearDown() override {
        // TearDown runs after a skipped SetUp too. The saved path is then still empty and must not
        // replace the real one.
        if (!_savedWritablePath.empty())
            FileUtils::getInstance().setWritablePath(_savedWritablePath);
        std::filesystem::remove_all(_folder);
        GLTest::TearDown();
    }

    // A sliding square, seeded sparks, and a tap whose render-texture save shows a mark once
    // written: what a run leaves, frame by frame.
    struct Run {
        bool played = false;
        std::uint64_t frames = 0;
        Vec2 squareAt;
        bool saved = false;
    };
    Run play(int drawEvery, const std::string& shots) {
        // Replaces the harness from GLTest::SetUp. The new one is built before the assignment
        // destroys the old one, so both exist for a moment.
        _harness = std::make_unique<TestHarness>(7);
        _harness->setDrawEvery(drawEvery);
        Scene* scene = Scene::create();
        _harness->director()->runWithScene(scene);
        // addSprite() adds to _scene when no parent is given, so it has to point at this run's
        // scene.
        _scene = scene;
        Sprite* square = addSprite({220, 60, 50, 255}, {100, 500});
        square->setScale(3);
        // The script's waits alone take 1.28 of these 1.3 seconds. After the first 0.35 the square
        // is near (288, 419), so a lost or extra frame shows in its place.
        square->runAction(MoveBy::create(1.3f, {700, -300}));
        ParticleConfig sparks;
        sparks.emissionRate = 60;
        sparks.speed = 150;
        sparks.angleVariance = 180;
        sparks.startSize = 12;
        ParticleSystem* particles = ParticleSystem::createWithConfig(sparks);
        particles->setPosition(480, 320);
        scene->addChild(particles);
        RenderTexture* paint = RenderTexture::create(40, 40);
        paint->beginWithClear(0, 1, 0, 1);
        paint->end();
        paint->setPosition(800, 500);
        scene->addChild(paint);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](Touch*) { return true; };
        listener->onTouchEnded = [paint, this](Touch*) {
            // The mark is added by the save's callback and not by the tap, so it appears only once
            // a path has been reported.
            paint->saveToFile("paint.png", RenderTexture::Format::PNG,
                              [this](RenderTexture*, const std::string& path) {
                                  if (!path.empty())
                                      addSprite({255, 255, 255, 255}, {880, 80})->setName("Img_Saved");
                              });
        };
        _harness->director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, paint);
        std::filesystem::create_directories(shots);
        // The names after "shot" are the files the test opens later, so the two lists must agree.
        auto script = InputScript::parse("wait 0.35\nshot early\ntap 200 150\nexpect Img_Saved\n"
                                         "shot tapped\nwait 0.53\nexpect Img_Saved\nshot late\nwait 0.4\n",
                                         "skip.txt");
        Run run;
        run.played = script && script->run(*_harness, shots);
        run.frames = _harness->framesStepped();
        // Read before end(), so that the result does not depend on the square outliving it.
        run.squareAt = square->getPosition();
        run.saved = std::filesystem::exists(_folder / "paint.png");
        _harness->director()->end();
        return run;
    }

    std::filesystem::path _folder;
    std::string _savedWritablePath;
};

TEST_F(FrameSkipTest, SkippingDrawsChangesNeitherShotsNorState) {
    const std::string every = (_folder / "every").string();
    const std::string skipping = (_folder / "skipping").string();
    Run all = play(1, every);
    Run some = play(7, skipping);
    EXPECT_TRUE(all.played);
    EXPECT_TRUE(some.played);
    EXPECT_EQ(some.frames, all.frames);
    EXPECT_EQ(some.squareAt, all.squareAt);
    EXPECT_TRUE(some.saved);
    for (const char* shot : {"early", "tapped", "late"}) {
        RefPtr<Image> expected(Image::create());
        RefPtr<Image> actual(Image::create());
        ASSERT_TRUE(expected->initWithFile(every + "/" + shot + ".png")) << shot;
        ASSERT_TRUE(actual->initWithFile(skipping + "/" + shot + ".png")) << shot;
        // Equal lengths are required first: std::equal reads as many bytes from the expected
        // picture as the actual one has.
        ASSERT_EQ(actual->getDataLength(), expected->getDataLength()) << shot;
        EXPECT_TRUE(
            std::equal(actual->getData(), actual->getData() + actual->getDataLength(), expected->getData()))
            << shot;
    }
}
