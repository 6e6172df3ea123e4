/*
 * Shows the loading animation and hands over to the title screen through the window table, without
 * depending on the title form's class.
 */
#include "GUI/Screens/LoadingForm.h"

#include "GUI/Screens/WindowForms.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"

engine::Scene* LoadingForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (LoadingForm* form = create())
        scene->addChild(form);
    return scene;
}

void LoadingForm::goHome() {
    if (engine::Scene* home = WindowForms::createScene(WINDOW_ID_HOME))
        engine::Director::getInstance()->replaceScene(home);
}

bool LoadingForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void LoadingForm::createUI() {
    _rootNode = _animation.addTo(this);
    // The wait starts even when the layout is missing, so start-up still moves on.
    delayExecute(this, SHOW_TIME, [] { goHome(); });
}
