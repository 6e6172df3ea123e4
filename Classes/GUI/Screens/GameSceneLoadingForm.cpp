/*
 * Covers a form switch with an animation for a fixed time, then hands control back to the game
 * scene. The timer belongs to this node, so it runs only while the overlay stays in the scene.
 */
#include "GUI/Screens/GameSceneLoadingForm.h"

#include "GUI/Screens/GameScene.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"

bool GameSceneLoadingForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void GameSceneLoadingForm::createUI() {
    _rootNode = _animation.addTo(this);
    delayExecute(this, SHOW_TIME, [] {
        // The advertisement goes first, because finishLoading removes this overlay and may bring
        // in a form with an advertisement of its own.
        KivSDK::getInstance()->hideNativeAd();
        if (GameScene* scene = GameScene::running())
            scene->finishLoading();
    });
    if (KivSDK::getInstance()->haveNativeAd()) {
        KivSDK::getInstance()->showNativeAdForLoading();
        makeRoomForNativeAd();
    }
}

void GameSceneLoadingForm::makeRoomForNativeAd() {
    engine::Node* icon = _rootNode ? _rootNode->getChildByName("Img_Icon") : nullptr;
    if (!icon)
        return;
    icon->setScale(0.5f);
    // In a window 640 high the icon ends up at y 160.
    icon->setPositionY(engine::Director::getInstance()->getWinSize().height * 0.25f);
}
