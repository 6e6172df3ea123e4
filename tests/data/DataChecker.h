#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Reads every data file under a resource folder with the game's own readers: layouts and their
// timelines ("*.csb"), particle lists ("*.plist"), skeletons ("skeleton/**.json", "*.atlas") and the
// placeholder manifest, whose glyphs the colour emoji font must have. Every file that a layout node
// or a configuration table names must exist and read, with the animations and skins they name
// (TableReferences), and every sound file the sound table names must decode (SoundFileCheck). Each
// fault is one line naming the file and the node or the table row.
class DataChecker {
public:
    explicit DataChecker(std::filesystem::path root) : _root(std::move(root)) {}

    std::vector<std::string> check() const;
    // How many files were read.
    std::size_t filesChecked() const { return _filesChecked; }

private:
    void checkFile(const std::filesystem::path& file, std::vector<std::string>& errors) const;
    void checkLayout(const std::string& name, const std::string& text,
                     std::vector<std::string>& errors) const;

    void checkManifest(const std::string& name, const std::string& text,
                       std::vector<std::string>& errors) const;

    std::filesystem::path _root;
    mutable std::size_t _filesChecked = 0;
};
