#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/EntryTask.h"
#include "GUI/Kit/HubCore.h"

#include <memory>
#include <string>

namespace engine {
class Scene;
}

// The bathroom's room hub: the lamp, the floor drain and the bathtub behind a closed door. On a fresh
// visit the player first taps the door open; the hero then walks in. The bathtub shows the colour it
// was painted in (skins "01" to "05"), and plays its own filling chain when it is celebrated or tapped.
// A returning visit shows the door closed again.
class BathroomForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Bathroom.csb";
    static constexpr const char* BATHTUB_PARAMETER = "Bathroom_BathtubFix";
    static constexpr int HERO_Z = 50;

    BathroomForm();
    // A scene holding a new hub.
    static engine::Scene* scene();
    static BathroomForm* create();
    ~BathroomForm() override;
    bool init() override;

    HubCore& hub() { return *_hub; }

private:
    void createUI();
    void startDoorTask();
    bool showFixed(int windowId, engine::SkeletonNode* skeleton, bool celebrating) const;
    bool onFixedTapped(int windowId, engine::SkeletonNode* skeleton, engine::ui::Widget* panel);
    // The tub runs its water, then splashes in its good loop; `first` names how the water comes.
    static void playBathtubChain(engine::SkeletonNode* skeleton, const std::string& first);
    static void applyBathtubSkin(engine::SkeletonNode* skeleton);

    std::unique_ptr<HubCore> _hub;
    std::unique_ptr<EntryTask> _doorTask;
    engine::ui::Widget* _door = nullptr;
    engine::Node* _doorClosed = nullptr;
};
