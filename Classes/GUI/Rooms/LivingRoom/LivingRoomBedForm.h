#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/GestureChain.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/PaintStep.h"

#include <memory>
#include <string>

// The living room's bunk bed, whose ladder has a broken stair, in seven steps: the saw cuts the
// broken stair off, a new stair and two nails go into place, the hammer drives the first nail and
// then, moving on by itself, the second, and the ladder is painted with a finger in one of five
// colours; the colour's index is kept for the room hub ("LivingRoom_BedFix").
class LivingRoomBedForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_LivingRoom_Bed.csb";
    static constexpr const char* PAINT_PARAMETER = "LivingRoom_BedFix";
    // The paint's outline; its size is the ladder's ("Img_Bed_Ladder").
    static constexpr const char* LADDER_PICTURE = "imgs/livingroom/bed/ladder.png";
    static constexpr int SAW_ITEM = 14;
    static constexpr int HAMMER_ITEM = 7;
    static constexpr int SAW_HITS = 2;
    static constexpr int NAIL_HITS = 3;
    static constexpr float PAINT_THRESHOLD = 0.3f;

    LivingRoomBedForm();
    static LivingRoomBedForm* create();
    ~LivingRoomBedForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }
    PaintStep* paintStep() const { return _paint.get(); }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void prepareTools4();
    void prepareTools5();
    void prepareTools6();
    void prepareTools7();
    bool checkPaintColor() const;
    void onScheduleGuide();

private:
    void createUI();
    engine::ui::Widget* item(const std::string& name) const;
    // Steps 2 to 4: the part onto its place, which then shows; the next step 0.5 s later.
    void dropPart(int step, const std::string& name, void (LivingRoomBedForm::*next)());
    static void showNailPicture(engine::ui::Widget* nail);

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<GestureChain> _saw;
    std::unique_ptr<DropStep> _drop;
    std::unique_ptr<GestureChain> _hammer;
    std::unique_ptr<PaintStep> _paint;
};
