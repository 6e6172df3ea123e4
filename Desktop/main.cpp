// The desktop launcher: plays the platform for the game. It starts the application the way a phone's
// host does (native start hook, GL context attributes, launch step), owns the window, turns SDL events
// into the engine's input and runs the frame loop until the window closes. With --script it replays
// an input script instead, at fixed 1/60 s frames, headless when there is no display.
#include "App/AppDelegate.h"
#include "Base/Log.h"
#include "Desktop/DesktopHost.h"
#include "Desktop/FrameStats.h"
#include "Desktop/InputMapper.h"
#include "Desktop/LaunchOptions.h"
#include "Drawing/Renderer.h"
#include "Platform/FileUtils.h"
#include "Platform/Random.h"
#include "Platform/Window.h"
#include "Render/TextureCache.h"
#include "Render/TtfSupport.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Testing/InputScript.h"
#include "Testing/TestHarness.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

fs::path executableFolder() {
    char* base = SDL_GetBasePath();
    fs::path folder = base ? fs::path(base) : fs::current_path();
    SDL_free(base);
    return folder;
}

// The start-up puts the working folder's "res" in front of this folder.
void useResourceFolder(const fs::path& folder) {
    if (folder.empty()) {
        engine::log("quillop: no res folder near the program; looking in the working folder only");
        return;
    }
    std::error_code error;
    if (!fs::is_directory(folder, error))
        engine::log("quillop: resource folder %s does not exist", folder.c_str());
    engine::FileUtils::getInstance().setSearchPaths({folder.string()});
}

// Saves, resources and the host are set before the start-up reads any of them.
void prepareGameFolders(const LaunchOptions& options) {
    if (!options.dataFolder.empty())
        engine::FileUtils::getInstance().setWritablePath(fs::absolute(options.dataFolder).string());
    useResourceFolder(options.resourceFolder.empty() ? findResourceFolder(executableFolder())
                                                     : fs::absolute(options.resourceFolder));
    // Beside the saves: a later start finds its GL programs linked.
    engine::Renderer::getInstance().setProgramBinaryFolder(
        (fs::path(engine::FileUtils::getInstance().getWritablePath()) / "programs").string());
    KivSDK::getInstance()->setHostBridge(std::make_shared<DesktopHost>());
}

// Full screen starts at the screen's size, so the frame is right even where no window manager
// honours the full-screen request.
SDL_Point windowSize(const LaunchOptions& options) {
    SDL_DisplayMode screen;
    if (options.fullScreen && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 &&
        SDL_GetDesktopDisplayMode(0, &screen) == 0)
        return {screen.w, screen.h};
    return {options.width, options.height};
}

std::unique_ptr<engine::Window> openWindow(const std::string& title, const LaunchOptions& options) {
    SDL_Point size = windowSize(options);
    std::unique_ptr<engine::Window> window =
        engine::Window::create(title, size.x, size.y, true, engine::Renderer::getInstance().windowHooks());
    if (window && options.fullScreen) {
        SDL_SetWindowFullscreen(SDL_GL_GetCurrentWindow(), SDL_WINDOW_FULLSCREEN_DESKTOP);
        window->onResized();
    }
    return window;
}

// The phone's start-up order: native start, context attributes, then the launch step, which asks
// for the window through the view creator since no host made one.
AppDelegate* launchGame(const LaunchOptions& options, std::unique_ptr<engine::Window>& window) {
    AppDelegate* app = AppDelegate::nativeStart(nullptr);
    app->initGLContextAttrs();
    AppDelegate::setViewCreator([&](const std::string& title) { window = openWindow(title, options); });
    engine::Renderer::getInstance().install();
    engine::Renderer::getInstance().setShowPictureNames(options.showPictureNames);
    app->applicationDidFinishLaunching();
    AppDelegate::setViewCreator({});
    // The start-up seeds from the clock; a chosen seed replaces that one.
    if (options.seed)
        engine::seedRandom(*options.seed);
    return app;
}

int reportNoWindow() {
    std::fprintf(stderr, "quillop: cannot open the game window (the reason is logged above)\n");
    return 1;
}

ViewMetrics viewMetrics(const engine::Window& window) {
    int width = 0, height = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &width, &height);
    return {{static_cast<float>(width), static_cast<float>(height)}, window.getFrameSize()};
}

// False once the window was closed.
bool deliver(const DesktopInput& input, AppDelegate& app, engine::Window& window) {
    engine::Director* director = engine::Director::getInstance();
    switch (input.kind) {
    case DesktopInput::Kind::TOUCH:
        director->queueTouch(input.touchCode, input.touchId, input.worldPoint);
        break;
    case DesktopInput::Kind::KEY:
        director->queueKey(input.key, input.pressed);
        break;
    case DesktopInput::Kind::BACKGROUND:
        app.applicationDidEnterBackground();
        break;
    case DesktopInput::Kind::FOREGROUND:
        app.applicationWillEnterForeground();
        break;
    case DesktopInput::Kind::RESIZED:
        window.onResized();
        break;
    case DesktopInput::Kind::QUIT:
        return false;
    case DesktopInput::Kind::NONE:
        break;
    }
    return true;
}

