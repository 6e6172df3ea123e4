/*
 * Reads the command line into options and finds the game's resource folder. Arguments are taken
 * from left to right: plain flags are set directly, while the others are looked up in a table that
 * maps each name to a function checking and storing its value. The first problem ends parsing with
 * an error text, and the options read before it stay in the result, so a caller has to look at the
 * error before using them. When an option is repeated, the last one counts.
 */
#include "Desktop/LaunchOptions.h"

#include <charconv>
#include <functional>
#include <map>
#include <system_error>

namespace {

template <typename Number> std::optional<Number> parseNumber(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    // The whole text must be the number: "12" gives 12, while "12px" stops at the p and is
    // refused. Numbers too large for the type are reported as an error and refused too.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// "WIDTHxHEIGHT", both at least one pixel.
bool parseSize(const std::string& text, LaunchOptions& options) {
    std::size_t cross = text.find('x');
    if (cross == std::string::npos)
        return false;
    // "960x640" splits at index 3 into 960 and 640. In "1x2x3" the height text is "2x3", which
    // parseNumber refuses.
    std::optional<int> width = parseNumber<int>(text.substr(0, cross));
    std::optional<int> height = parseNumber<int>(text.substr(cross + 1));
    if (!width || !height || *width <= 0 || *height <= 0)
        return false;
    // Written only after both numbers pass, so a bad size leaves the earlier width and height in
    // place.
    options.width = *width;
    options.height = *height;
    return true;
}

bool parseSeed(const std::string& text, LaunchOptions& options) {
    // from_chars refuses a sign for unsigned types, so "-1" cannot wrap around.
    options.seed = parseNumber<unsigned int>(text);
    // A bad text has already emptied the seed, including one set by an earlier --seed.
    return options.seed.has_value();
}

bool parseDrawEvery(const std::string& text, LaunchOptions& options) {
    std::optional<int> frames = parseNumber<int>(text);
    // Zero and negative counts are refused; 1 is the smallest accepted value.
    if (!frames || *frames < 1)
        return false;
    options.drawEvery = *frames;
    return true;
}

using ValueReader = std::function<bool(const std::string& value, LaunchOptions& options)>;

// One reader serves all text options: the member pointer, captured by value, says which field to
// fill. An empty value counts as bad.
ValueReader textInto(std::string LaunchOptions::*field) {
    return [field](const std::string& value, LaunchOptions& options) {
        options.*field = value;
        return !value.empty();
    };
}

const std::map<std::string, ValueReader>& optionsWithValue() {
    // Built on the first call and then shared, so the find and end iterators compared in
    // parseLaunchOptions belong to the same map.
    static const std::map<std::string, ValueReader> readers = {
        {"--size", parseSize},
        {"--data", textInto(&LaunchOptions::dataFolder)},
        {"--res", textInto(&LaunchOptions::resourceFolder)},
        {"--seed", parseSeed},
        {"--script", textInto(&LaunchOptions::scriptFile)},
        {"--shots", textInto(&LaunchOptions::shotsFolder)},
        {"--draw-every", parseDrawEvery},
    };
    return readers;
}

} // namespace

LaunchOptionsResult parseLaunchOptions(const std::vector<std::string>& arguments) {
    LaunchOptionsResult result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Flags are handled before the table lookup and do not use up the next argument.
        if (name == "--fullscreen") {
            result.options.fullScreen = true;
            continue;
        }
        if (name == "--verbose") {
            result.options.verbose = true;
            continue;
        }
        if (name == "--show-picture-names") {
            result.options.showPictureNames = true;
            continue;
        }
        if (name == "--stats") {
            result.options.stats = true;
            continue;
        }
        if (name == "--first-frame-only") {
            result.options.firstFrameOnly = true;
            continue;
        }
        if (name == "--help" || name == "-h") {
            result.options.showHelp = true;
            continue;
        }
        auto reader = optionsWithValue().find(name);
        if (reader == optionsWithValue().end()) {
            result.error = "unknown option " + name;
            return result;
        }
        // The option is the last argument, so reading the next one would run past the end.
        if (i + 1 == arguments.size()) {
            result.error = name + " needs a value";
            return result;
        }
        // Advancing i uses up the value, whatever it looks like: in "--data --stats" the folder
        // becomes "--stats" and the flag is not set.
        const std::string& value = arguments[++i];
        if (!reader->second(value, result.options)) {
            result.error = "bad value for " + name + ": \"" + value + "\"";
            return result;
        }
    }
    return result;
}

const char* launchUsage() {
    // The neighbouring literals join into one string that lives as long as the program, so the
    // caller frees nothing. A new option needs a line here as well as its flag test or table
    // entry.
    return "usage: quillop [options]\n"
           "  --size WxH       window size in pixels (default 960x640)\n"
           "  --fullscreen     fill the screen\n"
           "  --data DIR       folder for saves and snapshots\n"
           "  --res DIR        the game's resource folder (default: the res folder near the program)\n"
           "  --seed N         seed of the game's random numbers (default: the current time)\n"
           "  --script FILE    replay an input script, then exit; works without a display\n"
           "  --shots DIR      folder for the script's screenshots (default: the current folder)\n"
           "  --draw-every N   a replay draws every Nth frame and each frame a screenshot takes (default "
           "10)\n"
           "  --show-picture-names\n"
           "                   write each picture's file name on its stand-in (for developers)\n"
           "  --verbose        also log the developer's lines (gestures, callbacks, placeholders)\n"
           "  --stats          at exit, each form's drawn frames: CPU and wall ms at the 50th, 95th and 99th "
           "percentile\n"
           "  --first-frame-only\n"
           "                   draw one frame, wait for its pixels, print when it was swapped (first-swap, "
           "ns since the epoch) and exit\n"
           "  --help           this text\n";
}

std::filesystem::path findResourceFolder(const std::filesystem::path& executableFolder) {
    // SDL gives the folder with a trailing slash.
    std::filesystem::path folder =
        executableFolder.has_filename() ? executableFolder : executableFolder.parent_path();
    // The program's own folder and two levels above it are tried, nearest first: for /opt/q/bin/
    // these are /opt/q/bin/res, /opt/q/res and /opt/res.
    for (int up = 0; up <= 2; ++up) {
        // With an error_code, a folder that cannot be examined counts as not found and throws
        // nothing.
        std::error_code error;
        if (std::filesystem::is_directory(folder / "res", error))
            return folder / "res";
        folder = folder.parent_path();
    }
    // An empty path tells the caller that none of the three places has a res folder.
    return {};
}
