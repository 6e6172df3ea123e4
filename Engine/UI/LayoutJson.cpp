/*
 * Reads colours, scales, sizes and bytes out of a JSON object for the layout reader. Colours are
 * checked here on the raw value, while the number and pair forms go on to JsonFields once the key
 * is known to be present.
 */
#include "UI/LayoutJson.h"

#include "Base/JsonFields.h"

#include <cfloat>

namespace engine::ui {

namespace {

// The pointer refers into `object` and is valid only as long as that value is.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Fills `channels` from a list of exactly `count` whole numbers from 0 to 255.
bool readChannels(const rapidjson::Value& value, std::uint8_t* channels, rapidjson::SizeType count) {
    if (!value.IsArray() || value.Size() != count)
        return false;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        // The range is checked before the narrowing cast, which would turn 256 into 0. A number
        // written as 12.0 is refused too, since RapidJSON does not hold it as an int.
        if (!value[i].IsInt() || value[i].GetInt() < 0 || value[i].GetInt() > 255)
            return false;
        channels[i] = static_cast<std::uint8_t>(value[i].GetInt());
    }
    return true;
}

} // namespace

std::optional<Color3B> LayoutJson::color3(const rapidjson::Value& object, JsonFields& fields,
                                          const char* key) {
    const rapidjson::Value* value = member(object, key);
    if (!value)
        return std::nullopt;
    std::uint8_t c[3];
    // On failure the array may be partly filled, so it is used only when readChannels returns
    // true.
    if (readChannels(*value, c, 3))
        return Color3B(c[0], c[1], c[2]);
    fields.fail(key, "expected [r, g, b] with each a whole number from 0 to 255");
    return std::nullopt;
}

std::optional<Color4B> LayoutJson::color4(const rapidjson::Value& object, JsonFields& fields,
                                          const char* key) {
    const rapidjson::Value* value = member(object, key);
    if (!value)
        return std::nullopt;
    std::uint8_t c[4];
    // Alpha is required: [255, 0, 0] has three entries and fails.
    if (readChannels(*value, c, 4))
        return Color4B{c[0], c[1], c[2], c[3]};
    fields.fail(key, "expected [r, g, b, a] with each a whole number from 0 to 255");
    return std::nullopt;
}

std::optional<Vec2> LayoutJson::scale(const rapidjson::Value& object, JsonFields& fields, const char* key) {
    const rapidjson::Value* value = member(object, key);
    if (!value)
        return std::nullopt;
    // A single number serves both axes, so 2 gives (2, 2). Negative factors are within the range.
    if (value->IsNumber()) {
        float both = fields.number(key, 1, -FLT_MAX, FLT_MAX);
        return Vec2(both, both);
    }
    return fields.vec2(key, Vec2(1, 1));
}

std::optional<Size> LayoutJson::size(const rapidjson::Value& object, JsonFields& fields, const char* key) {
    if (!member(object, key))
        return std::nullopt;
    Vec2 pair = fields.vec2(key, Vec2());
    // Zero is allowed on either axis: [0, 20] passes, [-1, 20] is a fault.
    if (pair.x < 0 || pair.y < 0) {
        fields.fail(key, "expected [width, height] with neither below 0");
        return std::nullopt;
    }
    return Size(pair.x, pair.y);
}

std::optional<std::uint8_t> LayoutJson::byte(JsonFields& fields, const char* key) {
    if (!fields.has(key))
        return std::nullopt;
    // The 0 to 255 range keeps the cast from losing anything. The fallback 255 does not stand for
    // an absent key, which has already returned empty.
    return static_cast<std::uint8_t>(fields.integer(key, 255, 0, 255));
}

} // namespace engine::ui
