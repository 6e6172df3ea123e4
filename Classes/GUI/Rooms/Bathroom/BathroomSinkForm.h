#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/CleaningLayers.h"
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/GestureChain.h"
#include "GUI/Kit/MiniGameKit.h"
#include "Skeleton/SkeletonNode.h"

#include <functional>
#include <memory>
#include <string>

// The bathroom's floor drain in five steps: the cover unscrewed with a wrench, the rubbish thrown
// into a bin that slides in, opens and closes, a new cover fitted and screwed down with a second
// wrench, and four dirt spots scrubbed away with a brush (each fades with the work left on it).
class BathroomSinkForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Bathroom_Sink.csb";
    static constexpr const char* TRASH_SKELETON = "skeleton/trash/lajitong.json";
    static constexpr const char* TRASH_ATLAS = "skeleton/trash/lajitong.atlas";
    static constexpr int WRENCH_ITEM = 9;
    static constexpr int BRUSH_ITEM = 4;
    static constexpr int SCREW_HITS = 3;
    static constexpr int DIRT_WORK = 100;

    BathroomSinkForm();
    static BathroomSinkForm* create();
    ~BathroomSinkForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }
    engine::SkeletonNode* trashSkeleton() const { return _trashSkeleton; }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void prepareTools4();
    void prepareTools5();
    void onScheduleGuide();

private:
    void createUI();
    // Steps 1 and 4: the wrench turns the screw a quarter at each hit it is not already turning.
    void turnScrew(int step, const std::string& wrenchName, std::function<void()> done);
    void bringTrashBin();
    void onRubbishBinned(ItemWidget* piece);
    void closeTrashBin();
    void showRubbishHint();

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<GestureChain> _wrench;
    std::unique_ptr<DropStep> _newCover;
    std::unique_ptr<CleaningLayers> _dirt;
    engine::ui::ImageView* _floorDrain = nullptr;
    engine::ui::Widget* _trashBin = nullptr;
    engine::SkeletonNode* _trashSkeleton = nullptr;
    engine::Node* _drainEffect = nullptr;
};
