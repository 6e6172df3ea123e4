/*
 * Ties the loading resources to the object's lifetime, so an owner that holds it as a member has
 * them before addTo() builds the layout.
 */
#include "GUI/Screens/LoadingAnimation.h"

#include "Entity/ResourceManager.h"
#include "Scene/Node.h"
#include "UI/LayoutLoader.h"
#include "UI/Timeline.h"

namespace {
constexpr const char* LAYOUT = "ui/UI_Loading.csb";
constexpr Resource_EnumID RESOURCE_SCENE = RESOURCE_GROUP_LOADING;
} // namespace

LoadingAnimation::LoadingAnimation() {
    ResourceManager::getInstance()->loadResourceByScene(RESOURCE_SCENE);
}

LoadingAnimation::~LoadingAnimation() {
    ResourceManager::getInstance()->removeResourceByScene(RESOURCE_SCENE, true);
}

engine::Node* LoadingAnimation::addTo(engine::Node* parent) {
    engine::Node* root = engine::ui::LayoutLoader::createNode(LAYOUT);
    if (!root)
        return nullptr;
    parent->addChild(root, 1);
    // The timeline is made from the same file as the root, because it animates nodes of the tree
    // it is run on.
    engine::ui::Timeline* timeline = engine::ui::LayoutLoader::createTimeline(LAYOUT);
    timeline->play("aniLoading", true);
    root->runAction(timeline);
    return root;
}
