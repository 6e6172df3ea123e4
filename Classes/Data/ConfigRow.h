#pragma once

#include "Base/Types.h"

#include <functional>
#include <rapidjson/document.h>
#include <string>
#include <vector>

// One row (a JSON object) of a configuration table, read by the tables' field rules: a member is
// found by its exact name (the first one when a name repeats); a missing member gives 0, false,
// empty text or an empty list. A member of the wrong JSON type gives the same default and a log
// line naming the table, the row and the key, so a damaged file never stops the game.
class ConfigRow {
public:
    ConfigRow(const rapidjson::Value& object, const char* table, rapidjson::SizeType index);

    // Calls visit for every row of the table in array order. A root that is not an array gives no
    // rows; a row that is not an object is skipped. Both are logged.
    static void forEachRow(const rapidjson::Value& document, const char* table,
                           const std::function<void(const ConfigRow&)>& visit);

    int getInt(const char* key) const;
    // Stored as a number; true when greater than 0.
    bool getFlag(const char* key) const;
    std::string getText(const char* key) const;
    // The text, except that exactly "null" reads as empty text.
    std::string getTextUnlessNull(const char* key) const;
    // A brace list text such as "{1,2,3}".
    std::vector<int> getIntList(const char* key) const;
    // An integer percent: 150 gives 1.5.
    float getPercent(const char* key) const;
    // A brace size text "{w,h}".
    engine::Size getSize(const char* key) const;

    void logFault(const char* key, const char* problem) const;

private:
    using TypeTest = bool (rapidjson::Value::*)() const;
    const rapidjson::Value* member(const char* key, TypeTest isExpectedType, const char* expected) const;

    const rapidjson::Value& _object;
    const char* _table;
    rapidjson::SizeType _index;
};
