#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/HubCore.h"

#include <memory>

// The kitchen's room hub: the chair, the closet and the fridge in a dark room. On a fresh visit the
// player first taps the ceiling lamp on; the hero then walks in. The chair shows the colour it was
// painted in (skins "01" to "05"). A returning visit finds the room lit.
class KitchenForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Kitchen.csb";
    static constexpr const char* CHAIR_PARAMETER = "Kitchen_ChairFix";
    static constexpr int LAMP_WINDOW = 45;

    KitchenForm();
    static KitchenForm* create();
    ~KitchenForm() override;
    bool init() override;

    HubCore& hub() { return *_hub; }
    engine::SkeletonNode* lampSkeleton() const { return _lampSkeleton; }

private:
    void createUI();
    void buildLamp();
    void startLampTask();
    void showLampOn();
    void onTouchLampCallback(engine::ui::Widget::TouchEventType type);
    static void applyChairSkin(engine::SkeletonNode* skeleton);

    std::unique_ptr<HubCore> _hub;
    engine::SkeletonNode* _lampSkeleton = nullptr;
    engine::ui::Widget* _lampPanel = nullptr;
    engine::Node* _lampShadow = nullptr;
};
