// The configuration tables as a user's machine may hold them: the first byte picks the table, the
// rest is its text. Every row reader turns any text into records or logged faults, never a crash.

#include "Base/JsonFields.h"
#include "Base/Log.h"
#include "Data/ConfigTable.h"
#include "Entity/Ani.h"
#include "Entity/DailyTask.h"
#include "Entity/FishbowlDecoration.h"
#include "Entity/FragranceBox.h"
#include "Entity/Item.h"
#include "Entity/Message.h"
#include "Entity/Module.h"
#include "Entity/PaintColor.h"
#include "Entity/Resource.h"
#include "Entity/Role.h"
#include "Entity/SofaPatch.h"
#include "Entity/Sound.h"
#include "Entity/WaterTape.h"
#include "Entity/Window.h"

#include <cstddef>
#include <cstdint>
#include <rapidjson/document.h>
#include <string>

namespace {
template <typename Record> void readTable(const rapidjson::Value& table) {
    config::RecordList<Record> records;
    config::readIntoList(table, "fuzz.json", records);
}

// A seed's first byte is its table's number; a new table takes the next number.
constexpr void (*TABLES[])(const rapidjson::Value&) = {
    readTable<Item>,       readTable<Module>,    readTable<DailyTask>,
    readTable<Window>,     readTable<SofaPatch>, readTable<FishbowlDecoration>,
    readTable<PaintColor>, readTable<WaterTape>, readTable<FragranceBox>,
    readTable<Ani>,        readTable<Message>,   readTable<Sound>,
    readTable<Role>,       readTable<Resource>,
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    engine::setLogSink([](const std::string&) {});
    rapidjson::Document document;
    std::string error;
    // Parsed as the game's reader parses a table.
    if (!engine::parseJson(document, std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                           "fuzz.json", &error))
        return 0;
    TABLES[data[0] % (sizeof TABLES / sizeof TABLES[0])](document);
    return 0;
}
