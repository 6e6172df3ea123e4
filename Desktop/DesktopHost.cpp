#include "Desktop/DesktopHost.h"

#include "Base/Log.h"

#include <cstdlib>
#include <system_error>

namespace {

constexpr const char* CAPTURE_FOLDER = "Quillop";

std::filesystem::path absoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    std::filesystem::path path = value ? value : "";
    return path.is_absolute() ? path : std::filesystem::path();
}

HostAnswer logSavedPicture(const HostArguments& arguments) {
    const std::string* path = arguments.empty() ? nullptr : std::get_if<std::string>(&arguments.front());
    if (path)
        engine::log("DesktopHost: picture saved to %s", path->c_str());
    else
        engine::log("DesktopHost: flushCameraEnviroment without a path");
    return {};
}

} // namespace

std::filesystem::path DesktopHost::userPicturesDirectory() {
    std::filesystem::path pictures = absoluteFromEnvironment("XDG_PICTURES_DIR");
    if (!pictures.empty())
        return pictures;
    std::filesystem::path home = absoluteFromEnvironment("HOME");
    return home.empty() ? home : home / "Pictures";
}

DesktopHost::DesktopHost(std::filesystem::path picturesDirectory)
    : _picturesDirectory(std::move(picturesDirectory)) {}

HostMethod DesktopHost::findStaticMethod(const std::string& name, const std::string& signature) {
    if (name == "getCaptureImgPath" && signature == "()Ljava/lang/String;")
        return [this](const HostArguments&) { return HostAnswer(captureFolder()); };
    if (name == "flushCameraEnviroment" && signature == "(Ljava/lang/String;)V")
        return logSavedPicture;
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
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::log("DesktopHost: cannot create the picture folder %s: %s", folder.c_str(),
                    error.message().c_str());
        return std::nullopt;
    }
    return folder.string() + "/";
}
