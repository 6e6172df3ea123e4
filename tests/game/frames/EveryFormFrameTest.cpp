// Every form in the table of window ids, built as the game builds it from a fresh start (the kitchen
// dark, the rooms unrepaired), comes out the same to the last byte whether the renderer leaves out
// what cannot show or draws every shape as asked.
#include "Drawing/Renderer.h"
#include "Render/Image.h"
#include "Render/TextureCache.h"
#include "engine/gl/GLTestSupport.h"
#include "game/screens/ScreensTestSupport.h"

::testing::Environment* const glEnvironment = ::testing::AddGlobalTestEnvironment(new GLEnvironment());

namespace {

// Early in a form's entrance (heroes walking in, trays flying out) and once it has settled.
constexpr float ENTRANCE_SECONDS = 0.3f;
constexpr float SETTLED_SECONDS = 2.5f;

class EveryFormFrame : public ScreensTest {
protected:
    void SetUp() override {
        if (!testWindow())
            GTEST_SKIP() << "no GL context";
        ScreensTest::SetUp();
        engine::TextureCache::getInstance().reloadPlaceholders();
        engine::setLogSink([](const std::string&) {});
    }
    void TearDown() override {
        if (!testWindow())
            return;
        engine::Renderer::getInstance().setHiddenShapeCulling(true);
        ScreensTest::TearDown();
        engine::setLogSink(nullptr);
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
    }

    static engine::RefPtr<engine::Image> frame(bool culling) {
        engine::Renderer& renderer = engine::Renderer::getInstance();
        renderer.setHiddenShapeCulling(culling);
        renderer.drawScene(engine::Director::getInstance()->getRunningScene());
        return engine::RefPtr<engine::Image>(renderer.readFrame());
    }
    // Bytes that differ between the running scene drawn with every shape and as the renderer draws it.
    static std::size_t differingBytes() {
        const engine::RefPtr<engine::Image> everything = frame(false);
        const engine::RefPtr<engine::Image> drawn = frame(true);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn->getDataLength(); ++i)
            differing += drawn->getData()[i] != everything->getData()[i] ? 1 : 0;
        return differing;
    }
};

TEST_F(EveryFormFrame, LooksTheSameWithWhatCannotShowLeftOut) {
    for (int id : WindowForms::formIds()) {
        SCOPED_TRACE("window id " + std::to_string(id));
        Player::getInstance()->reset();
        runGameScene()->setCurrentForm(id);
        _gameScene->finishLoading();
        ASSERT_NE(currentForm(), nullptr);
        _harness.advance(ENTRANCE_SECONDS);
        EXPECT_EQ(differingBytes(), 0u) << "in the entrance";
        _harness.advance(SETTLED_SECONDS - ENTRANCE_SECONDS);
        EXPECT_EQ(differingBytes(), 0u) << "settled";
    }
}

} // namespace
