/*
 * Answers the calls the game makes to its host by running desktop programs and keeping a picture
 * folder. findStaticMethod turns a name and signature into a callable, and the caller runs that
 * later with its arguments. The calls share one piece of state: the path noted when a picture is
 * saved, which sharing then opens, so saving has to come first. Problems such as a missing
 * argument or folder are logged and answered with an empty result, not thrown.
 */
#include "Desktop/DesktopHost.h"

#include "Base/Log.h"
#include "Desktop/DesktopPrograms.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace {

constexpr const char* CAPTURE_FOLDER = "Quillop";

std::filesystem::path absoluteFromEnvironment(const char* variable) {
    // An unset, empty or relative value gives an empty path, which callers read as "not set";
    // "Pictures" is refused, "/data/Pictures" is kept.
    const char* value = std::getenv(variable);
    std::filesystem::path path = value ? value : "";
    return path.is_absolute() ? path : std::filesystem::path();
}

const std::string* textArgument(const HostArguments& arguments) {
    // The pointer looks into the argument list, so it is valid only as long as that list. It is
    // null when the list is empty or its first item is not a string.
    return arguments.empty() ? nullptr : std::get_if<std::string>(&arguments.front());
}

// The XDG_PICTURES_DIR line of a user-dirs file: "$HOME/..." or an absolute path, in quotes.
std::filesystem::path picturesFromUserDirs(const std::filesystem::path& file,
                                           const std::filesystem::path& home) {
    // A file that cannot be opened yields no lines, so the result is the empty path.
    std::ifstream in(file);
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The key already ends in a quote. The size test asks for one more character, so that
        // quote is not taken for the closing one and the length below cannot go under zero.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // "$HOME" is 5 characters, so with home /home/u the value becomes /home/u/Pics. Without a
        // home the text falls through, is not absolute and gives an empty path.
        if (value.rfind("$HOME", 0) == 0 && !home.empty())
            return home.string() + value.substr(5);
        std::filesystem::path path = value;
        // The first well-formed line decides; later ones are not read.
        return path.is_absolute() ? path : std::filesystem::path();
    }
    return {};
}

HostAnswer mailWithAttachment(const HostArguments& arguments) {
    if (const std::string* path = textArgument(arguments))
        DesktopPrograms::start({"xdg-email", "--attach", *path});
    else
        engine::log("DesktopHost: sendEmail without a picture");
    return {};
}

HostAnswer newMail(const HostArguments&) {
    DesktopPrograms::start({"xdg-email"});
    return {};
}

} // namespace

std::filesystem::path DesktopHost::userPicturesDirectory() {
    std::filesystem::path pictures = absoluteFromEnvironment("XDG_PICTURES_DIR");
    if (!pictures.empty())
        return pictures;
    std::filesystem::path home = absoluteFromEnvironment("HOME");
    std::filesystem::path config = absoluteFromEnvironment("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty())
        config = home / ".config";
    if (!config.empty()) {
        pictures = picturesFromUserDirs(config / "user-dirs.dirs", home);
        if (!pictures.empty())
            return pictures;
    }
    // An empty result is passed on as it is; captureFolder logs it when a folder is asked for.
    return home.empty() ? home : home / "Pictures";
}

DesktopHost::DesktopHost(std::filesystem::path picturesDirectory)
    : _picturesDirectory(std::move(picturesDirectory)) {}

// Both name and signature must match, else an empty HostMethod comes back. Three of the callables
// capture this, so the host must outlive them.
HostMethod DesktopHost::findStaticMethod(const std::string& name, const std::string& signature) {
    if (name == "getCaptureImgPath" && signature == "()Ljava/lang/String;")
        return [this](const HostArguments&) { return HostAnswer(captureFolder()); };
    if (name == "flushCameraEnviroment" && signature == "(Ljava/lang/String;)V")
        return [this](const HostArguments& arguments) { return noteSavedPicture(arguments); };
    if (name == "share" && signature == "()V")
        return [this](const HostArguments&) { return openSavedPicture(); };
    if (name == "sendEmail" && signature == "(Ljava/lang/String;)V")
        return mailWithAttachment;
    if (name == "showParentsMail" && signature == "()V")
        return newMail;
    return {};
}

HostAnswer DesktopHost::noteSavedPicture(const HostArguments& arguments) {
    if (const std::string* path = textArgument(arguments)) {
        engine::log("DesktopHost: picture saved to %s", path->c_str());
        // The path is copied because the arguments belong to the caller, while openSavedPicture
        // needs it in a later call.
        _savedPicture = *path;
    } else {
        engine::log("DesktopHost: flushCameraEnviroment without a path");
    }
    return {};
}

HostAnswer DesktopHost::openSavedPicture() const {
    if (_savedPicture.empty())
        engine::log("DesktopHost: share before any picture was saved");
    else
        DesktopPrograms::start({"xdg-open", _savedPicture});
    return {};
}

HostText DesktopHost::captureFolder() const {
    if (_picturesDirectory.empty()) {
        engine::log(
            "DesktopHost: no pictures folder (neither XDG_PICTURES_DIR nor HOME is an absolute path)");
        return std::nullopt;
    }
    std::filesystem::path folder = _picturesDirectory / CAPTURE_FOLDER;
    std::error_code error;
    // A folder that already exists is not an error, so this can run on each request. The
    // error_code form reports failure without throwing.
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::log("DesktopHost: cannot create the picture folder %s: %s", folder.c_str(),
                    error.message().c_str());
        return std::nullopt;
    }
    // The closing slash lets a file name be appended directly: /home/u/Pictures gives
    // /home/u/Pictures/Quillop/.
    return folder.string() + "/";
}
