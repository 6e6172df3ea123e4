#pragma once

#include "SDK/HostBridge.h"

#include <filesystem>
#include <string>

// The host on the desktop: no ads, sharing, rating or mail. It offers only "getCaptureImgPath"
// (the folder "Quillop" under the user's pictures folder, created when asked for, ending with '/')
// and "flushCameraEnviroment" (a log line naming the saved picture). Nothing runs a shell.
class DesktopHost : public HostBridge {
public:
    // $XDG_PICTURES_DIR, else $HOME/Pictures; empty when neither gives an absolute path.
    static std::filesystem::path userPicturesDirectory();

    explicit DesktopHost(std::filesystem::path picturesDirectory = userPicturesDirectory());

    HostMethod findStaticMethod(const std::string& name, const std::string& signature) override;

private:
    HostText captureFolder() const;

    std::filesystem::path _picturesDirectory;
};
