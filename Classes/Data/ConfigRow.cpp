/*
 * Reads typed fields from JSON rows and replaces what is missing or mistyped by a default.
 * forEachRow hands the visitor one ConfigRow per object, and the getters fetch their value through
 * member, which checks its type. The list, percent and size getters build on getText and getInt
 * and so share their defaults and log lines. A row borrows its object and table name, so both must
 * outlive it.
 */
#include "Data/ConfigRow.h"

#include "Base/Log.h"
#include "Common/KivUtils.h"

ConfigRow::ConfigRow(const rapidjson::Value& object, const char* table, rapidjson::SizeType index)
    : _object(object), _table(table), _index(index) {}

void ConfigRow::forEachRow(const rapidjson::Value& document, const char* table,
                           const std::function<void(const ConfigRow&)>& visit) {
    if (!document.IsArray()) {
        engine::log("%s: the root is not an array, no rows read", table);
        return;
    }
    for (rapidjson::SizeType index = 0; index < document.Size(); ++index) {
        const rapidjson::Value& row = document[index];
        if (row.IsObject()) {
            // The row is a temporary, so a visitor must copy what it keeps. Its index counts from
            // 0 and includes skipped entries, matching the position in the file.
            visit(ConfigRow(row, table, index));
        } else {
            engine::log("%s row %u: not an object, skipped", table, index);
        }
    }
}

// Null stands for both a missing member, which is silent, and a mistyped one, which is logged.
const rapidjson::Value* ConfigRow::member(const char* key, TypeTest isExpectedType,
                                          const char* expected) const {
    auto found = _object.FindMember(key);
    if (found == _object.MemberEnd())
        return nullptr;
    if ((found->value.*isExpectedType)())
        return &found->value;
    engine::log("%s row %u: \"%s\" is not %s, ignored", _table, _index, key, expected);
    return nullptr;
}

int ConfigRow::getInt(const char* key) const {
    // IsInt rejects 3.0 and numbers beyond 32 bits, so these read as 0.
    const rapidjson::Value* value = member(key, &rapidjson::Value::IsInt, "an integer");
    return value ? value->GetInt() : 0;
}

bool ConfigRow::getFlag(const char* key) const {
    // A JSON true is not a number and reads as false, while 0.5 counts as set.
    const rapidjson::Value* value = member(key, &rapidjson::Value::IsNumber, "a number");
    return value && value->GetDouble() > 0;
}

std::string ConfigRow::getText(const char* key) const {
    const rapidjson::Value* value = member(key, &rapidjson::Value::IsString, "a text");
    return value ? std::string(value->GetString(), value->GetStringLength()) : std::string();
}

std::string ConfigRow::getTextUnlessNull(const char* key) const {
    std::string text = getText(key);
    return text == "null" ? std::string() : text;
}

std::vector<int> ConfigRow::getIntList(const char* key) const {
    return kiv::KivUtils::SplitStringToInt(getText(key), ",");
}

float ConfigRow::getPercent(const char* key) const {
    // Dividing by 100.0 keeps the fraction: 75 gives 0.75, where integer division would give 0.
    return static_cast<float>(getInt(key) / 100.0);
}

engine::Size ConfigRow::getSize(const char* key) const {
    return kiv::KivUtils::toCCSize(getText(key));
}

void ConfigRow::logFault(const char* key, const char* problem) const {
    engine::log("%s row %u: \"%s\" %s", _table, _index, key, problem);
}
