/*
 * Tests the catalogue of house records through its lookups, using fixture tables that contain
 * repeated IDs and damage. The fixture class points the config folder at those tables and rebuilds
 * the shared ItemList before each test, so the tests only query it. The ItemListBuild tests do the
 * rebuild themselves through logOfAFreshBuild, because they check what is logged while the tables
 * are read. Both ways depend on the same order: the folder must be set before initItemList runs.
 */
#include "Entity/ItemList.h"
#include "game/data/DataTestSupport.h"

#include <gtest/gtest.h>

using datatest::LogCapture;

namespace {

// The catalogue rebuilt from tests/fixtures/data/house: duplicates, a missing WaterTape table and a
// FragranceBox table whose root is an object.
class ItemListTest : public ::testing::Test {
protected:
    // The folder has to be in place before initItemList reads the tables. The local capture takes
    // the lines that the damaged tables cause and ends with SetUp, so a test that captures later
    // sees only the lines of its own lookups.
    void SetUp() override {
        _folder = std::make_unique<datatest::ConfigFolder>(datatest::FIXTURES + "house");
        LogCapture quiet;
        ItemList::getInstance()->initItemList();
    }
    ItemList& list() { return *ItemList::getInstance(); }

    std::unique_ptr<datatest::ConfigFolder> _folder;
};

} // namespace

TEST_F(ItemListTest, RepeatedItemIdKeepsTheFirstRow) {
    // The fixture repeats item 5, and the name and scale both have to come from the first of its
    // rows.
    Item* item = list().getItemByID(5);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name, "first rag");
    EXPECT_FLOAT_EQ(item->StandScale, 0.8f);
    Item* scissors = list().getItemByID(17);
    ASSERT_NE(scissors, nullptr);
    EXPECT_EQ(scissors->Image, "imgs/scissors.png");
    EXPECT_EQ(scissors->BlockName, "Img_Blade");
}

TEST_F(ItemListTest, ItemRecordsAreSharedAndWritable) {
    // The getter hands out the stored record and not a copy, so a write through one pointer is
    // seen by the next lookup.
    list().getItemByID(17)->TriggerType = 1;
    EXPECT_EQ(list().getItemByID(17)->TriggerType, 1);
}

TEST_F(ItemListTest, MissingRowsGiveNullAndNameTheTable) {
    // A failed lookup returns null and logs the key together with the table. The sofa patch has a
    // key of two parts, so its message carries both the design and the index.
    LogCapture log;
    EXPECT_EQ(list().getItemByID(3), nullptr);
    EXPECT_EQ(list().getDailyTaskByID(8), nullptr);
    EXPECT_EQ(list().getWindowByID(73), nullptr);
    EXPECT_EQ(list().getModuleByID(1), nullptr);
    EXPECT_EQ(list().getFishbowlDecorationByID(3), nullptr);
    EXPECT_EQ(list().getSofaPatchByIndex(5, 0), nullptr);
    EXPECT_TRUE(log.contains("ItemList: no item 3 in config/Item.json"));
    EXPECT_TRUE(log.contains("ItemList: no day 8 in config/DailyTask.json"));
    EXPECT_TRUE(log.contains("ItemList: no window 73 in config/Window.json"));
    EXPECT_TRUE(log.contains("ItemList: no module 1 in config/Module.json"));
    EXPECT_TRUE(log.contains("ItemList: no decoration 3 in config/FishbowlDecoration.json"));
    EXPECT_TRUE(log.contains("ItemList: no sofa patch 5 index 0 in config/SofaPatch.json"));
}

TEST_F(ItemListTest, ModulesKeepEveryRowAndGiveTheFirstMatch) {
    std::vector<Module*> modules = list().getModuleList();
    ASSERT_EQ(modules.size(), 3u);
    // These comparisons are on pointers: each lookup must return the very record that the list
    // holds. Sub window IDs 0 and 70 belong to no module and give null.
    EXPECT_EQ(list().getModuleByID(3), modules[0]);
    EXPECT_EQ(list().getModuleByWindowID(40), modules[0]);
    EXPECT_EQ(list().getModuleBySubWindowID(72), modules[2]);
    EXPECT_EQ(list().getModuleBySubWindowID(42), modules[0]);
    EXPECT_EQ(list().getModuleBySubWindowID(0), nullptr);
    EXPECT_EQ(list().getModuleBySubWindowID(70), nullptr);
}

