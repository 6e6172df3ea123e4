#pragma once

#include "GUI/Form.h"
#include "GUI/Screens/LoadingAnimation.h"

namespace engine {
class Scene;
}

// The first screen of the start-up (window 0): the loading animation for 2.0 s, then the title
// screen (the scene registered for WINDOW_ID_HOME) without a transition. Without a title screen in
// the table it stays on the loading screen.
class LoadingForm : public Form {
public:
    static constexpr float SHOW_TIME = 2.0f;

    static LoadingForm* create() { return initOrRelease(new LoadingForm()); }
    // A plain scene holding a new loading screen.
    static engine::Scene* scene();
    // Replaces the running scene with the title screen.
    static void goHome();

    bool init() override;

private:
    LoadingForm() : Form(WINDOW_ID_LOADING) {}
    void createUI();

    LoadingAnimation _animation;
    engine::Node* _rootNode = nullptr;
};
