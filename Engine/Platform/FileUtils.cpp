/*
 * Finds resource files through folder prefixes, reads them whole, and supplies a writable folder.
 * Search folders are stored with a trailing slash, so a lookup is plain concatenation and the
 * first regular file wins. Existence checks and reads share fullPathForFilename and so follow the
 * same search; results are not cached.
 */
#include "Platform/FileUtils.h"

#include "Base/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

namespace {
// An empty path stays empty: a slash would turn this relative prefix into the file system root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    // With an error_code, a failed query counts as false instead of throwing.
    return fs::is_regular_file(path, error);
}

std::string defaultWritablePath() {
    std::string base;
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        base = fs::temp_directory_path().string();
    }
    return withSlash(base) + "Quillop/";
}
} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const std::string& path : paths)
        _searchPaths.push_back(withSlash(path));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string folder = withSlash(path);
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), folder);
    } else {
        _searchPaths.push_back(folder);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty())
        return {};
    if (name.front() == '/')
        return isRegularFile(name) ? name : std::string();
    for (const std::string& folder : _searchPaths) {
        std::string candidate = folder + name;
        if (isRegularFile(candidate))
            return candidate;
    }
    // Without search paths the name is tried relative to the working directory. Once there are
    // some, that happens only through an empty entry among them.
    if (_searchPaths.empty() && isRegularFile(name))
        return name;
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> bytes = getDataFromFile(name);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty())
        return {};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::getWritablePath() const {
    // The default is worked out once, but the folder is created again on a later call if it has
    // vanished. When creation fails the path is still returned, so callers must expect their
    // writes to fail.
    if (_writablePath.empty())
        _writablePath = defaultWritablePath();
    std::error_code error;
    fs::create_directories(_writablePath, error);
    if (error)
        log("FileUtils: cannot create writable folder %s: %s", _writablePath.c_str(),
            error.message().c_str());
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    _writablePath = withSlash(path);
}

} // namespace engine
