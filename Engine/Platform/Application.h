#pragma once

namespace engine {

// Bit depths the GL view asks for when it creates its context.
struct GLContextAttrs {
    int red;
    int green;
    int blue;
    int alpha;
    int depth;
    int stencil;
    int multisamplingCount;
};

// The game's application object. The launcher creates one, calls initGLContextAttrs before any view
// exists, then applicationDidFinishLaunching once the engine is up, and the background/foreground hooks
// when the window is hidden or shown again. The most recently constructed application is the live one;
// it stays registered until it is destroyed, so a replacement built before the old one dies takes over.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Null while no application lives.
    static Application* getInstance();

    // Static so the attributes can be set before any view exists. Defaults: RGBA 8/8/8/8, depth 24,
    // stencil 8, no multisampling.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

} // namespace engine
