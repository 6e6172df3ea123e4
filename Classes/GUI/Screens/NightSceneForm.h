#pragma once

#include "GUI/Form.h"
#include "GUI/LayoutNodes.h"
#include "Scene/Scene.h"

namespace engine {
class SkeletonNode;
}

// The scene between two days: a plain scene holding the night form.
class NightScene : public engine::Scene {
public:
    static engine::Scene* scene();
};

// Night turns to day in one skeleton animation with three sound cues. At its end the day's saved
// progress goes (the board flag and the six room finish keys; the day count stays) and a new game
// scene fades in on the hall. The back key does nothing here.
class NightSceneForm : public Form {
public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Night.csb";
    static constexpr const char* SKELETON_FILE = "skeleton/night/zhouyejiaoti.json";
    static constexpr const char* ATLAS_FILE = "skeleton/night/zhouyejiaoti.atlas";

    // Null when the initialisation fails.
    static NightSceneForm* createInst();
    bool init() override;
    void onExit() override;

    // The day's saved progress goes: the board flag and the six room finish keys (the day stays).
    static void clearDayProgress();

private:
    NightSceneForm() : Form(WINDOW_ID_NIGHT_SCENE) {}

    void createUI();
    static void playCue(const std::string& eventName);
    static void startNewDay();

    LayoutNodes _layout;
    engine::SkeletonNode* _skeleton = nullptr;
};
