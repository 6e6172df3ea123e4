#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/ChoiceTray.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/TapOnce.h"
#include "UI/Timeline.h"

#include <memory>
#include <string>

// The parlour's cracked fish bowl in five steps: glue rubbed over every crack, the bucket dragged
// under the tap, a tap on the tap that fills it, the bucket dragged over the bowl and poured, and a
// decoration picked from a tray of six and confirmed. The chosen decoration's picture is kept for the
// hub, which shows it in the repaired bowl. The bowl's timeline runs on "Panel_Item", the bucket's
// on the bucket's own node.
class ParlourFishBowlForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Parlour_FishBowl.csb";
    static constexpr const char* BUCKET_LAYOUT = "ui/Node_WaterBucket.csb";
    static constexpr const char* TREASURE_PARAMETER = "Parlour_Treasure";
    static constexpr int CRACK_WORK = 255;
    static constexpr int DECORATIONS = 6;

    ParlourFishBowlForm();
    static ParlourFishBowlForm* create();
    ~ParlourFishBowlForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void prepareTools4();
    void prepareTools5();
    void onScheduleGuide();

private:
    void createUI();
    void endGlue(ItemWidget* glue);
    void loadBucket(engine::ui::ImageView* placeholder);
    void pour(ItemWidget* bucket);
    void showFishBowlInside();
    // The picture of decoration `id` in the bowl; empty (and logged) when it has no row.
    static std::string decorationPicture(int id);
    static void play(const engine::RefPtr<engine::ui::Timeline>& timeline, const std::string& file,
                     const std::string& animation, bool loop);

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<TapOnce> _tap;
    std::unique_ptr<ChoiceTray> _decorations;
    engine::RefPtr<engine::ui::Timeline> _bowlTimeline;
    engine::RefPtr<engine::ui::Timeline> _bucketTimeline;
    engine::ui::Widget* _waterTap = nullptr;
    engine::ui::ImageView* _treasure = nullptr;
};
