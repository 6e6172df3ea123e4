#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/EntryTask.h"
#include "GUI/Kit/HubCore.h"

#include <memory>

// The living room's hub: the bunk bed, the lamp and the wardrobe. On a fresh visit a chair stands
// out of place, and the player drags it to its place before the hero walks in; later visits show it
// in place. The bed shows the colour its ladder was painted in (skins "01" to "05").
class LivingRoomForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_LivingRoom.csb";
    static constexpr const char* BED_PARAMETER = "LivingRoom_BedFix";

    LivingRoomForm();
    static LivingRoomForm* create();
    ~LivingRoomForm() override;
    bool init() override;

    HubCore& hub() { return *_hub; }
    EntryTask* entryTask() const { return _chairTask.get(); }

private:
    void createUI();
    void startChairTask();
    void showChairInPlace(bool inPlace) const;
    static bool showFixed(int windowId, engine::SkeletonNode* skeleton);

    std::unique_ptr<HubCore> _hub;
    std::unique_ptr<EntryTask> _chairTask;
    engine::ui::Widget* _looseChair = nullptr;
    engine::ui::Widget* _placedChair = nullptr;
};
