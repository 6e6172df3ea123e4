#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/ChoiceTray.h"
#include "GUI/Kit/CleaningLayers.h"
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/MiniGameKit.h"

#include <functional>
#include <memory>
#include <string>

// The toilet's blocked flush toilet in seven steps: the first dirt brushed off, the plunger put in
// and pumped three times, the flush that swirls the old water away and the clean water in, the
// second dirt brushed off, the air freshener fitted and a fragrance box picked for it. The game ends
// with its own result and goes back to the room by itself.
class ToiletFlushToiletForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Toilet_Flush.csb";
    static constexpr int FIRST_BRUSH_ITEM = 10;
    static constexpr int SECOND_BRUSH_ITEM = 4;
    static constexpr int DIRT_WORK = 255;
    static constexpr int PUMPS = 3;
    static constexpr int FRAGRANCES = 6;

    ToiletFlushToiletForm();
    static ToiletFlushToiletForm* create();
    ~ToiletFlushToiletForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void prepareTools4();
    void prepareTools5();
    void prepareTools6();
    void prepareTools7();
    void onScheduleGuide();

private:
    void createUI();
    void brushStep(int step, const std::string& brushName, int itemId, const std::string& dirtName,
                   std::function<void()> next);
    // A part dragged into the bowl, where its namesake then shows with a star; `next` 1.0 s later.
    void fitStep(int step, const std::string& partName, const std::string& targetName,
                 std::function<void()> next);
    void onTouchPlungerCallback(engine::ui::Widget* plunger, engine::ui::Widget::TouchEventType type);
    void pumpDone(engine::ui::Widget* plunger);
    void showGameResult();

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<CleaningLayers> _cleaning;
    std::unique_ptr<DropStep> _fit;
    std::unique_ptr<ChoiceTray> _fragrances;
    engine::ui::ImageView* _imgToilet = nullptr;
};
