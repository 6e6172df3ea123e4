#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the desktop launcher was asked to do on its command line.
struct LaunchOptions {
    static constexpr int DEFAULT_WIDTH = 960;
    static constexpr int DEFAULT_HEIGHT = 640;

    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    bool fullScreen = false;
    // Saves and snapshots; empty keeps the engine's default writable folder.
    std::string dataFolder;
    // The game's "res" folder; empty means the one found by findResourceFolder.
    std::string resourceFolder;
    // Replaces the start-up's time seed of the shared random generator.
    std::optional<unsigned int> seed;
    // An input script to replay; the launcher exits when it ends.
    std::string scriptFile;
    // Where the script's screenshots go.
    std::string shotsFolder;
    // A replay draws only every this many frames (and every frame a screenshot needs); the game's
    // logic runs on every frame either way.
    static constexpr int DEFAULT_DRAW_EVERY = 10;
    int drawEvery = DEFAULT_DRAW_EVERY;
    // A developer's view: placeholders without a glyph carry their picture's name.
    bool showPictureNames = false;
    // Developer lines (gestures, callbacks, placeholders) on standard error too.
    bool verbose = false;
    // At exit, the drawn frames' CPU and wall percentiles per form.
    bool stats = false;
    // Draws one frame, waits for its pixels, prints the wall-clock time of its swap ("first-swap" and
    // nanoseconds since the epoch) and exits: what bench/first-frame.sh times.
    bool firstFrameOnly = false;
    bool showHelp = false;
};

struct LaunchOptionsResult {
    LaunchOptions options;
    // Empty when the command line was understood.
    std::string error;
    bool ok() const { return error.empty(); }
};

// The arguments after the program name.
LaunchOptionsResult parseLaunchOptions(const std::vector<std::string>& arguments);

const char* launchUsage();

// The first "res" folder next to the executable or up to two folders above it (a build folder
// inside the source tree); empty when none exists.
std::filesystem::path findResourceFolder(const std::filesystem::path& executableFolder);
