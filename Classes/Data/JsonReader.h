#pragma once

#include "Common/Singleton.h"

#include <map>
#include <memory>
#include <rapidjson/document.h>
#include <string>

// Reads configuration files and keeps each parsed document by its path, so a file is read and
// parsed at most once until it is purged. A document stays valid until its path is purged.
class JsonReader : public kiv::Singleton<JsonReader, kiv::SingletonBase> {
public:
    // The cached document of the path, read and parsed on the first call. A missing, unreadable or
    // invalid file is logged once and gives an empty array, cached like any other document.
    const rapidjson::Document& open(const std::string& path);
    // Drops the cached document; true when there was one.
    bool purge(const std::string& path);
    void purgeAll();

private:
    friend class kiv::Singleton<JsonReader, kiv::SingletonBase>;
    JsonReader() = default;

    static std::unique_ptr<rapidjson::Document> read(const std::string& path);

    std::map<std::string, std::unique_ptr<rapidjson::Document>> _documents;
};
