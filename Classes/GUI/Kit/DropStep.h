#pragma once

#include "GUI/Kit/MiniGameKit.h"

#include <functional>

// A part dragged onto its one target (tag 1, the step's only target). Dropped there, the part is
// finished and hidden, the target shown, the drop's sound and the room's own reaction run, then the
// star where asked, and the next step follows after a delay.
class DropStep {
public:
    enum class Star { NONE, AT_PART, AT_TARGET };

    struct Config {
        engine::ui::ImageView* part = nullptr;
        engine::ui::Widget* target = nullptr;
        float touchScale = 1.0f;
        // Slides in from the start marker; otherwise the part is taken where it lies, enabled at once.
        bool slideIn = true;
        MiniGameKit::SlideIn timing;
        // The hint is scheduled as the step is set up, not only when the part arrives.
        bool hintAtOnce = false;
        int sound = 0;
        Star star = Star::NONE;
        // Before the star, so that a part put back in place gets the star there.
        std::function<void(ItemWidget* part)> placed;
        float nextDelay = MiniGameKit::NEXT_STEP_DELAY;
        std::function<void()> next;
    };

    DropStep(MiniGameKit& kit, Config config);

    // The part made the kit's current widget, bound to its target and brought in.
    void open();
    ItemWidget* part() const { return _part; }

private:
    void onDropped(ItemWidget* part);

    MiniGameKit& _kit;
    Config _config;
    ItemWidget* _part = nullptr;
};
