/*
 * Serves the house catalogue: nine tables are read into owned records on first use, and lookups
 * hand out raw pointers to them. Items and days sit in maps keyed by id; the other tables are
 * lists searched from the front. Getters differ on a miss, some logging it and others returning
 * null silently, so callers have to test the result in both cases.
 */
#include "Entity/ItemList.h"

#include "Base/Log.h"
#include "Data/ConfigDataCenter.h"

#include <algorithm>

ItemList* ItemList::s_instance = nullptr;

namespace {

using config::findFirst;

// Works for records whose key field is called ID; Window is keyed by WindowID and so has a search
// of its own.
template <typename Record> Record* findByID(const config::RecordList<Record>& list, int id) {
    return findFirst(list, [id](const Record& record) { return record.ID == id; });
}

// Rows every caller of these getters needs: a miss means a damaged table, named in the log.
template <typename Record> Record* logIfMissing(Record* record, const char* what, int id, const char* file) {
    // The record passes through unchanged, null included, so a getter can wrap its search in one
    // expression.
    if (!record)
        engine::log("ItemList: no %s %d in %s", what, id, file);
    return record;
}

} // namespace

ItemList* ItemList::getInstance() {
    if (!s_instance) {
        s_instance = new ItemList();
        // s_instance is already set here, so a getInstance() call made during the build returns
        // this catalogue, still partly filled, instead of starting a second one.
        s_instance->initItemList();
    }
    return s_instance;
}

void ItemList::initItemList() {
    // Clearing comes first because the maps keep the first row of an id: without it, old items and
    // days would win over the rows read again.
    releaseItemList();
    const ConfigDataCenter& tables = *ConfigDataCenter::getInstance();
    config::readIntoMap(tables.item(), ConfigDataCenter::ITEM_FILE, _items);
    config::readIntoList(tables.module(), ConfigDataCenter::MODULE_FILE, _modules);
    config::readIntoMap(tables.dailyTask(), ConfigDataCenter::DAILY_TASK_FILE, _dailyTasks);
    config::readIntoList(tables.window(), ConfigDataCenter::WINDOW_FILE, _windows);
    config::readIntoList(tables.sofaPatch(), ConfigDataCenter::SOFA_PATCH_FILE, _sofaPatches);
    config::readIntoList(tables.decoration(), ConfigDataCenter::DECORATION_FILE, _decorations);
    config::readIntoList(tables.paint(), ConfigDataCenter::PAINT_FILE, _paintColors);
    config::readIntoList(tables.waterTape(), ConfigDataCenter::WATER_TAPE_FILE, _waterTapes);
    config::readIntoList(tables.fragrance(), ConfigDataCenter::FRAGRANCE_FILE, _fragranceBoxes);
}

void ItemList::releaseItemList() {
    _items.clear();
    _dailyTasks.clear();
    _modules.clear();
    _windows.clear();
    _sofaPatches.clear();
    _decorations.clear();
    _paintColors.clear();
    _waterTapes.clear();
    _fragranceBoxes.clear();
}

Item* ItemList::getItemByID(int id) const {
    return logIfMissing(config::findIn(_items, id), "item", id, ConfigDataCenter::ITEM_FILE);
}

// The caller may reorder or shorten the returned vector freely, but the modules it points to are
// the catalogue's own.
std::vector<Module*> ItemList::getModuleList() const {
    return config::copyOf(_modules);
}

Module* ItemList::getModuleByID(int id) const {
    return logIfMissing(findByID(_modules, id), "module", id, ConfigDataCenter::MODULE_FILE);
}

// Searches the sub-window lists in table order. A miss is a normal answer here, hence no log line.
Module* ItemList::getModuleBySubWindowID(int windowId) const {
    return findFirst(_modules, [windowId](const Module& module) {
        return std::find(module.SubWindowID.begin(), module.SubWindowID.end(), windowId) !=
               module.SubWindowID.end();
    });
}

Module* ItemList::getModuleByWindowID(int windowId) const {
    return findFirst(_modules, [windowId](const Module& module) { return module.WindowID == windowId; });
}

DailyTask* ItemList::getDailyTaskByID(int day) const {
    return logIfMissing(config::findIn(_dailyTasks, day), "day", day, ConfigDataCenter::DAILY_TASK_FILE);
}

Window* ItemList::getWindowByID(int windowId) const {
    Window* window =
        findFirst(_windows, [windowId](const Window& look) { return look.WindowID == windowId; });
    return logIfMissing(window, "window", windowId, ConfigDataCenter::WINDOW_FILE);
}

// Gives the design's rows in table order, not sorted by Index. An unknown design gives an empty
// list and no log line.
std::vector<SofaPatch*> ItemList::getSofaPatchList(int design) const {
    std::vector<SofaPatch*> patches;
    for (const auto& patch : _sofaPatches)
        if (patch->ID == design)
            patches.push_back(patch.get());
    return patches;
}

SofaPatch* ItemList::getSofaPatchByIndex(int design, int index) const {
    // ID repeats over the pictures of a design, so both numbers must match: design 2 with index 1
    // passes over the row (2, 0) and takes (2, 1).
    SofaPatch* patch = findFirst(_sofaPatches, [design, index](const SofaPatch& row) {
        return row.ID == design && row.Index == index;
    });
    if (!patch)
        engine::log("ItemList: no sofa patch %d index %d in %s", design, index,
                    ConfigDataCenter::SOFA_PATCH_FILE);
    return patch;
}

std::vector<FishbowlDecoration*> ItemList::getFishbowlDecorationList() const {
    return config::copyOf(_decorations);
}
std::vector<PaintColor*> ItemList::getPaintColorList() const {
    return config::copyOf(_paintColors);
}
std::vector<WaterTape*> ItemList::getWaterTapeList() const {
    return config::copyOf(_waterTapes);
}
std::vector<FragranceBox*> ItemList::getFragranceBoxList() const {
    return config::copyOf(_fragranceBoxes);
}

FishbowlDecoration* ItemList::getFishbowlDecorationByID(int id) const {
    return logIfMissing(findByID(_decorations, id), "decoration", id, ConfigDataCenter::DECORATION_FILE);
}

// Unlike the decoration getter above, this one and the two below return null without a log line
// when the id is missing.
PaintColor* ItemList::getPaintColorByID(int id) const {
    return findByID(_paintColors, id);
}
WaterTape* ItemList::getWaterTapeByID(int id) const {
    return findByID(_waterTapes, id);
}
FragranceBox* ItemList::getFragranceBoxByID(int id) const {
    return findByID(_fragranceBoxes, id);
}
