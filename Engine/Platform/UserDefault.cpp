#include "Platform/UserDefault.h"

#include "Base/JsonFields.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace engine {

namespace {
constexpr const char* kDefaultFileName = "UserDefault.json";

// Only the four types the store writes are taken back; anything else in a hand-edited file is skipped.
template <typename Entry> std::optional<Entry> entryFromJson(const rapidjson::Value& value) {
    if (value.IsBool())
        return Entry(value.GetBool());
    if (value.IsInt())
        return Entry(value.GetInt());
    if (value.IsString())
        return Entry(std::string(value.GetString(), value.GetStringLength()));
    if (value.IsDouble() && std::fabs(value.GetDouble()) <= FLT_MAX)
        return Entry(static_cast<float>(value.GetDouble()));
    return std::nullopt;
}

struct JsonEntryWriter {
    rapidjson::PrettyWriter<rapidjson::StringBuffer>& writer;
    void operator()(bool value) { writer.Bool(value); }
    void operator()(int value) { writer.Int(value); }
    // Floats go out as doubles so they always carry a fraction or exponent and read back as floats.
    void operator()(float value) { writer.Double(static_cast<double>(value)); }
    void operator()(const std::string& value) {
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    }
};

std::string temporaryPath(const std::string& path) {
    return path + ".tmp";
}

std::string damagedCopyPath(const std::string& path) {
    return path + ".damaged";
}

void syncFolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// The player's progress may still be read out of a damaged file by hand, so it is moved aside (one
// copy, the newest) instead of being overwritten by the next flush.
void keepDamagedFile(const std::string& path, const std::string& problem) {
    std::string copy = damagedCopyPath(path);
    if (std::rename(path.c_str(), copy.c_str()) == 0) {
        syncFolderOf(path);
        log("UserDefault: the store is damaged (%s), kept as %s, starting empty", problem.c_str(),
            copy.c_str());
    } else {
        log("UserDefault: the store is damaged (%s) and cannot be kept as %s (%s), starting empty",
            problem.c_str(), copy.c_str(), std::strerror(errno));
    }
}

// A temporary file left at load is a flush that never reached its rename: the store holds the
// values before it, and the next flush would overwrite the temporary anyway.
void removeStaleTemporary(const std::string& path) {
    std::error_code error;
    if (fs::remove(temporaryPath(path), error))
        log("UserDefault: removed the unfinished save %s", temporaryPath(path).c_str());
}
} // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    return getValue(key, defaultValue);
}
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    return getValue(key, defaultValue);
}
float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    return getValue(key, defaultValue);
}
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return getValue(key, defaultValue);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    setValue(key, value);
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    setValue(key, value);
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    setValue(key, value);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    // JSON has no NaN or infinity; writing one would damage the whole file.
    if (!std::isfinite(value)) {
        log("UserDefault: refusing non-finite value %f for key %s", static_cast<double>(value), key.c_str());
        return;
    }
    setValue(key, value);
}

template <typename T> T UserDefault::getValue(const std::string& key, const T& defaultValue) {
    loadIfNeeded();
    auto found = _entries.find(key);
    if (found == _entries.end())
        return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

template <typename T> void UserDefault::setValue(const std::string& key, T value) {
    loadIfNeeded();
    _entries[key] = std::move(value);
}

std::string UserDefault::getValueText(const std::string& key) {
    loadIfNeeded();
    auto found = _entries.find(key);
    if (found == _entries.end())
        return "";
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    std::visit(JsonEntryWriter{writer}, found->second);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool UserDefault::keepDamagedCopy(const std::string& problem) {
    const std::string& path = getFilePath();
    const std::string copy = damagedCopyPath(path);
    std::error_code error;
    if (!fs::copy_file(path, copy, fs::copy_options::overwrite_existing, error)) {
        log("UserDefault: %s; %s cannot be kept as %s (%s)", problem.c_str(), path.c_str(), copy.c_str(),
            error.message().c_str());
        return false;
    }
    syncFolderOf(path);
    log("UserDefault: %s; the store is kept as %s", problem.c_str(), copy.c_str());
    return true;
}

bool UserDefault::flush() {
    loadIfNeeded();
    if (_unreadable)
        return false;
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, entry] : _entries) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        std::visit(JsonEntryWriter{writer}, entry);
    }
    writer.EndObject();
    return writeFile(getFilePath(), std::string(buffer.GetString(), buffer.GetSize()));
}

// The temporary file sits in the same folder so the rename stays on one file system and is atomic;
// syncing the folder afterwards makes the rename itself survive a power cut.
bool UserDefault::writeFile(const std::string& path, const std::string& text) {
    std::string temporary = temporaryPath(path);
    bool saved = false;
    if (FILE* file = std::fopen(temporary.c_str(), "wb")) {
        saved = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
                ::fsync(::fileno(file)) == 0;
        saved = std::fclose(file) == 0 && saved;
        saved = saved && std::rename(temporary.c_str(), path.c_str()) == 0;
    }
    if (saved) {
        syncFolderOf(path);
        if (_replacedHook)
            _replacedHook(text);
        return true;
    }
    log("UserDefault: cannot save %s: %s", path.c_str(), std::strerror(errno));
    std::remove(temporary.c_str());
    return false;
}

void UserDefault::setFilePath(const std::string& path) {
    _filePath = path;
    _entries.clear();
    _loaded = false;
    _unreadable = false;
}

void UserDefault::setReplacedHook(std::function<void(const std::string& text)> hook) {
    _replacedHook = std::move(hook);
}

// What the file holds is unknown, so writing this session's values over it could lose the player's
// progress; the values stay in memory only.
void UserDefault::refuseToSave(const std::string& path, const std::string& problem) {
    _unreadable = true;
    log("UserDefault: cannot read %s (%s), starting empty; nothing is saved this session so the file "
        "is not overwritten",
        path.c_str(), problem.c_str());
}

const std::string& UserDefault::getFilePath() {
    if (_filePath.empty())
        _filePath = FileUtils::getInstance().getWritablePath() + kDefaultFileName;
    return _filePath;
}

void UserDefault::loadIfNeeded() {
    if (_loaded)
        return;
    _loaded = true;
    load();
}

void UserDefault::load() {
    const std::string& path = getFilePath();
    removeStaleTemporary(path);
    std::error_code error;
    if (!fs::exists(path, error))
        return; // first run: nothing saved yet
    // Checked before opening: opening a pipe would wait for a writer.
    if (!fs::is_regular_file(path, error)) {
        refuseToSave(path, "not a regular file");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        refuseToSave(path, std::strerror(errno));
        return;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        refuseToSave(path, "read error");
        return;
    }
    in.close();

    rapidjson::Document document;
    std::string problem;
    if (!parseJson(document, text, path, &problem) || !document.IsObject()) {
        keepDamagedFile(path, problem.empty() ? path + ": not a JSON object" : problem);
        return;
    }
    for (const auto& member : std::as_const(document).GetObject()) {
        std::string key(member.name.GetString(), member.name.GetStringLength());
        if (std::optional<Entry> entry = entryFromJson<Entry>(member.value)) {
            _entries[key] = std::move(*entry);
        } else {
            log("UserDefault: %s holds an unusable value for key %s, skipped", path.c_str(), key.c_str());
        }
    }
}

} // namespace engine