void waitForNextFrame(Uint64 frameStart, float interval) {
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    double left = interval - elapsed;
    if (left > 0)
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

// Each frame advances the game by the frame interval: a slow frame slows the game down rather than
// making it jump. While in the background nothing is stepped or drawn.
std::string runningForms() {
    return formNames(engine::Director::getInstance()->getRunningScene());
}

void printStats(const std::optional<FrameStats>& stats) {
    if (stats)
        std::fputs(stats->report().c_str(), stdout);
}

// The moment the first frame was on screen, for the start-up benchmark.
void printFirstSwap() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("first-swap %lld\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + static_cast<long long>(now.tv_nsec));
}

// The text library's pictures of the first screen are kept beside the saves, so that a later start
// draws that screen without loading the library; nothing after it is kept.
void keepFirstScreenPictures() {
    engine::KeptTtfPictures::getInstance().setFolder(
        (fs::path(engine::FileUtils::getInstance().getWritablePath()) / "first-screen").string());
}

void runFrameLoop(AppDelegate& app, engine::Window& window, std::optional<FrameStats>& stats,
                  bool firstFrameOnly) {
    engine::Director* director = engine::Director::getInstance();
    InputMapper mapper;
    auto drawFrame = [&] {
        director->mainLoop(director->getAnimationInterval());
        // Timed as the bare window is: the frame's pixels all drawn before the swap.
        if (firstFrameOnly)
            engine::Renderer::getInstance().finish();
        window.swapBuffers();
        engine::KeptTtfPictures::getInstance().setFolder({});
    };
    if (firstFrameOnly) {
        drawFrame();
        printFirstSwap();
        return;
    }
    for (;;) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (!deliver(mapper.map(event, viewMetrics(window)), app, window))
                return;
        if (director->isAnimating()) {
            if (stats)
                stats->time(drawFrame, runningForms);
            else
                drawFrame();
        }
        waitForNextFrame(frameStart, director->getAnimationInterval());
    }
}

// Scenes and textures go while the GL context still exists. The window, and with it the GL driver,
// stays until the process ends: unloading the driver first turns the driver's own allocations into
// leaks of an unknown module for the leak checker.
void endGame(std::unique_ptr<engine::Window>& window) {
    engine::Director::getInstance()->end();
    engine::TextureCache::getInstance().removeAllTextures();
    [[maybe_unused]] static engine::Window* kept = nullptr;
    kept = window.release();
}

std::optional<FrameStats> statsIfAsked(const LaunchOptions& options) {
    return options.stats ? std::optional<FrameStats>(std::in_place) : std::nullopt;
}

int play(const LaunchOptions& options) {
    std::unique_ptr<engine::Window> window;
    std::optional<FrameStats> stats = statsIfAsked(options);
    keepFirstScreenPictures();
    AppDelegate* app = launchGame(options, window);
    if (!window) {
        endGame(window);
        return reportNoWindow();
    }
    runFrameLoop(*app, *window, stats, options.firstFrameOnly);
    endGame(window);
    printStats(stats);
    return 0;
}

// The harness owns time before the start-up runs: fixed 1/60 s frames and a wall clock that follows
// them, so the start-up's time seed is the same on every replay.
int replay(const LaunchOptions& options) {
    std::unique_ptr<engine::Window> window;
    std::optional<engine::InputScript> script =
        engine::InputScript::load(fs::absolute(options.scriptFile).string());
    if (!script)
        return 1;
    fs::path shots = options.shotsFolder.empty() ? fs::current_path() : fs::path(options.shotsFolder);
    std::error_code error;
    fs::create_directories(shots, error);
    bool played = false;
    std::optional<FrameStats> stats = statsIfAsked(options);
    std::uint64_t frames = 0;
    {
        engine::TestHarness harness(options.seed.value_or(1));
        harness.setDrawEvery(options.drawEvery);
        if (stats)
            harness.setDrawnFrameWrap(
                [&](const std::function<void()>& frame) { stats->time(frame, runningForms); });
        launchGame(options, window);
        if (!window)
            return reportNoWindow();
        played = script->run(harness, shots.string());
        frames = harness.framesStepped();
    }
    endGame(window);
    printStats(stats);
    if (stats)
        std::printf("game time %.1f s in %llu frames\n",
                    static_cast<double>(frames) * engine::TestHarness::FRAME_TIME,
                    static_cast<unsigned long long>(frames));
    return played ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    LaunchOptionsResult parsed = parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::fprintf(stderr, "quillop: %s\n%s", parsed.error.c_str(), launchUsage());
        return 2;
    }
    const LaunchOptions& options = parsed.options;
    if (options.showHelp) {
        std::fputs(launchUsage(), stdout);
        return 0;
    }
    bool replaying = !options.scriptFile.empty();
    if (!hasDisplay()) {
        if (!replaying) {
            std::fprintf(stderr,
                         "quillop: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
                         "run with SDL_VIDEODRIVER=offscreen, or use --script, to play without one\n");
            return 1;
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    engine::setLogVerbose(options.verbose);
    prepareGameFolders(options);
    // No SDL_Quit: it would unload the GL driver the window keeps (see endGame).
    return replaying ? replay(options) : play(options);
}
