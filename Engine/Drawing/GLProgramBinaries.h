#pragma once

#include <string>
#include <utility>

namespace engine {

// Linked programs kept in a folder as the driver's own binaries (GL_OES_get_program_binary), so that a
// later start skips the shader compiler: its first use alone costs about 8 ms in the software
// renderer. Each file holds the sources and the driver's name beside the binary, so a changed shader
// or driver never takes another's binary; one the driver refuses is built again and replaced.
// Needs a current context.
class GLProgramBinaries {
public:
    // Empty (the default): nothing is read or kept.
    void setFolder(std::string folder) { _folder = std::move(folder); }

    // The program linked from the binary kept for these sources, in use; 0 when there is none, the
    // driver has no binaries or it refuses this one.
    unsigned int load(const std::string& vertex, const std::string& fragment);
    // Keeps the linked program's binary for these sources; a failure only costs the next start time.
    void save(unsigned int program, const std::string& vertex, const std::string& fragment);

private:
    // The driver's name and both sources: what a binary is valid for.
    static std::string keyFor(const std::string& vertex, const std::string& fragment);
    std::string fileFor(const std::string& key) const;
    bool driverKeepsBinaries();

    std::string _folder;
    int _driverAnswer = -1; // -1: not asked yet
};

} // namespace engine
