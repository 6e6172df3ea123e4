#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Every file the sound table ("config/Sound.json" under a resource folder) names must be there and
// decode with the game's own mixer, on the dummy audio driver. Each fault is one line naming the
// table, the row's SoundID and the file. A folder without the table has nothing to check.
class SoundFileCheck {
public:
    struct NamedFile {
        int soundId;
        std::string file;
    };

    explicit SoundFileCheck(std::filesystem::path root) : _root(std::move(root)) {}

    // The file of every row that names one, in table order, as the game builds the name. A table
    // that does not parse adds a fault and names nothing.
    std::vector<NamedFile> namedFiles(std::vector<std::string>& errors) const;
    // Adds the faults; gives how many files were decoded.
    std::size_t check(std::vector<std::string>& errors) const;

private:
    std::filesystem::path _root;
};
