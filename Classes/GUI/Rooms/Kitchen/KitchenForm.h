#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/EntryTask.h"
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
    static void applyChairSkin(engine::SkeletonNode* skeleton);

    std::unique_ptr<HubCore> _hub;
    std::unique_ptr<EntryTask> _lampTask;
    engine::SkeletonNode* _lampSkeleton = nullptr;
    engine::ui::Widget* _lampPanel = nullptr;
    engine::Node* _lampShadow = nullptr;
};
