/*
 * Translates each SDL event into at most one engine input; events of no interest give an input of
 * kind NONE. map picks the handler by event type, and the handlers keep the state needed to make
 * sequences consistent: whether the mouse button is down, which id each finger holds, and whether
 * the window is minimised. Mouse points are scaled from window points to pixels, finger points
 * from fractions to pixels, and both then pass through the director. Events must arrive in order,
 * through one mapper, for that state to hold.
 */
#include "Desktop/InputMapper.h"

#include "Scene/Director.h"

#include <set>

namespace {

DesktopInput touchAt(engine::TouchEventCode code, int id, const engine::Vec2& framePoint) {
    DesktopInput input;
    input.kind = DesktopInput::Kind::TOUCH;
    input.touchCode = code;
    input.touchId = id;
    // framePoint has to be in drawable pixels already; callers do that scaling.
    input.worldPoint = engine::Director::getInstance()->convertFramePointToWorld(framePoint);
    return input;
}

// High-density screens: a window point is not a drawable pixel.
engine::Vec2 windowPointToFrame(int x, int y, const ViewMetrics& view) {
    // A window 960 points wide with 1920 pixels has a factor of 2, so x = 100 becomes 200. A size
    // of zero uses factor 1 and avoids a division by zero.
    float toPixelsX = view.windowPoints.width > 0 ? view.framePixels.width / view.windowPoints.width : 1.0f;
    float toPixelsY =
        view.windowPoints.height > 0 ? view.framePixels.height / view.windowPoints.height : 1.0f;
    return {static_cast<float>(x) * toPixelsX, static_cast<float>(y) * toPixelsY};
}

DesktopInput ofKind(DesktopInput::Kind kind) {
    DesktopInput input;
    input.kind = kind;
    return input;
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

} // namespace

DesktopInput InputMapper::map(const SDL_Event& event, const ViewMetrics& view) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return mapMouseButton(event.button, view);
    case SDL_MOUSEMOTION:
        return mapMouseMotion(event.motion, view);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return mapFinger(event.tfinger, view);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return mapKey(event.key);
    case SDL_WINDOWEVENT:
        return mapWindow(event.window);
    case SDL_QUIT:
        return ofKind(DesktopInput::Kind::QUIT);
    default:
        return {};
    }
}

DesktopInput InputMapper::mapMouseButton(const SDL_MouseButtonEvent& button, const ViewMetrics& view) {
    // Mouse events SDL makes up from a finger would touch twice: fingers come in on their own.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
        return {};
    bool down = button.type == SDL_MOUSEBUTTONDOWN;
    // A second press without a release, or a release without a press, is dropped, so BEGAN and
    // ENDED alternate for the mouse's touch id.
    if (down == _mouseDown)
        return {};
    _mouseDown = down;
    return touchAt(down ? engine::TouchEventCode::BEGAN : engine::TouchEventCode::ENDED, MOUSE_TOUCH_ID,
                   windowPointToFrame(button.x, button.y, view));
}

DesktopInput InputMapper::mapMouseMotion(const SDL_MouseMotionEvent& motion, const ViewMetrics& view) const {
    // Moving the mouse with the button up is no touch, so it gives nothing.
    if (motion.which == SDL_TOUCH_MOUSEID || !_mouseDown)
        return {};
    return touchAt(engine::TouchEventCode::MOVED, MOUSE_TOUCH_ID,
                   windowPointToFrame(motion.x, motion.y, view));
}

DesktopInput InputMapper::mapFinger(const SDL_TouchFingerEvent& finger, const ViewMetrics& view) {
    // SDL can also make up fingers from the mouse; those are dropped because the mouse is already
    // mapped as touch 0.
    if (finger.touchId == SDL_MOUSE_TOUCHID)
        return {};
    // The device is part of the key, so equal finger ids on two touch devices stay apart.
    FingerKey key{finger.touchId, finger.fingerId};
    auto known = _fingers.find(key);
    // Finger points are fractions of the window.
    engine::Vec2 framePoint{finger.x * view.framePixels.width, finger.y * view.framePixels.height};
    if (finger.type == SDL_FINGERDOWN) {
        // A finger already known keeps its id; a repeated down event does not begin a second
        // touch.
        if (known != _fingers.end())
            return {};
        int id = takeFreeFingerId();
        _fingers.emplace(key, id);
        return touchAt(engine::TouchEventCode::BEGAN, id, framePoint);
    }
    // A move or lift without a recorded down is ignored, so no touch can end that never began.
    if (known == _fingers.end())
        return {};
    int id = known->second;
    if (finger.type == SDL_FINGERMOTION)
        return touchAt(engine::TouchEventCode::MOVED, id, framePoint);
    // The id was copied out first because erase invalidates the iterator. From here on the id is
    // free for the next finger.
    _fingers.erase(known);
    return touchAt(engine::TouchEventCode::ENDED, id, framePoint);
}

int InputMapper::takeFreeFingerId() const {
    std::set<int> used;
    for (const auto& [finger, id] : _fingers)
        used.insert(id);
    // With ids 1 and 3 in use, the next finger gets 2. Starting above MOUSE_TOUCH_ID keeps fingers
    // and mouse apart.
    int id = MOUSE_TOUCH_ID + 1;
    while (used.count(id) != 0)
        ++id;
    return id;
}

DesktopInput InputMapper::mapKey(const SDL_KeyboardEvent& key) const {
    // Key-repeat events are dropped, so holding a key gives one press and, when let go, one
    // release.
    if (key.repeat != 0 || !isBackKey(key.keysym.sym))
        return {};
    DesktopInput input = ofKind(DesktopInput::Kind::KEY);
    input.key = engine::KeyCode::BACK;
    input.pressed = key.type == SDL_KEYDOWN;
    return input;
}

DesktopInput InputMapper::mapWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        // Only a change of state is reported, so BACKGROUND and FOREGROUND alternate. Maximising a
        // window that was not minimised therefore gives nothing.
        if (_minimised)
            return {};
        _minimised = true;
        return ofKind(DesktopInput::Kind::BACKGROUND);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // A window restored straight into its maximised state reports only that.
        if (!_minimised)
            return {};
        _minimised = false;
        return ofKind(DesktopInput::Kind::FOREGROUND);
    // SDL sends this for resizes by the user and by the program alike.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return ofKind(DesktopInput::Kind::RESIZED);
    case SDL_WINDOWEVENT_CLOSE:
        return ofKind(DesktopInput::Kind::QUIT);
    default:
        return {};
    }
}
