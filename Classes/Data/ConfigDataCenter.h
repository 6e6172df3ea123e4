/*
 * Offers the configuration tables as parsed JSON documents, loaded on demand and owned by
 * JsonReader. The path constants are used both as cache keys and as table names in log lines, as
 * AniList does with ANIMATION_FILE. Accessors may be called in any order, but a returned reference
 * ends when its table is purged.
 */
#pragma once

#include "Common/Singleton.h"

#include <rapidjson/document.h>

// Knows the configuration file of every table: one accessor gives the parsed document of its file
// (through JsonReader's cache), one purge drops it.
class ConfigDataCenter : public kiv::Singleton<ConfigDataCenter, kiv::SingletonBase> {
public:
    // The cache compares path texts exactly, so another spelling of the same path would load a
    // second document that purgeItem does not drop.
    static constexpr const char* ITEM_FILE = "config/Item.json";
    static constexpr const char* MODULE_FILE = "config/Module.json";
    static constexpr const char* DAILY_TASK_FILE = "config/DailyTask.json";
    static constexpr const char* WINDOW_FILE = "config/Window.json";
    static constexpr const char* SOFA_PATCH_FILE = "config/SofaPatch.json";
    // File names do not always follow the accessor: decoration() reads this one, and animation()
    // reads Ani.json.
    static constexpr const char* DECORATION_FILE = "config/FishbowlDecoration.json";
    static constexpr const char* PAINT_FILE = "config/PaintColor.json";
    static constexpr const char* WATER_TAPE_FILE = "config/WaterTape.json";
    static constexpr const char* FRAGRANCE_FILE = "config/FragranceBox.json";
    static constexpr const char* ANIMATION_FILE = "config/Ani.json";
    static constexpr const char* MESSAGE_FILE = "config/Message.json";
    static constexpr const char* SOUND_FILE = "config/Sound.json";
    static constexpr const char* ROLES_FILE = "config/Role.json";
    static constexpr const char* GATHER_FILE = "config/Gather.json";

    // Clears JsonReader's cache, which ends the references handed out by all accessors.
    ~ConfigDataCenter() override;

    // Bind the result to a const reference, since a rapidjson Document cannot be copied.
    const rapidjson::Document& item() const;
    const rapidjson::Document& module() const;
    const rapidjson::Document& dailyTask() const;
    const rapidjson::Document& window() const;
    const rapidjson::Document& sofaPatch() const;
    const rapidjson::Document& decoration() const;
    const rapidjson::Document& paint() const;
    const rapidjson::Document& waterTape() const;
    const rapidjson::Document& fragrance() const;
    const rapidjson::Document& animation() const;
    const rapidjson::Document& message() const;
    const rapidjson::Document& sound() const;
    const rapidjson::Document& roles() const;
    const rapidjson::Document& gather() const;

    // Const because the cache being changed belongs to JsonReader, not to this object. True when a
    // cached document was dropped.
    bool purgeItem() const;
    bool purgeModule() const;
    bool purgeDailyTask() const;
    bool purgeWindow() const;
    bool purgeSofaPatch() const;
    bool purgeDecoration() const;
    bool purgePaint() const;
    bool purgeWaterTape() const;
    bool purgeFragrance() const;
    bool purgeAnimation() const;
    bool purgeMessage() const;
    bool purgeSound() const;
    bool purgeRoles() const;
    bool purgeGather() const;

private:
    // Lets getInstance() call the private constructor.
    friend class kiv::Singleton<ConfigDataCenter, kiv::SingletonBase>;
    ConfigDataCenter() = default;

    static const rapidjson::Document& open(const char* file);
    static bool purge(const char* file);
};
