#include "Data/JsonReader.h"

#include "Base/Log.h"
#include "Platform/FileUtils.h"

#include <rapidjson/error/en.h>

const rapidjson::Document& JsonReader::open(const std::string& path) {
    auto found = _documents.find(path);
    if (found == _documents.end())
        found = _documents.emplace(path, read(path)).first;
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
    document->Parse(text.c_str(), text.size());
    if (!document->HasParseError())
        return document;

    if (!files.isFileExist(path)) {
        engine::log("JsonReader: %s not found, using an empty table", path.c_str());
    } else {
        engine::log("JsonReader: %s is not valid JSON (offset %zu: %s), using an empty table", path.c_str(),
                    document->GetErrorOffset(), rapidjson::GetParseError_En(document->GetParseError()));
    }
    document->SetArray();
    return document;
}
