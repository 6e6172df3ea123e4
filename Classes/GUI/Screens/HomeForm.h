#pragma once

#include "GUI/Form.h"
#include "GUI/LayoutNodes.h"
#include "UI/Widget.h"

#include <functional>

namespace engine {
class Scene;
}

// The title screen: home music, the house with its clouds and sign, the logo, four heroes walking to
// their places, the sound switch, the parents' button and the start button. The start button spins
// in 2.0 s after the screen is built, takes touches from 3.0 s on, and opens the game scene 1.0 s
// after its release.
class HomeForm : public Form {
public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Home.csb";

    static engine::Scene* scene();
    // Null when the initialisation fails.
    static HomeForm* createInst();
    ~HomeForm() override;
    bool init() override;

    void onClickSoundOnCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickSoundOffCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickToParenetsCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    HomeForm();

    void createUI();
    void prepareButtons();
    void prepareStartButton();
    void addBackgroundSkeletons();
    void showLogo();
    void walkHeroesIn();
    // Press feedback on touch began, the action (after the scale is set back) on release.
    void pressThen(engine::Ref* sender, engine::ui::Widget::TouchEventType type,
                   const std::function<void()>& action);
    void onStartTouch(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type);
    void refreshSoundButtons();

    LayoutNodes _layout;
    engine::ui::Widget* _btnSoundOn = nullptr;
    engine::ui::Widget* _btnSoundOff = nullptr;
    engine::ui::Widget* _btnMoreGame = nullptr;
    engine::ui::Widget* _btnParent = nullptr;
    engine::ui::Widget* _btnStartGame = nullptr;
};
