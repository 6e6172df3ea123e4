/*
 * Starts a scene on the director, checks that its child is running before the first frame, then
 * runs one frame and shuts down.
 */
#include "Scene/Director.h"
#include "Scene/Node.h"
#include "Scene/Scene.h"

#include <gtest/gtest.h>

namespace {

TEST(NodeSmoke, SceneRunsAndChildrenEnter) {
    auto* director = engine::Director::getInstance();
    auto* scene = engine::Scene::create();
    auto* child = engine::Node::create();
    scene->addChild(child);
    director->runWithScene(scene);
    EXPECT_TRUE(child->isRunning());
    director->mainLoop(1.0f / 60);
    director->end();
}

} // namespace
