#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/GestureChain.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/PaintStep.h"

#include <memory>

// The kitchen's broken chair in six steps: the saw cuts the broken leg off, a new leg and a nail go
// onto the chair, the hammer drives the nail in with three blows, a leg cover goes on, and the cover
// is painted with a finger in one of five colours; the colour's index is kept for the room hub
// ("Kitchen_ChairFix").
class KitchenChairForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Kitchen_Chair.csb";
    static constexpr const char* PAINT_PARAMETER = "Kitchen_ChairFix";
    static constexpr const char* PAINT_PICTURE = "imgs/kitchen/chair_fix/chair_cover.png";
    static constexpr int SAW_ITEM = 1;
    static constexpr int HAMMER_ITEM = 2;
    static constexpr int SAW_HITS = 3;
    static constexpr int HAMMER_HITS = 3;
    static constexpr float PAINT_THRESHOLD = 0.7f;

    KitchenChairForm();
    static KitchenChairForm* create();
    ~KitchenChairForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }
    PaintStep* paintStep() const { return _paint.get(); }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void prepareTools4();
    void prepareTools5();
    void prepareTools6();
    bool checkPaintColor() const;
    void onScheduleGuide();

private:
    void createUI();
    engine::ui::Widget* gamePart(const std::string& name) const;
    engine::ui::ImageView* toolImage(const std::string& name) const;
    // A gesture tool onto the one target of its step, which takes `hits`.
    void gestureStep(int step, const std::string& toolName, EGameItemType type, int itemId,
                     engine::ui::Widget* target, int hits, MiniGameKit::SlideIn timing,
                     GestureChain::TargetHook hit, std::function<void()> finished);
    void dropStep(int step, const std::string& partName, engine::ui::Widget* target,
                  MiniGameKit::SlideIn timing, std::function<void()> next);
    static void showNailDepth(engine::ui::Widget* nail);

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<GestureChain> _gesture;
    std::unique_ptr<DropStep> _drop;
    std::unique_ptr<PaintStep> _paint;
    engine::Node* _panelGame = nullptr;
};
