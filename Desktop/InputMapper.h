#pragma once

#include "Base/Types.h"
#include "Events/Touch.h"

#include <SDL2/SDL_events.h>
#include <map>
#include <utility>

// One SDL event as the engine sees it.
struct DesktopInput {
    enum class Kind { NONE, TOUCH, KEY, BACKGROUND, FOREGROUND, RESIZED, QUIT };

    Kind kind = Kind::NONE;
    engine::TouchEventCode touchCode = engine::TouchEventCode::BEGAN;
    int touchId = 0;
    engine::Vec2 worldPoint;
    engine::KeyCode key = engine::KeyCode::OTHER;
    bool pressed = false;
};

// The window in SDL's points (mouse coordinates) and its drawable in pixels (the director's frame).
struct ViewMetrics {
    engine::Size windowPoints;
    engine::Size framePixels;
};

// Turns SDL events into touches, back keys and app-state changes: the left mouse button is touch 0,
// each finger on a touch screen takes the smallest free id from 1; Escape, Backspace and the
// platform back button are the back key (held keys repeat nothing); minimising the window sends the
// app to the background and restoring it brings it back. Points become world points through the
// director's frame-to-world conversion.
class InputMapper {
public:
    static constexpr int MOUSE_TOUCH_ID = 0;

    DesktopInput map(const SDL_Event& event, const ViewMetrics& view);

private:
    using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;

    DesktopInput mapMouseButton(const SDL_MouseButtonEvent& button, const ViewMetrics& view);
    DesktopInput mapMouseMotion(const SDL_MouseMotionEvent& motion, const ViewMetrics& view) const;
    DesktopInput mapFinger(const SDL_TouchFingerEvent& finger, const ViewMetrics& view);
    DesktopInput mapKey(const SDL_KeyboardEvent& key) const;
    DesktopInput mapWindow(const SDL_WindowEvent& window);
    int takeFreeFingerId() const;

    bool _mouseDown = false;
    bool _minimised = false;
    std::map<FingerKey, int> _fingers;
};
