#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/EntryTask.h"
#include "GUI/Kit/HubCore.h"

#include <memory>

// The toilet's room hub: the flush toilet, the mirror and the sink. On a fresh visit the player first
// hangs the loose towel on its empty holder; the hero then walks in. A smell rises from the flush
// toilet while it is broken, and the repaired sink wears the tap style chosen in its repair (skins
// "01" to "06").
class ToiletForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Toilet.csb";
    static constexpr const char* SINK_TAP_PARAMETER = "Toliet_SinkTap";

    ToiletForm();
    static ToiletForm* create();
    ~ToiletForm() override;
    bool init() override;

    HubCore& hub() { return *_hub; }
    ItemWidget* towel() const { return _towelTask ? _towelTask->tool() : nullptr; }

private:
    void createUI();
    void startTowelTask();
    void showTowelHung() const;
    bool showFixed(int windowId, engine::SkeletonNode* skeleton, bool celebrating);
    void setSmellShown(bool shown) const;
    static void applySinkSkin(engine::SkeletonNode* skeleton);

    std::unique_ptr<HubCore> _hub;
    engine::Node* _smell = nullptr;
    engine::Node* _holderEmpty = nullptr;
    engine::Node* _holderHung = nullptr;
    engine::ui::ImageView* _looseTowel = nullptr;
    std::unique_ptr<EntryTask> _towelTask;
};
