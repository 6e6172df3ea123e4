#pragma once

#include "Base/Ref.h"
#include "Data/ConfigTable.h"
#include "Entity/DailyTask.h"
#include "Entity/FishbowlDecoration.h"
#include "Entity/FragranceBox.h"
#include "Entity/Item.h"
#include "Entity/Module.h"
#include "Entity/PaintColor.h"
#include "Entity/SofaPatch.h"
#include "Entity/WaterTape.h"
#include "Entity/Window.h"

#include <vector>

// The catalogue of the house, built from the nine house tables on the first getInstance() and kept
// until the process ends. Items and days keep the first row of an id; the other tables keep every
// row and their getters give the first match. Returned pointers stay valid while the catalogue
// lives; list getters return copies.
class ItemList : public engine::Ref {
public:
    static ItemList* getInstance();

    // Empties the catalogue and fills it again from the tables as the configuration cache holds them.
    // The game builds once; tests and tools rebuild after purging the cache. Earlier pointers die.
    void initItemList();
    void releaseItemList();

    Item* getItemByID(int id) const;
    std::vector<Module*> getModuleList() const;
    Module* getModuleByID(int id) const;
    // The first module whose SubWindowID holds the window, or null (the hall's forms are in none).
    Module* getModuleBySubWindowID(int windowId) const;
    Module* getModuleByWindowID(int windowId) const;
    DailyTask* getDailyTaskByID(int day) const;
    Window* getWindowByID(int windowId) const;
    std::vector<SofaPatch*> getSofaPatchList(int design) const;
    SofaPatch* getSofaPatchByIndex(int design, int index) const;
    std::vector<FishbowlDecoration*> getFishbowlDecorationList() const;
    std::vector<PaintColor*> getPaintColorList() const;
    std::vector<WaterTape*> getWaterTapeList() const;
    std::vector<FragranceBox*> getFragranceBoxList() const;
    FishbowlDecoration* getFishbowlDecorationByID(int id) const;
    PaintColor* getPaintColorByID(int id) const;
    WaterTape* getWaterTapeByID(int id) const;
    FragranceBox* getFragranceBoxByID(int id) const;

private:
    ItemList() = default;

    config::RecordMap<Item> _items;
    config::RecordMap<DailyTask> _dailyTasks;
    config::RecordList<Module> _modules;
    config::RecordList<Window> _windows;
    config::RecordList<SofaPatch> _sofaPatches;
    config::RecordList<FishbowlDecoration> _decorations;
    config::RecordList<PaintColor> _paintColors;
    config::RecordList<WaterTape> _waterTapes;
    config::RecordList<FragranceBox> _fragranceBoxes;

    static ItemList* s_instance;
};
