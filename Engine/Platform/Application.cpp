/*
 * Tracks the live application through a pointer kept by constructor and destructor; the context
 * attributes are stored apart from it and need no instance.
 */
#include "Platform/Application.h"

namespace engine {

namespace {
Application* liveApplication = nullptr;
GLContextAttrs contextAttrs{8, 8, 8, 8, 24, 8, 0};
} // namespace

Application::Application() {
    liveApplication = this;
}

Application::~Application() {
    // An older application may die after its replacement registered.
    if (liveApplication == this)
        liveApplication = nullptr;
}

Application* Application::getInstance() {
    return liveApplication;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}

const GLContextAttrs& Application::getGLContextAttrs() {
    return contextAttrs;
}

} // namespace engine
