/*
 * Gives each configuration table a named way in and out of JsonReader's cache. Every accessor
 * passes its path constant to open and every purge passes the same constant to purge, so the pair
 * works on one cache entry. This class stores no document itself. After a purge, the next accessor
 * call reads the file again.
 */
#include "Data/ConfigDataCenter.h"

#include "Data/JsonReader.h"

// Empties the whole cache, including documents that were opened through JsonReader directly.
ConfigDataCenter::~ConfigDataCenter() {
    JsonReader::getInstance()->purgeAll();
}

// The reference points into JsonReader's cache, so it must not be used after that file is purged.
const rapidjson::Document& ConfigDataCenter::open(const char* file) {
    return JsonReader::getInstance()->open(file);
}

// False means the file was not cached, because it was never opened or was already purged.
bool ConfigDataCenter::purge(const char* file) {
    return JsonReader::getInstance()->purge(file);
}

// The first call reads and parses the file, which later calls skip. A file that cannot be read
// gives an empty array, so callers can still loop over it.
const rapidjson::Document& ConfigDataCenter::item() const {
    return open(ITEM_FILE);
}
const rapidjson::Document& ConfigDataCenter::module() const {
    return open(MODULE_FILE);
}
const rapidjson::Document& ConfigDataCenter::dailyTask() const {
    return open(DAILY_TASK_FILE);
}
const rapidjson::Document& ConfigDataCenter::window() const {
    return open(WINDOW_FILE);
}
const rapidjson::Document& ConfigDataCenter::sofaPatch() const {
    return open(SOFA_PATCH_FILE);
}
const rapidjson::Document& ConfigDataCenter::decoration() const {
    return open(DECORATION_FILE);
}
const rapidjson::Document& ConfigDataCenter::paint() const {
    return open(PAINT_FILE);
}
const rapidjson::Document& ConfigDataCenter::waterTape() const {
    return open(WATER_TAPE_FILE);
}
const rapidjson::Document& ConfigDataCenter::fragrance() const {
    return open(FRAGRANCE_FILE);
}
const rapidjson::Document& ConfigDataCenter::animation() const {
    return open(ANIMATION_FILE);
}
const rapidjson::Document& ConfigDataCenter::message() const {
    return open(MESSAGE_FILE);
}
const rapidjson::Document& ConfigDataCenter::sound() const {
    return open(SOUND_FILE);
}
const rapidjson::Document& ConfigDataCenter::roles() const {
    return open(ROLES_FILE);
}
const rapidjson::Document& ConfigDataCenter::gather() const {
    return open(GATHER_FILE);
}

// Ends every reference into this table, including the object a ConfigRow still points to.
bool ConfigDataCenter::purgeItem() const {
    return purge(ITEM_FILE);
}
bool ConfigDataCenter::purgeModule() const {
    return purge(MODULE_FILE);
}
bool ConfigDataCenter::purgeDailyTask() const {
    return purge(DAILY_TASK_FILE);
}
bool ConfigDataCenter::purgeWindow() const {
    return purge(WINDOW_FILE);
}
bool ConfigDataCenter::purgeSofaPatch() const {
    return purge(SOFA_PATCH_FILE);
}
bool ConfigDataCenter::purgeDecoration() const {
    return purge(DECORATION_FILE);
}
bool ConfigDataCenter::purgePaint() const {
    return purge(PAINT_FILE);
}
bool ConfigDataCenter::purgeWaterTape() const {
    return purge(WATER_TAPE_FILE);
}
bool ConfigDataCenter::purgeFragrance() const {
    return purge(FRAGRANCE_FILE);
}
// AniList copies its fields out of the rows, so its records survive this purge and do not change
// until initAniList runs again.
bool ConfigDataCenter::purgeAnimation() const {
    return purge(ANIMATION_FILE);
}
bool ConfigDataCenter::purgeMessage() const {
    return purge(MESSAGE_FILE);
}
bool ConfigDataCenter::purgeSound() const {
    return purge(SOUND_FILE);
}
bool ConfigDataCenter::purgeRoles() const {
    return purge(ROLES_FILE);
}
bool ConfigDataCenter::purgeGather() const {
    return purge(GATHER_FILE);
}
