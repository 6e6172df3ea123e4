#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/PaintStep.h"
#include "GUI/Kit/SlotTray.h"

#include <memory>

// The bathroom's broken bathtub in three steps: the drill knocks the cracked chips off, four new
// tiles go from a tray into their own slots, and the tub is painted with a finger in one of five
// colours; the colour's index is kept for the room hub ("Bathroom_BathtubFix").
class BathroomBathtubForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Bathroom_Bathtub.csb";
    static constexpr const char* PAINT_PARAMETER = "Bathroom_BathtubFix";
    static constexpr int DRILL_ITEM = 11;
    static constexpr int DRILL_WORK = 10;
    static constexpr int TILES = 4;
    static constexpr float PAINT_THRESHOLD = 0.3f;

    BathroomBathtubForm();
    static BathroomBathtubForm* create();
    ~BathroomBathtubForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }
    PaintStep* paintStep() const { return _paint.get(); }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    bool checkPaintColor() const;
    void onScheduleGuide();

private:
    void createUI();

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<SlotTray> _tiles;
    std::unique_ptr<PaintStep> _paint;
    engine::ui::ImageView* _bathtub = nullptr;
};
