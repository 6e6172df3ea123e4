/*
 * Dresses a result popup's title and tells its forms whether to leave room for an advertisement.
 * It keeps no state, and light and title are handled separately, so the light still turns when
 * there is no title.
 */
#include "GUI/Screens/CelebrationTitle.h"

#include "Actions/Actions.h"
#include "SDK/KivSDK.h"
#include "Skeleton/SkeletonNode.h"

using namespace engine;

SkeletonNode* CelebrationTitle::build(Node* title, Node* light, const std::string& skeletonFile,
                                      const std::string& atlasFile) {
    if (light) {
        light->setLocalZOrder(-1);
        // Turning and fading in run side by side: one turn takes 5 seconds and repeats, while the
        // fade is over after 2.
        light->runAction(RepeatForever::create(RotateBy::create(5.0f, 360.0f)));
        light->setOpacity(0);
        light->runAction(FadeIn::create(2.0f));
    }
    if (!title)
        return nullptr;
    title->setOpacity(0);
    // Without this the title's zero opacity would pass down to the skeleton added below and hide
    // it as well.
    title->setCascadeOpacityEnabled(false);
    SkeletonNode* skeleton = SkeletonNode::createWithFile(skeletonFile, atlasFile, 1.0f);
    if (!skeleton)
        return nullptr;
    const Size& size = title->getContentSize();
    skeleton->setPosition(size.width * 0.5f * title->getScaleX(), size.height * 0.5f * title->getScaleY());
    title->addChild(skeleton, 10);
    return skeleton;
}

bool CelebrationTitle::nativeAdMode() {
    KivSDK* host = KivSDK::getInstance();
    return host->isNativeWithNgs() && host->haveNativeAd();
}
