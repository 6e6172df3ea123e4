/*
 * Checks that the application base class tracks the live instance and reaches a game's overrides.
 * The instance pointer and the context attributes are static, so a test has to leave both as it
 * found them.
 */
#include "Platform/Application.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class TestApplication : public engine::Application {
public:
    void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 0, 16, 0, 4}); }
    bool applicationDidFinishLaunching() override { return true; }
};

TEST(Application, LiveInstanceFollowsConstructionAndDestruction) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    auto first = std::make_unique<TestApplication>();
    EXPECT_EQ(engine::Application::getInstance(), first.get());

    // A replacement is built while the old one still lives, then the old one is destroyed.
    auto second = std::make_unique<TestApplication>();
    EXPECT_EQ(engine::Application::getInstance(), second.get());
    // Destroying the older instance must not clear the pointer, which by now belongs to the
    // second.
    first.reset();
    EXPECT_EQ(engine::Application::getInstance(), second.get());

    second.reset();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST(Application, HooksReachTheGameOverrides) {
    // A copy, since the hook below overwrites the shared attributes and the last line has to put
    // the old ones back.
    engine::GLContextAttrs saved = engine::Application::getGLContextAttrs();
    EXPECT_EQ(saved.stencil, 8) << "clipping needs a stencil buffer by default";
    TestApplication app;
    // Calling through the base type shows that the hooks are dispatched virtually.
    engine::Application& base = app;
    base.initGLContextAttrs();
    const engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.alpha, 0);
    EXPECT_EQ(attrs.depth, 16);
    EXPECT_EQ(attrs.multisamplingCount, 4);
    EXPECT_TRUE(base.applicationDidFinishLaunching());
    base.applicationDidEnterBackground();
    base.applicationWillEnterForeground();
    engine::Application::setGLContextAttrs(saved);
}

} // namespace
