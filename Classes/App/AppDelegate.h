#pragma once

#include "Platform/Application.h"

#include <cstddef>
#include <functional>
#include <string>

namespace engine {
class Scene;
}

// The game's application object. The launcher calls nativeStart (which owns the one live object),
// then initGLContextAttrs, then applicationDidFinishLaunching once the engine is up, and the
// background/foreground hooks when the app is hidden or shown; these only stop and restart the
// director's frame loop.
class AppDelegate : public engine::Application {
public:
    static constexpr const char* WINDOW_TITLE = "Quillop";
    // Pictures the layouts show, made (a millisecond or two each) or uploaded ahead in each frame after
    // the first, so that a screen switch finds its pictures made.
    static constexpr std::size_t PICTURES_WARMED_PER_FRAME = 2;

    AppDelegate() = default;
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Makes the view (window) with the given title and tells the director its frame size.
    using ViewCreator = std::function<void(const std::string& title)>;

    // The native start hook: a new application object takes the owner slot; an earlier one is
    // destroyed. The platform's environment is not used.
    static AppDelegate* nativeStart(void* nativeEnvironment);

    // Set by a launcher that must make its own view (the desktop). Where a host already made the view,
    // or in tests without a window, it stays empty and the director's frame size is taken as it is.
    static void setViewCreator(ViewCreator creator);

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // First-run configuration: seeds the shared random generator, puts "res" first on the search
    // path, and on the first run writes the first-install flag and day 1 in one flush (also when a
    // store has the flag but no day).
    void initGameConfig();

private:
    static engine::Scene* createFirstScene();
    // From the frame after the first on: the next screens' pictures, then every layout's.
    void warmPicturesAfterFirstFrame();
    void stopWarmingPictures();

    int _warmUpdater = 0;
};
