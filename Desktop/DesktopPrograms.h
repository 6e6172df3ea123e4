#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Starts a desktop program (xdg-open, xdg-email) found on PATH, with its arguments handed over as
// they are: no shell reads them. The game does not wait for it.
class DesktopPrograms {
public:
    // The program's path on PATH; empty when it is not there.
    static std::filesystem::path find(const std::string& program);
    // False (and a log line) when the program is missing or cannot be started.
    static bool start(const std::vector<std::string>& commandLine);
};
