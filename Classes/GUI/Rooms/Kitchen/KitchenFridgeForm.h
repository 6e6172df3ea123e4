#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/BoardPuzzle.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/SlotTray.h"
#include "GUI/Kit/TapOnce.h"

#include <memory>

// The kitchen's broken fridge in eight steps: the door tapped open, the ice blown away, the broken
// fan tapped and its five parts fitted on a board, the broken wire tapped and its three pieces fitted
// on a board (cold air then blows), four ice creams put into any free place, and the door tapped shut.
class KitchenFridgeForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Kitchen_Fridge.csb";
    static constexpr int BLOWER_ITEM = 6;
    static constexpr int ICE_WORK = 100;
    static constexpr int ICE_LEVELS = 3;
    static constexpr int ICE_WORK_PER_LEVEL = 30;

    KitchenFridgeForm();
    static KitchenFridgeForm* create();
    ~KitchenFridgeForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void prepareTools4();
    void prepareTools5();
    void prepareTools6();
    void prepareTools7();
    void prepareTools8();
    void finishUsingTools4();
    void finishUsingTools6();
    void onScheduleGuide();

    // The height an ice block shrinks to when its work left falls from one level to the next.
    static float iceScaleFor(int storedLevel);

private:
    void createUI();
    engine::Node* fridgePart(const std::string& name) const;
    void tapStep(int step, engine::ui::Widget* node, std::function<void()> tapped, float nextDelay,
                 std::function<void()> next);
    void boardStep(int step, const std::string& panel, int pieces, engine::Node* broken, bool tagIsNumber,
                   int heldBack, std::function<void()> done);
    void onIceBlown(engine::ui::Widget* block);
    void dryIce();

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<TapOnce> _tap;
    std::unique_ptr<BoardPuzzle> _board;
    std::unique_ptr<SlotTray> _iceCreams;
    engine::Node* _fridge = nullptr;
    engine::Node* _ice = nullptr;
};
