/*
 * Turns JSON text into a rapidjson document; parsing stops at the first syntax error, so a failed
 * call logs one line and returns false.
 */
#include "Render/JsonDocument.h"

#include "Base/Log.h"

#include <rapidjson/error/en.h>

namespace engine {

bool parseJsonDocument(const std::string& text, const std::string& fileName, rapidjson::Document& document) {
    document.Parse(text.c_str(), text.size());
    if (!document.HasParseError()) return true;
    log("%s: JSON error at offset %zu: %s", fileName.c_str(), document.GetErrorOffset(),
        rapidjson::GetParseError_En(document.GetParseError()));
    return false;
}

} // namespace engine
