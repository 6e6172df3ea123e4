/*
 * Reads typed values from a rapidjson object, giving a fallback for absent or faulty keys and
 * writing the first fault to a string the caller owns. Getters look the key up with find(), check
 * type and range, and report through fail(). Readers made by child() write to the same string, so
 * a fault in one makes ok() false for all of them. A reader only refers to its JSON object, so the
 * document from parseJson() or parseJsonObject() must outlive it.
 */
#include "Base/JsonFields.h"

#include "Base/Log.h"

#include <rapidjson/error/en.h>

#include <cmath>

namespace engine {

// The error string must exist and start out empty: text already in it makes ok() false and keeps
// fail() from writing.
JsonFields::JsonFields(const rapidjson::Value& object, std::string fileName, std::string path,
                       std::string* error)
    : _object(object), _fileName(std::move(fileName)), _path(std::move(path)), _error(error) {}

const rapidjson::Value* JsonFields::find(const char* key) const {
    auto it = _object.FindMember(key);
    return it == _object.MemberEnd() ? nullptr : &it->value;
}

bool JsonFields::has(const char* key) const {
    return find(key) != nullptr;
}

void JsonFields::fail(const std::string& key, const std::string& problem) {
    if (!_error->empty())
        return;
    // Path "menu.title" with key "x" gives "menu.title.x". An empty key blames the object itself,
    // and when both are empty only the file name is left.
    std::string where = _path.empty() ? key : (key.empty() ? _path : _path + "." + key);
    *_error = _fileName + ": " + (where.empty() ? "" : where + ": ") + problem;
}

void JsonFields::allowOnly(std::initializer_list<const char*> known) {
    for (auto it = _object.MemberBegin(); it != _object.MemberEnd(); ++it) {
        // Built with its length, as a JSON string may contain a zero character that would cut a
        // plain C string short.
        std::string name(it->name.GetString(), it->name.GetStringLength());
        bool listed = false;
        for (const char* key : known)
            listed = listed || name == key;
        if (!listed)
            fail(name, "unknown key");
    }
}

std::optional<float> JsonFields::finiteNumber(const rapidjson::Value& value) {
    if (!value.IsNumber())
        return std::nullopt;
    double number = value.GetDouble();
    // A double such as 1e39 is finite but too big for a float, whose largest value is about
    // 3.4e38; the limit keeps the cast below in range.
    if (!std::isfinite(number) || std::fabs(number) > 3.0e38)
        return std::nullopt;
    return static_cast<float>(number);
}

float JsonFields::number(const char* key, float fallback, float min, float max) {
    const rapidjson::Value* value = find(key);
    if (!value)
        return fallback;
    std::optional<float> number = finiteNumber(*value);
    // Compared after narrowing to float, so 0.1 in the file passes a minimum of 0.1f, which as a
    // double is slightly larger than 0.1. The fallback itself is not checked against the range.
    if (!number || *number < min || *number > max) {
        fail(key, formatString("expected a number from %g to %g", min, max));
        return fallback;
    }
    return *number;
}

float JsonFields::requiredNumber(const char* key, float min, float max) {
    if (!has(key))
        fail(key, "missing");
    return number(key, min, min, max);
}

int JsonFields::integer(const char* key, int fallback, int min, int max) {
    const rapidjson::Value* value = find(key);
    if (!value)
        return fallback;
    // IsInt() must come first, as GetInt() is valid only for numbers that fit an int. A value
    // written as 3.0 is a double and is refused.
    if (!value->IsInt() || value->GetInt() < min || value->GetInt() > max) {
        fail(key, formatString("expected a whole number from %d to %d", min, max));
        return fallback;
    }
    return value->GetInt();
}

bool JsonFields::boolean(const char* key, bool fallback) {
    const rapidjson::Value* value = find(key);
    if (!value)
        return fallback;
    if (!value->IsBool()) {
        fail(key, "expected true or false");
        return fallback;
    }
    return value->GetBool();
}

std::string JsonFields::text(const char* key, const std::string& fallback) {
    const rapidjson::Value* value = find(key);
    if (!value)
        return fallback;
    if (!value->IsString()) {
        fail(key, "expected a text");
        return fallback;
    }
    return {value->GetString(), value->GetStringLength()};
}

Vec2 JsonFields::vec2(const char* key, const Vec2& fallback) {
    const rapidjson::Value* value = find(key);
    if (!value)
        return fallback;
    // It is all or nothing: one bad element or a wrong length gives the whole fallback, not a mix.
    if (value->IsArray() && value->Size() == 2) {
        std::optional<float> x = finiteNumber((*value)[0]);
        std::optional<float> y = finiteNumber((*value)[1]);
        if (x && y)
            return {*x, *y};
    }
    fail(key, "expected [x, y]");
    return fallback;
}

Color4F JsonFields::color(const char* key, const Color4F& fallback) {
    const rapidjson::Value* value = find(key);
    if (!value)
        return fallback;
    if (value->IsArray() && value->Size() == 4) {
        float channels[4];
        bool valid = true;
        for (rapidjson::SizeType i = 0; i < 4; ++i) {
            std::optional<float> channel = finiteNumber((*value)[i]);
            // Once false, valid stays false, so the 0 filled in below for a bad channel never
            // reaches the caller.
            valid = valid && channel && *channel >= 0 && *channel <= 1;
            channels[i] = channel.value_or(0);
        }
        if (valid)
            return {channels[0], channels[1], channels[2], channels[3]};
    }
    fail(key, "expected [r, g, b, a] with each from 0 to 1");
    return fallback;
}

const rapidjson::Value* JsonFields::object(const char* key) {
    // Null comes back both for an absent key and for a wrong type; only the recorded fault tells
    // them apart.
    const rapidjson::Value* value = find(key);
    if (value && !value->IsObject()) {
        fail(key, "expected an object");
        return nullptr;
    }
    return value;
}

const rapidjson::Value* JsonFields::array(const char* key) {
    const rapidjson::Value* value = find(key);
    if (value && !value->IsArray()) {
        fail(key, "expected a list");
        return nullptr;
    }
    return value;
}

JsonFields JsonFields::child(const rapidjson::Value& object, const std::string& name) const {
    return JsonFields(object, _fileName, _path.empty() ? name : _path + "." + name, _error);
}

// Overwrites the error string on failure, where fail() would keep the first message, and leaves it
// alone on success.
bool parseJson(rapidjson::Document& document, const std::string& text, const std::string& fileName,
               std::string* error) {
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (!document.HasParseError())
        return true;
    *error = formatString("%s: not valid JSON at offset %zu: %s", fileName.c_str(), document.GetErrorOffset(),
                          rapidjson::GetParseError_En(document.GetParseError()));
    return false;
}

bool parseJsonObject(rapidjson::Document& document, const std::string& text, const std::string& fileName,
                     std::string* error) {
    if (!parseJson(document, text, fileName, error))
        return false;
    // A list or a bare number is valid JSON too, but JsonFields looks up members and so needs an
    // object.
    if (!document.IsObject()) {
        *error = fileName + ": expected a JSON object";
        return false;
    }
    return true;
}

} // namespace engine
