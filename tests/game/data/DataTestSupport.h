/*
 * Helpers for the data tests: they redirect configuration files to one folder, record log lines
 * and parse JSON text. Both classes change global state in the constructor and undo it in the
 * destructor, so their lifetime sets the span of the effect.
 */
#pragma once

#include "Base/Log.h"
#include "Data/ConfigRow.h"
#include "Data/JsonReader.h"
#include "Platform/FileUtils.h"

#include <algorithm>
#include <rapidjson/document.h>
#include <string>
#include <vector>

namespace datatest {

inline const std::string FIXTURES = QUILLOP_SOURCE_DIR "/tests/fixtures/data/";

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { _lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    // The sink holds this object's address, so a copy would not receive lines and its destructor
    // would switch the recording off.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& part) const {
        return std::any_of(_lines.begin(), _lines.end(),
                           [&part](const std::string& line) { return line.find(part) != std::string::npos; });
    }

private:
    std::vector<std::string> _lines;
};

// Resolves "config/..." from one folder only and starts from an empty configuration cache.
class ConfigFolder {
public:
    explicit ConfigFolder(const std::string& root)
        : _saved(engine::FileUtils::getInstance().getSearchPaths()) {
        engine::FileUtils::getInstance().setSearchPaths({root});
        JsonReader::getInstance()->purgeAll();
    }
    ~ConfigFolder() {
        // Purged again so that no table from this folder stays cached for the next user.
        JsonReader::getInstance()->purgeAll();
        engine::FileUtils::getInstance().setSearchPaths(_saved);
    }

private:
    std::vector<std::string> _saved;
};

inline rapidjson::Document parse(const char* json) {
    rapidjson::Document document;
    document.Parse(json);
    return document;
}

} // namespace datatest
