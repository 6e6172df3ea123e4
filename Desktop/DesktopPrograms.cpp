/*
 * Looks a program up on PATH and runs it detached from the game through two forks. The lookup and
 * the argument array are finished before the first fork, so the child processes only have to exec
 * or exit.
 */
#include "Desktop/DesktopPrograms.h"

#include "Base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

std::filesystem::path DesktopPrograms::find(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    // For "/a:/b" the entries start at 0 and 3; after the last one start becomes size + 1, which
    // ends the loop.
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / program;
        // Empty entries are skipped. Directories often carry the execute bit too, so access alone
        // would accept them.
        if (end > start && access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

bool DesktopPrograms::start(const std::vector<std::string>& commandLine) {
    std::filesystem::path program = find(commandLine.front());
    if (program.empty()) {
        engine::log("DesktopHost: %s is not installed, so nothing opens", commandLine.front().c_str());
        return false;
    }
    std::vector<char*> arguments;
    // The pointers refer to commandLine's own strings, which stay alive through the call; execv
    // needs the closing null.
    for (const std::string& argument : commandLine)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    // The middle process ends at once and is reaped here, so the program itself never becomes a
    // zombie of the game however long it runs.
    pid_t middle = fork();
    if (middle < 0) {
        engine::log("DesktopHost: cannot start %s: %s", program.c_str(), std::strerror(errno));
        return false;
    }
    if (middle == 0) {
        if (fork() == 0) {
            execv(program.c_str(), arguments.data());
            // Reached only when execv fails. _exit skips the exit handlers and stream buffers
            // copied from the game.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then repeated.
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}
