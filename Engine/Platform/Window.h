#pragma once

#include "Base/Types.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// What a window tells the layers above it, which it does not know: the launcher connects them.
// Any of them may be empty.
struct WindowHooks {
    // Right after the context was made current, and right before it goes.
    std::function<void()> contextCreated;
    std::function<void()> contextLost;
    // The frame (the drawable in pixels): once at creation, then whenever it changes.
    std::function<void(const Size& frame)> resized;
};

// The SDL window with its OpenGL ES 2 context. With SDL_VIDEODRIVER=offscreen it is a context
// without a display (tests and CI). It reports its context and its frame through its hooks.
class Window {
public:
    // Null (and a log line with SDL's reason) when the window or its context cannot be made.
    // The context attributes are those the application asks for (Application::getGLContextAttrs).
    static std::unique_ptr<Window> create(const std::string& title, int width, int height, bool resizable,
                                          WindowHooks hooks = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window of the live context; null when none exists.
    static Window* getCurrent();

    void setSize(int width, int height);
    // The drawable in pixels.
    Size getFrameSize() const;
    // Re-reads the drawable size after SDL reported a resize and reports it.
    void onResized();

    void swapBuffers();

private:
    Window() = default;

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
