/*
 * Loads JSON files on first use and keeps the parsed documents by path, failed loads included, so
 * a file that appears later is seen only after a purge.
 */
#include "Data/JsonReader.h"

#include "Base/JsonFields.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"

const rapidjson::Document& JsonReader::open(const std::string& path) {
    auto found = _documents.find(path);
    if (found == _documents.end())
        found = _documents.emplace(path, read(path)).first;
    // Each document has its own allocation, so loading further files leaves earlier references
    // valid.
    return *found->second;
}

bool JsonReader::purge(const std::string& path) {
    return _documents.erase(path) > 0;
}

void JsonReader::purgeAll() {
    _documents.clear();
}

std::unique_ptr<rapidjson::Document> JsonReader::read(const std::string& path) {
    auto& files = engine::FileUtils::getInstance();
    std::string text = files.getStringFromFile(path);
    auto document = std::make_unique<rapidjson::Document>();
    std::string error;
    if (engine::parseJson(*document, text, path, &error))
        return document;

    if (!files.isFileExist(path)) {
        engine::log("JsonReader: %s not found, using an empty table", path.c_str());
    } else {
        engine::log("JsonReader: %s, using an empty table", error.c_str());
    }
    // Replaces whatever the failed parse left, so ConfigRow::forEachRow finds zero rows instead of
    // a root of the wrong type.
    document->SetArray();
    return document;
}
