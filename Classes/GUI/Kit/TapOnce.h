#pragma once

#include "GUI/Kit/MiniGameKit.h"

#include <functional>

// A node that takes one completed tap (touch ended on it): the hint is withdrawn, the node's touch
// goes off, the tap's sound and the room's reaction run, and the next step follows after a delay.
class TapOnce {
public:
    struct Config {
        engine::ui::Widget* node = nullptr;
        // Where the tap hint's click marker shows; the node itself when null.
        const engine::Node* hintAt = nullptr;
        int sound = 0;
        std::function<void()> tapped;
        float nextDelay = MiniGameKit::NEXT_STEP_DELAY;
        std::function<void()> next;
    };

    TapOnce(MiniGameKit& kit, Config config);

    // The node takes touches and the hint is scheduled.
    void open();
    // The click marker on the thing to tap, until it is tapped.
    void showHint() const;

private:
    void onTouch(engine::ui::Widget::TouchEventType type);

    MiniGameKit& _kit;
    Config _config;
    bool _tapped = false;
};
