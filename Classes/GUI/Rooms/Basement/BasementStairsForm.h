#pragma once

#include "Base/Ref.h"
#include "GUI/Form.h"
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/GestureChain.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/PopMotion.h"
#include "UI/Timeline.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The basement's broken stair: unscrew its two nails, watch it taken out, squash the bugs that pop
// out of six holes in a close-up, fit the new stair and screw it down.
class BasementStairsForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Basement_Stairs.csb";
    static constexpr int SCREWDRIVER_ITEM = 13;
    static constexpr int BUGS = 6;
    // Draws of a free hole for one bug before the wave gives up drawing and takes the first free one.
    static constexpr int HOLE_DRAWS = 100;

    static BasementStairsForm* create();
    ~BasementStairsForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }
    const std::vector<engine::ui::ImageView*>& bugs() const { return _bugs; }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void prepareTools4();
    void prepareTools5();
    void prepareTools6();
    void prepareTools7();
    void onScheduleGuide();
    void onTouchBugCallback(engine::ui::ImageView* bug, engine::ui::Widget::TouchEventType type);

    BasementStairsForm();

private:
    void createUI();
    // A screwdriver for the two nails of one stair; `pullOut` picks the pictures by hits left.
    std::unique_ptr<GestureChain> screwdriver(const std::string& imageName, bool pullOut);
    engine::ui::Widget* nail(const std::string& stairName, const std::string& nailName) const;
    // The star on the worked nail, a pulled nail hidden, then `next` after 1.0 s.
    GestureChain::TargetHook nailDone(bool pulledOut, std::function<void()> next);
    void wave();
    engine::ui::Widget* freeHole(std::vector<bool>& taken) const;

    std::unique_ptr<MiniGameKit> _kit;
    engine::RefPtr<engine::ui::Timeline> _stairsTimeline;
    engine::Node* _puzzle = nullptr;
    std::unique_ptr<PopMotion> _closeUp;
    std::vector<engine::ui::Widget*> _bugHoles;
    std::vector<engine::ui::ImageView*> _bugs;
    std::unique_ptr<GestureChain> _screwdriver;
    std::unique_ptr<DropStep> _newStair;
};
