#pragma once

#include "SDK/HostBridge.h"

#include <filesystem>
#include <string>

// The host on the desktop: no ads or rating. "getCaptureImgPath" gives the folder "Quillop" under the
// user's pictures folder (created when asked for, ending with '/'), "flushCameraEnviroment" notes the
// saved picture, "share" opens the last one with the desktop's viewer (xdg-open), "sendEmail" starts
// a mail with the picture it names attached and "showParentsMail" a new mail (xdg-email). The
// programs get the path as an argument; nothing runs a shell.
class DesktopHost : public HostBridge {
public:
    // $XDG_PICTURES_DIR, else the desktop's user-dirs setting ($XDG_CONFIG_HOME/user-dirs.dirs or
    // $HOME/.config/user-dirs.dirs), else $HOME/Pictures; empty when none gives an absolute path.
    static std::filesystem::path userPicturesDirectory();

    explicit DesktopHost(std::filesystem::path picturesDirectory = userPicturesDirectory());

    HostMethod findStaticMethod(const std::string& name, const std::string& signature) override;

private:
    HostText captureFolder() const;
    HostAnswer noteSavedPicture(const HostArguments& arguments);
    HostAnswer openSavedPicture() const;

    std::filesystem::path _picturesDirectory;
    std::string _savedPicture;
};
