/*
 * Stores contents behind a header made of a 32-bit key length and the key's bytes, and gives them
 * back only when that header matches the key asked for. For the key "abc" the contents begin at
 * byte 7. The length is written in the machine's own byte order.
 */
#include "Platform/KeptFile.h"

#include "Base/Log.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {
// FNV-1a: only names the file; the key inside it decides.
std::uint64_t hashOf(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}
} // namespace

std::string KeptFile::pathFor(const std::string& folder, const std::string& key, const char* extension) {
    return (std::filesystem::path(folder) /
            (formatString("%016llx", static_cast<unsigned long long>(hashOf(key))) + extension))
        .string();
}

std::vector<char> KeptFile::read(const std::string& path, const std::string& key) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::uint32_t keyLength = 0;
    const std::size_t contentsAt = sizeof keyLength + key.size();
    // A file that could not be opened gave no bytes and ends here too. The check also keeps the
    // memcpy and memcmp below within the buffer.
    if (bytes.size() < contentsAt)
        return {};
    std::memcpy(&keyLength, bytes.data(), sizeof keyLength);
    // Comparing lengths first stops a key that merely begins the stored one: "ab" against a file
    // kept for "abc" fails at 2 and 3.
    if (keyLength != key.size() || std::memcmp(bytes.data() + sizeof keyLength, key.data(), key.size()) != 0)
        return {};
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(contentsAt));
    return bytes;
}

bool KeptFile::write(const std::string& path, const std::string& key,
                     std::initializer_list<std::span<const char>> parts) {
    std::error_code error;
    // The error is not examined: without the folder the stream fails to open, and the result is
    // false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const auto keyLength = static_cast<std::uint32_t>(key.size());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&keyLength), sizeof keyLength);
    out.write(key.data(), static_cast<std::streamsize>(key.size()));
    for (std::span<const char> part : parts)
        out.write(part.data(), static_cast<std::streamsize>(part.size()));
    return static_cast<bool>(out);
}

} // namespace engine
