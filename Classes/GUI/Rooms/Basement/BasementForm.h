#pragma once

#include "GUI/Form.h"
#include "GUI/Item/ItemWidget.h"
#include "GUI/Kit/HubCore.h"

#include <memory>
#include <vector>

// The basement's room hub: the sofa, the wall and the stairs behind a door taped shut. On a fresh
// visit the player first cuts the three tapes with the scissors (item 17, made a rubbing tool).
class BasementForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Basement.csb";
    static constexpr int SCISSORS_ITEM = 17;

    static BasementForm* create();
    ~BasementForm() override;
    bool init() override;

    HubCore& hub() { return *_hub; }

    BasementForm();

private:
    void createUI();
    void startTapeCutting();
    void showDoorOpen();
    void onScissorsTrigger(ItemWidget* scissors);
    void showScissorsHint();
    engine::Node* cutPicture(const engine::Node* tape) const;

    std::unique_ptr<HubCore> _hub;
    ItemWidget* _scissors = nullptr;
    std::vector<engine::ui::Widget*> _tapes;
};
