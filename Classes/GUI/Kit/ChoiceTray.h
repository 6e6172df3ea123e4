#pragma once

#include "GUI/Kit/MiniGameKit.h"

#include <functional>
#include <string>

// A tray of look choices: tapping a button (sound 11) records its tag as the choice and sends a
// copy of it flying from where it stands to the object, which then shows the button's picture;
// "Btn_Finish" confirms the choice (kept as a Player parameter when the game names a key).
class ChoiceTray {
public:
    struct Config {
        engine::Node* tray = nullptr;
        std::string buttonPattern = "Img_Tools_%d";
        int count = 0;
        // Button i's tag is i + tagOffset (0 or -1 in the rooms).
        int tagOffset = 0;
        // The object's picture that takes the chosen look.
        engine::ui::ImageView* target = nullptr;
        std::string parameterKey;
        std::function<void(int choice)> chosen;
        std::function<void()> confirmed;
    };
    static constexpr float FLIGHT_TIME = 0.5f;

    ChoiceTray(MiniGameKit& kit, Config config);

    void open();
    int choice() const { return _choice; }

    // A copy of `button` in `root` at z 50 at the button's world point flies in 0.5 s to the world
    // point of `target`, runs `arrived` and removes itself.
    static void cloneAndFly(engine::Node* root, engine::ui::ImageView* button, const engine::Node* target,
                            std::function<void()> arrived);

private:
    void onButton(engine::ui::ImageView* button, engine::ui::Widget::TouchEventType type);
    void onFinish(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type);

    MiniGameKit& _kit;
    Config _config;
    int _choice = -1;
};
