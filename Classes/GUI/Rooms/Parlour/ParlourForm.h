#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/EntryTask.h"
#include "GUI/Kit/HubCore.h"

#include <memory>

// The parlour's room hub: the piano, the television and the fish bowl. On a fresh visit the player
// first drags the loose remote control onto its place; the hero then walks in. Sour notes rise from
// the piano while it is broken, and the repaired fish bowl shows a swimming fish and the decoration
// chosen in its repair.
class ParlourForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Parlour.csb";
    static constexpr int SOUND_PIANO = 405;
    static constexpr float TV_TAP_PAUSE = 1.0f;
    static constexpr float CONTROLLER_HINT_DELAY = 1.0f;

    ParlourForm();
    static ParlourForm* create();
    ~ParlourForm() override;
    bool init() override;

    HubCore& hub() { return *_hub; }
    EntryTask* controllerTask() const { return _controllerTask.get(); }

private:
    void createUI();
    void startControllerTask();
    void showControllerPlaced() const;
    bool showFixed(int windowId) const;
    bool onFixedTapped(int windowId, engine::ui::Widget* panel);
    void showFishBowlInside() const;

    std::unique_ptr<HubCore> _hub;
    std::unique_ptr<EntryTask> _controllerTask;
    engine::Node* _pianoNotes = nullptr;
    engine::ui::ImageView* _looseController = nullptr;
    engine::ui::Widget* _placedController = nullptr;
};
