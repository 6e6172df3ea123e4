#pragma once

#include "Base/Types.h"

#include <functional>

// What the room hubs and repair games ask of the screens around them: switching the game scene's
// form, the object-done popup and the hint overlay. One set of calls, replaceable as a whole so
// that a test can record them. The default set reaches the running game scene and its overlays;
// without a game scene (a form shown on a plain scene) switches are logged and hints do nothing,
// and without a popup to show the close runs at once, so a repair game always finds its way back.
struct RoomServices {
    std::function<void(int windowId)> showWinForm;
    // Shows the object-done popup; `onClose` runs when the player closes it.
    std::function<void(std::function<void()> onClose)> showWelldone;
    // Points in world space.
    std::function<void(const engine::Vec2& from, const engine::Vec2& to)> showSlideGuide;
    std::function<void(const engine::Vec2& point)> showClick;
    std::function<void(const engine::Vec2& point)> showIndicator;
    std::function<void()> hideTrack;
    std::function<void()> hideClick;
    std::function<void()> hideIndicator;

    static RoomServices& get();
    // Installs `services` (missing calls do nothing); an empty set restores the default.
    static void set(RoomServices services);
    static RoomServices defaults();
};
