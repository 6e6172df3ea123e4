#pragma once

#include "Base/Types.h"

#include <memory>
#include <string>

namespace engine {

// The SDL window with its OpenGL ES 2 context. With SDL_VIDEODRIVER=offscreen it is a context
// without a display (tests and CI). The frame is the drawable in pixels; the director's design
// space is stretched onto it exactly (both axes), and the window keeps the director's frame size
// and the GL viewport in step with the drawable whenever it changes size.
class Window {
public:
    // Null (and a log line with SDL's reason) when the window or its context cannot be made.
    // The context attributes are those the application asks for (Application::getGLContextAttrs).
    static std::unique_ptr<Window> create(const std::string& title, int width, int height, bool resizable);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window of the live context; null when none exists.
    static Window* getCurrent();

    void setSize(int width, int height);
    // The drawable in pixels.
    Size getFrameSize() const;
    // Re-reads the drawable size after SDL reported a resize.
    void onResized();

    void swapBuffers();

private:
    Window() = default;

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
