#pragma once

#include "GUI/Kit/MiniGameKit.h"

#include <functional>
#include <string>

// A tray of look choices. Pressing a button plays sound 11; releasing it records its tag as the
// choice and sends a copy of it flying from where it stands to the object, which on landing is
// shown with the chosen picture. "Btn_Finish" confirms: pressing plays the form's button action and
// sound 11; releasing keeps the choice as a Player parameter where the game names a key, switches
// the button's touch off (one confirmation only) and runs `confirmed`.
class ChoiceTray {
public:
    // When "Btn_Finish" shows: at the first release of a button, at the first landing, or at once.
    enum class FinishShown { FIRST_CHOICE, FIRST_LANDING, AT_ONCE };
    // What the Player parameter keeps: the chosen tag as "%d", or the picture the object shows.
    enum class Stored { INDEX, PICTURE };

    struct Config {
        engine::Node* tray = nullptr;
        std::string buttonPattern = "Img_Tools_%d";
        int count = 0;
        // Button i's tag is i + tagOffset (0 or -1 in the rooms).
        int tagOffset = 0;
        // The choice kept when the player confirms without choosing.
        int firstChoice = 0;
        // The object's picture that takes the chosen look.
        engine::ui::ImageView* target = nullptr;
        // The picture a landing copy of the button tagged `choice` gives the object; empty keeps the
        // object's picture. Unset: the button's own picture.
        std::function<std::string(int choice)> pictureOf;
        FinishShown finishShown = FinishShown::AT_ONCE;
        // Every touch event of a button withdraws the hint first.
        bool cancelGuideOnEveryEvent = false;
        // Empty: the choice is not kept.
        std::string parameterKey;
        Stored stored = Stored::INDEX;
        std::function<void(int choice)> chosen;
        std::function<void()> confirmed;
    };
    static constexpr float FLIGHT_TIME = 0.5f;

    ChoiceTray(MiniGameKit& kit, Config config);

    void open();
    int choice() const { return _choice; }

    // A copy of `button` (its tag and picture) in `root` at z 50 at the button's world point flies in
    // 0.5 s to the world point of `target`, runs `arrived` and removes itself.
    static void cloneAndFly(engine::Node* root, engine::ui::ImageView* button, const engine::Node* target,
                            std::function<void()> arrived);
    // The object shows the picture kept under `key` when there is one (a later visit); else it keeps
    // its own.
    static void showStoredPicture(engine::ui::ImageView* object, const std::string& key);

private:
    void onButton(engine::ui::ImageView* button, engine::ui::Widget::TouchEventType type);
    void land(int choice, const std::string& buttonPicture);
    void onFinish(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type);
    void showFinish() const;

    MiniGameKit& _kit;
    Config _config;
    engine::ui::Widget* _finish = nullptr;
    int _choice;
};
