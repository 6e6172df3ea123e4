#pragma once

#include "Scene/Node.h"

#include <functional>

// A tray's way onto the screen and off it. The tray keeps its layout position as point text in its
// text tag and stops passing its opacity on (its parts fade on their own).
namespace TraySlide {

struct Timing {
    float wait = 0.5f;
    float move = 0.5f;
    // 0 plays nothing.
    int sound = 0;
};

// After `wait`, `sound`, a move to `station` (parent space), then `arrived`. Default sound 24.
void slideIn(engine::Node* tray, const engine::Vec2& station, std::function<void()> arrived,
             Timing timing = {0.5f, 0.5f, 24});
// After `wait`, `sound`, a move by (0, -2 y): the tray ends mirrored below its parent's origin.
// Default sound 25.
void slideOut(engine::Node* tray, std::function<void()> gone, Timing timing = {0.5f, 0.5f, 25});

} // namespace TraySlide
