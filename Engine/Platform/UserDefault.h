#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Small persistent key/value store in the writable folder ("UserDefault.json" by default).
// Values keep the type they were written with. Every flush writes a temporary file, renames it
// over the old one and syncs the folder, so a crash at any moment leaves the last flushed values; a
// temporary file found at load (a flush cut short) is removed. A damaged file is moved aside as
// "<file>.damaged" (one copy, the newest), logged with where it went, and read as empty. A file that
// exists but cannot be read (its mode, not a regular file, an I/O error) is logged once and never
// written over: that session's values live in memory only and every flush fails.
class UserDefault {
public:
    static UserDefault& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool flush();

    // The stored value of `key` as JSON text (3, 3.0, "3", true), empty when there is none: for a
    // caller that names a value it cannot use.
    std::string getValueText(const std::string& key);
    // Copies the file as it is now to "<file>.damaged" (one copy, the newest) before a caller mends a
    // value in it; logs `problem` with where the copy went. False when no copy could be made.
    bool keepDamagedCopy(const std::string& problem);

    // Points the store at another file (tests, a data folder option) and reloads from it; an empty
    // path goes back to the default file in the writable folder.
    void setFilePath(const std::string& path);
    const std::string& getFilePath();

    // Called after each flush's rename with the file's new text: what a kill at that moment leaves
    // (tests of what a crash can leave on disk). Empty to stop.
    void setReplacedHook(std::function<void(const std::string& text)> hook);

private:
    using Entry = std::variant<bool, int, float, std::string>;

    template <typename T> T getValue(const std::string& key, const T& defaultValue);
    template <typename T> void setValue(const std::string& key, T value);

    void loadIfNeeded();
    void load();
    bool writeFile(const std::string& path, const std::string& text);
    void refuseToSave(const std::string& path, const std::string& problem);

    std::string _filePath;
    std::map<std::string, Entry> _entries;
    bool _loaded = false;
    bool _unreadable = false;
    std::function<void(const std::string&)> _replacedHook;
};

} // namespace engine
