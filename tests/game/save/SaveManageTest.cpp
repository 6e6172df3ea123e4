/*
 * Checks the save layer from key text to disk. The mapping tests pin the text that belongs to each
 * id; the fixture tests write through the SaveManage singleton into a temporary file and look at
 * the result in two ways. Reading the file's raw text shows what has been flushed, and reload()
 * makes the store read the file again, so that a value found afterwards must have come from disk.
 */
#include "Data/SaveManage.h"
#include "game/data/DataTestSupport.h"
#include "game/save/TempSaveFile.h"

#include <gtest/gtest.h>

namespace {

class SaveManageTest : public ::testing::Test {
protected:
    // Declared before _save, so the store already points at the temporary file when the singleton
    // is fetched. Each test gets a new fixture and with it an empty store, although the singleton
    // is shared.
    savetest::TempSaveFile _file;
    SaveManage& _save = *SaveManage::getInstance();
};

struct KeyCase {
    SAVE_ID id;
    const char* key;
};

// The texts are the names under which values lie in a player's file, so a changed text would leave
// the old value unread.
TEST(SaveMapping, EveryIdHasItsExactKeyText) {
    const KeyCase cases[] = {
        {IS_SOUND_ON, "IS_SOUND_ON"},
        {SAVE_ID_BOOL_IS_FIRST_INSTALL, "SAVE_ID_BOOL_IS_FIRST_INSTALL"},
        {SAVE_ID_INT_COIN, "SAVE_ID_INT_COIN"},
        {SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, "SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY"},
        {SAVE_ID_MODULE_SALOON_FINISH, "SAVE_ID_MODULE_SALOON_FINISH"},
        {SAVE_ID_MODULE_TOILET_FINISH, "SAVE_ID_MODULE_TOILET_FINISH"},
        {SAVE_ID_MODULE_KITCHEN_FINISH, "SAVE_ID_MODULE_KITCHEN_FINISH"},
        {SAVE_ID_MODULE_LIVINGROOM_FINISH, "SAVE_ID_MODULE_LIVINGROOM_FINISH"},
        {SAVE_ID_MODULE_BATHROOM_FINISH, "SAVE_ID_MODULE_BATHROOM_FINISH"},
        {SAVE_ID_MODULE_RESTROOM_FINISH, "SAVE_ID_MODULE_RESTROOM_FINISH"},
        {SAVE_ID_INT_GAME_DAYS, "SAVE_ID_INT_GAME_DAYS"},
        {SAVE_ID_BOOL_IS_RATE_OK, "SAVE_ID_BOOL_IS_RATE_OK"},
    };
    for (int id = 1; id <= 12; ++id) {
        // The ids start at 1 and the array at 0: id 5 reads cases[4]. The first check also pins
        // the number behind each enumerator.
        const KeyCase& entry = cases[id - 1];
        EXPECT_EQ(entry.id, id);
        EXPECT_STREQ(SaveMapping::getSaveKey(entry.id), entry.key) << id;
        EXPECT_STREQ(em_save_mapping[id], entry.key) << id;
    }
}

TEST(SaveMapping, RoomModuleFlagIsModulePlusFour) {
    // Module 1 gives id 5 and module 6 gives id 10, the two ends of the run of room flags.
    EXPECT_STREQ(SaveMapping::getSaveKey(static_cast<SAVE_ID>(1 + 4)), "SAVE_ID_MODULE_SALOON_FINISH");
    EXPECT_STREQ(SaveMapping::getSaveKey(static_cast<SAVE_ID>(6 + 4)), "SAVE_ID_MODULE_RESTROOM_FINISH");
}

// The hall computes room flag ids from a table: one outside the enumeration names nothing.
TEST_F(SaveManageTest, AnIdOutsideOneToTwelveHasNoKeyAndSavesNothing) {
    // 0 and 13 lie right beside the valid range, the other two far from it.
    for (int id : {0, 13, -1, 1000}) {
        SCOPED_TRACE(id);
        // New for each id, so a message logged for an earlier one cannot satisfy the check.
        datatest::LogCapture log;
        SAVE_ID unknown = static_cast<SAVE_ID>(id);
        EXPECT_STREQ(SaveMapping::getSaveKey(unknown), "");
        EXPECT_TRUE(log.contains("id " + std::to_string(id)));

        _save.setIntSave(unknown, 7);
        _save.setBoolSave(unknown, true);
        // The default differs from the 7 just set, so a value stored by mistake would show.
        EXPECT_EQ(_save.getIntSave(unknown, 3), 3);
        EXPECT_FALSE(_save.getBoolSave(unknown, false));
        EXPECT_EQ(_file.text(), "") << "nothing written, nothing flushed";
    }
}

TEST_F(SaveManageTest, ABatchFlushesItsValuesTogetherWhenItEnds) {
    {
        SaveManage::Batch outer;
        _save.setBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, true);
        {
            // Batches nest: the end of the inner one leaves the outer one open and writes nothing
            // yet.
            SaveManage::Batch inner;
            _save.setIntSave(SAVE_ID_INT_GAME_DAYS, 1);
        }
        EXPECT_EQ(_file.text(), "") << "nothing on disk while a batch is open";
        // A value set inside a batch can be read at once, before it is on disk.
        EXPECT_EQ(_save.getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 1);
    }
    _file.reload();
    EXPECT_TRUE(_save.getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
    EXPECT_EQ(_save.getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 1);

    _save.setIntSave(SAVE_ID_INT_GAME_DAYS, 2);
    _file.reload();
    EXPECT_EQ(_save.getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 2) << "after the batch every set flushes again";
}

TEST_F(SaveManageTest, EmptyStoreGivesTheCallersDefaults) {
    EXPECT_TRUE(_save.getBoolSave(IS_SOUND_ON, true));
    EXPECT_FALSE(_save.getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
    EXPECT_EQ(_save.getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 0);
    // A second default for the same id shows that the first read did not store its own.
    EXPECT_EQ(_save.getIntSave(SAVE_ID_INT_GAME_DAYS, 3), 3);
    EXPECT_FLOAT_EQ(_save.getFloatSave(SAVE_ID_INT_COIN, 2.5f), 2.5f);
}

TEST_F(SaveManageTest, EverySetIsOnDiskAtOnceUnderItsKey) {
    _save.setIntSave(SAVE_ID_MODULE_RESTROOM_FINISH, 1);
    EXPECT_EQ(_save.getIntSave(SAVE_ID_MODULE_RESTROOM_FINISH, 0), 1);
    // The quotes are part of the search, so the key has to stand there whole.
    EXPECT_NE(_file.text().find("\"SAVE_ID_MODULE_RESTROOM_FINISH\""), std::string::npos);

    _save.setBoolSave(SAVE_ID_BOOL_IS_RATE_OK, true);
    _save.setFloatSave(SAVE_ID_INT_COIN, 0.75f);
    _file.reload();
    EXPECT_EQ(_save.getIntSave(SAVE_ID_MODULE_RESTROOM_FINISH, 0), 1);
    EXPECT_TRUE(_save.getBoolSave(SAVE_ID_BOOL_IS_RATE_OK, false));
    EXPECT_FLOAT_EQ(_save.getFloatSave(SAVE_ID_INT_COIN, 0.0f), 0.75f);
}

TEST_F(SaveManageTest, AWrittenZeroBeatsAnyDefault) {
    _save.setIntSave(SAVE_ID_MODULE_KITCHEN_FINISH, 1);
    // The default in the read below is 1, so a zero treated as unset would come back as 1.
    _save.setIntSave(SAVE_ID_MODULE_KITCHEN_FINISH, 0);
    _file.reload();
    EXPECT_EQ(_save.getIntSave(SAVE_ID_MODULE_KITCHEN_FINISH, 1), 0);
}

TEST_F(SaveManageTest, AValueReadAsAnotherTypeGivesTheDefault) {
    // A stored 1 is not turned into true; the reader gets its own default.
    _save.setIntSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, 1);
    EXPECT_FALSE(_save.getBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, false));
}

TEST_F(SaveManageTest, DamagedSaveFileIsKeptAsideReadsAsEmptyAndIsRewritten) {
    // Cut off inside the last value. The 4 before the cut is whole, yet it is not rescued: the
    // read below gives 0.
    const std::string damaged = "{\"SAVE_ID_INT_GAME_DAYS\": 4, \"IS_SOUND_ON\": fal";
    datatest::LogCapture log;
    // write() also reloads, so the damage is found here; the log capture has to exist by then.
    _file.write(damaged);
    EXPECT_TRUE(_save.getBoolSave(IS_SOUND_ON, true));
    EXPECT_EQ(_save.getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 0);
    EXPECT_TRUE(log.contains("is damaged"));
    EXPECT_EQ(_file.damagedCopy(), damaged);

    _save.setIntSave(SAVE_ID_INT_GAME_DAYS, 2);
    _file.reload();
    EXPECT_EQ(_save.getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 2);
    // The new save replaces the main file and leaves the copy of the damaged one as it was.
    EXPECT_EQ(_file.damagedCopy(), damaged);
}

} // namespace
