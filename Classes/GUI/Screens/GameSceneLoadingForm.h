#pragma once

#include "GUI/Form.h"
#include "GUI/Screens/LoadingAnimation.h"

// The overlay the game scene shows while it switches forms (window 11): the loading animation, a
// native advertisement when the host has one, and after a fixed 3.0 s the game scene's
// finishLoading. Removing the overlay cancels that call. The back key is consumed and does nothing.
class GameSceneLoadingForm : public Form {
public:
    static constexpr float SHOW_TIME = 3.0f;

    static GameSceneLoadingForm* create() { return initOrRelease(new GameSceneLoadingForm()); }

    bool init() override;

private:
    GameSceneLoadingForm() : Form(WINDOW_ID_GAME_SCENE_LOADING) {}
    void createUI();
    // Half scale at a quarter of the window height, making room for the advertisement.
    void makeRoomForNativeAd();

    LoadingAnimation _animation;
    engine::Node* _rootNode = nullptr;
};
