#pragma once

#include "Data/ConfigRow.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

// How the catalogues turn a table into records and find them again.
namespace config {

template <typename Record> using RecordList = std::vector<std::unique_ptr<Record>>;
template <typename Record> using RecordMap = std::map<int, std::unique_ptr<Record>>;

// One record per row under its ID; a repeated id keeps its first row.
template <typename Record>
void readIntoMap(const rapidjson::Value& table, const char* file, RecordMap<Record>& map) {
    ConfigRow::forEachRow(table, file, [&map](const ConfigRow& row) {
        auto record = std::make_unique<Record>(row);
        int id = record->ID;
        map.try_emplace(id, std::move(record));
    });
}

// One record per row in table order, repeated ids included.
template <typename Record>
void readIntoList(const rapidjson::Value& table, const char* file, RecordList<Record>& list) {
    ConfigRow::forEachRow(table, file,
                          [&list](const ConfigRow& row) { list.push_back(std::make_unique<Record>(row)); });
}

template <typename Record> std::vector<Record*> copyOf(const RecordList<Record>& list) {
    std::vector<Record*> copy;
    copy.reserve(list.size());
    for (const auto& record : list)
        copy.push_back(record.get());
    return copy;
}

template <typename Record, typename Match> Record* findFirst(const RecordList<Record>& list, Match match) {
    auto found =
        std::find_if(list.begin(), list.end(), [&match](const auto& record) { return match(*record); });
    return found == list.end() ? nullptr : found->get();
}

template <typename Record> Record* findIn(const RecordMap<Record>& map, int id) {
    auto found = map.find(id);
    return found == map.end() ? nullptr : found->second.get();
}

} // namespace config
