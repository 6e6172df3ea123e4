#pragma once

#include "GUI/Form.h"
#include "GUI/LayoutNodes.h"
#include "UI/Widget.h"

class RoleArmature;

// The room-done screen (window 12), built by the game scene as its current form: a title light, a
// victory skeleton, the hero walking in, confetti, a victory sound and a narrator line. Its close
// button returns to the hall 0.2 s after the release.
class CelebrateForm : public Form {
public:
    CelebrateForm() : Form(WINDOW_ID_CELEBRATE) {}
    ~CelebrateForm() override;

    void onEnter() override;
    RoleArmature* getHero() const { return _hero; }

    static constexpr const char* LAYOUT = "ui/UI_Celebrate.csb";
    static constexpr float BACK_TO_HALL_DELAY = 0.2f;

private:
    void createUI();
    void placeForNativeAd(engine::Node* title, engine::Node* skeleton);
    void addHero();
    void onClose(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type);

    LayoutNodes _layout;
    RoleArmature* _hero = nullptr;
};
