#pragma once

#include "Base/Types.h"

#include <rapidjson/document.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace engine {

// Strict reader over one JSON object of our data files. The first fault (wrong type, value out of
// range, unknown key, missing required key) is kept as a message naming the file and the node path;
// later reads give their fallbacks, so a parser reads everything and checks `ok()` once at the end.
class JsonFields {
public:
    JsonFields(const rapidjson::Value& object, std::string fileName, std::string path, std::string* error);

    bool ok() const { return _error->empty(); }
    bool has(const char* key) const;
    // Fails when the object holds a key outside `known` (a misspelt key would otherwise be ignored).
    void allowOnly(std::initializer_list<const char*> known);

    float number(const char* key, float fallback, float min, float max);
    float requiredNumber(const char* key, float min, float max);
    int integer(const char* key, int fallback, int min, int max);
    bool boolean(const char* key, bool fallback);
    std::string text(const char* key, const std::string& fallback);
    // [x, y]
    Vec2 vec2(const char* key, const Vec2& fallback);
    // [r, g, b, a], each 0 to 1.
    Color4F color(const char* key, const Color4F& fallback);
    // Null when absent; a fault when present with another type.
    const rapidjson::Value* object(const char* key);
    const rapidjson::Value* array(const char* key);

    // Reader for a nested object, sharing this reader's error slot.
    JsonFields child(const rapidjson::Value& object, const std::string& name) const;
    void fail(const std::string& key, const std::string& problem);

private:
    const rapidjson::Value* find(const char* key) const;
    static std::optional<float> finiteNumber(const rapidjson::Value& value);

    const rapidjson::Value& _object;
    std::string _fileName;
    std::string _path;
    std::string* _error;
};

// The one JSON parse of every reader (data files, tables, the store): strict, and iterative, so
// nesting of any depth costs heap, never the stack. False with the error set (naming the file and
// the offset) when the text is not JSON.
bool parseJson(rapidjson::Document& document, const std::string& text, const std::string& fileName,
               std::string* error);

// Parses a whole document that must be a JSON object; false with the error set otherwise.
bool parseJsonObject(rapidjson::Document& document, const std::string& text, const std::string& fileName,
                     std::string* error);

} // namespace engine
