#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Resolves resource names (such as "ui/UI_Hall.csb") through an ordered list of search paths.
// Names are case-sensitive. Reads give empty results for missing or unreadable files.
class FileUtils {
public:
    static FileUtils& getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // Adds a folder; with front = true it is searched before the others.
    void addSearchPath(const std::string& path, bool front = false);

    // Absolute names are returned unchanged when they exist. Empty when nothing matches.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    // Folder for saves and snapshots, ending with '/'. By default under the user's data directory
    // ($XDG_DATA_HOME or ~/.local/share)/Quillop/; created when first asked for.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

private:
    std::vector<std::string> _searchPaths;
    mutable std::string _writablePath;
};

} // namespace engine
