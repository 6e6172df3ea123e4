#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Files one start leaves for the next (program binaries, drawn pictures). Each holds its key (what the
// contents are valid for) before the contents, so a file kept for another key, or a cut one, is never
// taken; the file's name is only a hash of the key.
class KeptFile {
public:
    // folder/<hash of key><extension>
    static std::string pathFor(const std::string& folder, const std::string& key, const char* extension);
    // The bytes kept after the key; empty when the file is missing, cut, or kept for another key.
    static std::vector<char> read(const std::string& path, const std::string& key);
    // The key, then the parts one after another, creating the folder; false when that failed.
    static bool write(const std::string& path, const std::string& key,
                      std::initializer_list<std::span<const char>> parts);
};

} // namespace engine
