#pragma once

#include "GUI/Kit/MiniGameKit.h"

#include <functional>

// One gesture tool (screwdriver, pliers, needle, hammer) working on several targets one after
// another. The player drags it onto the first; each later target is given by the form's next step,
// and the tool goes there by itself 0.5 s later. The tool stays on each finished target (or flies
// home between targets, where asked) until the last, after which it is finished and flies home.
class GestureChain {
public:
    using TargetHook = std::function<void(engine::ui::Widget* target)>;

    struct Config {
        // The tool's picture in the tools panel.
        engine::ui::ImageView* image = nullptr;
        EGameItemType type = E_ITEM_NORMAL;
        int itemId = 0;
        // How many targets the tool settles on, and the hits each one needs (its tag).
        int targets = 1;
        int hits = 1;
        float touchScale = 1.0f;
        MiniGameKit::SlideIn slideIn;
        bool homeBetweenTargets = false;
        TargetHook hitBegan;
        // After each hit has lowered the target's tag.
        TargetHook hit;
    };

    // Makes the tool (it becomes the kit's current widget); it comes in with the first target.
    GestureChain(MiniGameKit& kit, Config config);

    // The tool's next target, appended to the step targets. The first slides the tool in. After the
    // target's last hit the hint is withdrawn, the tool finished when this was the last target, and
    // `finished` runs.
    void settleOn(engine::ui::Widget* target, TargetHook finished);
    ItemWidget* tool() const { return _tool; }

private:
    MiniGameKit& _kit;
    Config _config;
    ItemWidget* _tool = nullptr;
    int _settled = 0;
};
