#pragma once

#include "Base/Types.h"

#include <rapidjson/document.h>

#include <optional>

namespace engine {
class JsonFields;
}

namespace engine::ui {

// Values of our layout files that the shared JSON reader has no form for. Each gives empty when
// the key is absent, and records a fault in `fields` when it is present with a wrong value.
class LayoutJson {
public:
    // [r, g, b], each a whole number from 0 to 255.
    static std::optional<Color3B> color3(const rapidjson::Value& object, JsonFields& fields, const char* key);
    // [r, g, b, a], each a whole number from 0 to 255.
    static std::optional<Color4B> color4(const rapidjson::Value& object, JsonFields& fields, const char* key);
    // One number for both axes, or [x, y].
    static std::optional<Vec2> scale(const rapidjson::Value& object, JsonFields& fields, const char* key);
    // [width, height], neither below 0.
    static std::optional<Size> size(const rapidjson::Value& object, JsonFields& fields, const char* key);
    static std::optional<std::uint8_t> byte(JsonFields& fields, const char* key);
};

} // namespace engine::ui
