/*
 * Opens one SDL window with an OpenGL ES 2 context at a time and reports its life through the
 * hooks given to create(). SDL video comes up first, then the attributes, the window and its
 * context. For a window that was made, the hooks run in a fixed order: contextCreated, then
 * resized with the first frame, and contextLost from the destructor while the context still
 * exists. currentWindow is set once both window and context exist and is cleared last.
 */
#include "Platform/Window.h"

#include "Base/Log.h"
#include "Platform/Application.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {
// Does not own the window: the caller of create() does, and the destructor resets this so that
// another can be made.
Window* currentWindow = nullptr;

// SDL reads these attributes while it makes the window and the context, so this has to run before
// SDL_CreateWindow.
void askForContext() {
    const GLContextAttrs& attrs = Application::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
    // The buffer flag and the sample count go together: a count of 4 asks for 1 buffer with 4
    // samples, 0 turns both off.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}
} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    WindowHooks hooks;
};

std::unique_ptr<Window> Window::create(const std::string& title, int width, int height, bool resizable,
                                       WindowHooks hooks) {
    if (currentWindow) {
        log("Window: \"%s\" refused, a window already exists", title.c_str());
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Window: SDL video failed: %s", SDL_GetError());
        return nullptr;
    }
    askForContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    std::unique_ptr<Window> result(new Window());
    result->_impl = std::make_unique<Impl>();
    Impl& impl = *result->_impl;
    impl.hooks = std::move(hooks);
    impl.window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!impl.window) {
        log("Window: \"%s\" failed: %s", title.c_str(), SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    impl.context = SDL_GL_CreateContext(impl.window);
    if (!impl.context) {
        log("Window: no OpenGL ES 2 context for \"%s\": %s", title.c_str(), SDL_GetError());
        SDL_DestroyWindow(impl.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Asks for swaps that do not wait for the display's refresh. It applies to the current
    // context, which SDL_GL_CreateContext has just set.
    SDL_GL_SetSwapInterval(0);
    // Set before the hooks run, so a hook that calls getCurrent() finds this window.
    currentWindow = result.get();
    if (impl.hooks.contextCreated)
        impl.hooks.contextCreated();
    result->onResized();
    return result;
}

Window::~Window() {
    // Runs before the context is deleted, because GL objects can only be released while it is
    // current.
    if (_impl->hooks.contextLost)
        _impl->hooks.contextLost();
    SDL_GL_DeleteContext(_impl->context);
    SDL_DestroyWindow(_impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    currentWindow = nullptr;
}

Window* Window::getCurrent() {
    return currentWindow;
}

void Window::setSize(int width, int height) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string(driver) == "offscreen") {
        // Its surface keeps the size it was made with: a new window of the new size takes the context.
        SDL_Window* resized =
            SDL_CreateWindow(SDL_GetWindowTitle(_impl->window), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, width, height, SDL_GetWindowFlags(_impl->window));
        // The old window is destroyed only after the context has moved, so the textures and
        // programs in the context survive the resize.
        if (resized && SDL_GL_MakeCurrent(resized, _impl->context) == 0) {
            SDL_DestroyWindow(_impl->window);
            _impl->window = resized;
        } else {
            log("Window: cannot resize to %d x %d: %s", width, height, SDL_GetError());
            if (resized)
                SDL_DestroyWindow(resized);
            // A failed move may leave the context without a window, so it is bound to the old one
            // again, which stays in use.
            SDL_GL_MakeCurrent(_impl->window, _impl->context);
        }
    } else {
        SDL_SetWindowSize(_impl->window, width, height);
    }
    // Reports the size read back from SDL, not the one asked for: after a failed resize the hook
    // gets the old frame.
    onResized();
}

Size Window::getFrameSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_impl->window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Window::onResized() {
    if (_impl->hooks.resized)
        _impl->hooks.resized(getFrameSize());
}

void Window::swapBuffers() {
    SDL_GL_SwapWindow(_impl->window);
}

} // namespace engine