TEST_F(ItemListTest, ListGettersReturnCopies) {
    std::vector<Module*> modules = list().getModuleList();
    // Clearing the returned vector leaves the catalogue's own list alone. The pointers inside such
    // a copy still lead to the shared records.
    modules.clear();
    EXPECT_EQ(list().getModuleList().size(), 3u);
}

TEST_F(ItemListTest, DaysKeepTheFirstRow) {
    DailyTask* day = list().getDailyTaskByID(2);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->Name, "Day 2");
    EXPECT_EQ(day->Tasks, (std::vector<int>{3, 1}));
}

TEST_F(ItemListTest, WindowsByWindowId) {
    Window* sofa = list().getWindowByID(71);
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(sofa->Json, "skeleton/sofa.json");
    EXPECT_EQ(sofa->ClickAnimation, "");
    EXPECT_EQ(list().getWindowByID(72)->ClickAnimation, "click");
}

TEST_F(ItemListTest, SofaPatchesByDesignAndIndex) {
    std::vector<SofaPatch*> design2 = list().getSofaPatchList(2);
    ASSERT_EQ(design2.size(), 3u);
    // The first patch of design 2 has Index 1, so a position in this list is not the patch's
    // index. Use getSofaPatchByIndex when the index matters.
    EXPECT_EQ(design2[0]->Index, 1);
    SofaPatch* patch = list().getSofaPatchByIndex(2, 0);
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->Icon, "patch_2_0.png");
    EXPECT_TRUE(list().getSofaPatchList(9).empty());
}

TEST_F(ItemListTest, ChoiceLists) {
    ASSERT_EQ(list().getFishbowlDecorationList().size(), 2u);
    EXPECT_EQ(list().getFishbowlDecorationByID(2)->IconBig, "big_2.png");
    ASSERT_EQ(list().getPaintColorList().size(), 1u);
    EXPECT_EQ(list().getPaintColorByID(1)->Color, engine::Color3B(35, 147, 226));
    // The missing WaterTape table and the FragranceBox table with an object as root both end as
    // empty lists, and a lookup in them gives null.
    EXPECT_TRUE(list().getWaterTapeList().empty());
    EXPECT_EQ(list().getWaterTapeByID(0), nullptr);
    EXPECT_TRUE(list().getFragranceBoxList().empty());
}

namespace {

// The lines logged while the catalogue reads its tables from an empty cache.
std::vector<std::string> logOfAFreshBuild() {
    {
        // Whatever is logged when the instance is created for the first time is caught here, so
        // the result does not depend on whether an earlier test already made it.
        LogCapture quiet;
        ItemList::getInstance();
    }
    // Without the purge the tables would come from the cache and a missing file would not be
    // reported again.
    JsonReader::getInstance()->purgeAll();
    LogCapture log;
    ItemList::getInstance()->initItemList();
    return log.lines();
}

} // namespace

TEST(ItemListBuild, DamagedTablesAreLoggedAndLeaveTheirCollectionsEmpty) {
    datatest::ConfigFolder folder(datatest::FIXTURES + "house");
    std::vector<std::string> lines = logOfAFreshBuild();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "JsonReader: config/WaterTape.json not found, using an empty table");
    EXPECT_EQ(lines[1], "config/FragranceBox.json: the root is not an array, no rows read");
}

TEST(ItemListBuild, NoTablesAtAllGiveAnEmptyCatalogue) {
    datatest::ConfigFolder folder(datatest::FIXTURES + "none");
    // One line is expected for each of the nine tables: items, days, windows, modules, fishbowl
    // decorations, sofa patches, paint colours, water tapes and fragrance boxes.
    EXPECT_EQ(logOfAFreshBuild().size(), 9u);
    EXPECT_TRUE(ItemList::getInstance()->getModuleList().empty());
    EXPECT_EQ(ItemList::getInstance()->getModuleBySubWindowID(71), nullptr);
}
