#pragma once

#include <rapidjson/document.h>
#include <string>

namespace engine {

// Parses the text of one of our JSON files into document; on a syntax error logs a line naming the
// file and the offset, and gives false. An empty text is an error too.
bool parseJsonDocument(const std::string& text, const std::string& fileName, rapidjson::Document& document);

} // namespace engine
