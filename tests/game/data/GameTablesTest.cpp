/*
 * Checks the game's real configuration tables for the ids, ranges and cross references that the
 * game relies on. SetUp reads the tables from the res folder into the singleton lists and keeps
 * the log lines written meanwhile. The tests then walk fixed ranges of ids, look up each record
 * and follow its references to animations, sounds, windows and skeleton files. Loops name the id
 * in the failure message, and an ASSERT on a null record ends the whole test, so later ids go
 * unchecked after such a failure.
 */
#include "Data/ConfigDataCenter.h"
#include "Entity/AniList.h"
#include "Entity/ItemList.h"
#include "Entity/MessageList.h"
#include "Entity/Resource.h"
#include "Entity/RoleList.h"
#include "Entity/SoundList.h"
#include "Skeleton/SkeletonData.h"
#include "game/data/DataTestSupport.h"

#include <gtest/gtest.h>
#include <set>

using datatest::LogCapture;

namespace {

// The shipped tables under res/config, checked against what the game's code asks of them.
class GameTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::make_unique<datatest::ConfigFolder>(QUILLOP_SOURCE_DIR "/res");
        // Lives just for SetUp, so the recorded lines cover the building of the lists and not the
        // lookups made later by the tests.
        LogCapture log;
        const ConfigDataCenter& config = *ConfigDataCenter::getInstance();
        ItemList::getInstance()->initItemList();
        AniList::getInstance()->initAniList(config.animation());
        MessageList::getInstance()->initMessageList(config.message());
        SoundList::getInstance()->initSoundList(config.sound());
        RoleList::getInstance()->initItemList(config.roles());
        // The local variable named config does not hide the namespace here, because a name before
        // :: is looked up among namespaces and types. The list itself is thrown away; reading it
        // serves to bring problems in the table into the log.
        config::RecordList<Resource> resources;
        config::readIntoList(config.gather(), ConfigDataCenter::GATHER_FILE, resources);
        // Copied, because lines() returns a reference into log, which is destroyed at the end of
        // SetUp.
        _buildLog = log.lines();
    }

    static Sound* sound(int id) { return SoundList::getInstance()->getSoundByID(id); }

    // Must last beyond SetUp: tests still look for files and read skeletons through the search
    // path it sets.
    std::unique_ptr<datatest::ConfigFolder> _folder;
    std::vector<std::string> _buildLog;
};

} // namespace

TEST_F(GameTablesTest, EveryTableReadsWithoutALogLine) {
    // GoogleTest evaluates the streamed message only when the check fails, so front() is never
    // called on an empty vector.
    EXPECT_TRUE(_buildLog.empty()) << _buildLog.front();
    const char* files[] = {ConfigDataCenter::ITEM_FILE,       ConfigDataCenter::MODULE_FILE,
                           ConfigDataCenter::DAILY_TASK_FILE, ConfigDataCenter::WINDOW_FILE,
                           ConfigDataCenter::SOFA_PATCH_FILE, ConfigDataCenter::DECORATION_FILE,
                           ConfigDataCenter::PAINT_FILE,      ConfigDataCenter::WATER_TAPE_FILE,
                           ConfigDataCenter::FRAGRANCE_FILE,  ConfigDataCenter::ANIMATION_FILE,
                           ConfigDataCenter::MESSAGE_FILE,    ConfigDataCenter::SOUND_FILE,
                           ConfigDataCenter::ROLES_FILE,      ConfigDataCenter::GATHER_FILE};
    for (const char* file : files)
        EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(file)) << file;
}

TEST_F(GameTablesTest, ItemsZeroToEighteenWorkAsTheirToolsNeed) {
    // Ids of the tools with trigger type 2. Of the others, item 0 has type 0 and the rest have
    // type 1, so a new tool has to be placed in the right group here.
    const std::set<int> gestureTools = {1, 2, 7, 9, 12, 13, 14, 18};
    for (int id = 0; id <= 18; ++id) {
        SCOPED_TRACE("item " + std::to_string(id));
        Item* item = ItemList::getInstance()->getItemByID(id);
        ASSERT_NE(item, nullptr);
        EXPECT_GT(item->StandScale, 0.0f);
        EXPECT_GT(item->TouchScale, 0.0f);
        if (gestureTools.count(id)) {
            EXPECT_EQ(item->TriggerType, 2);
            EXPECT_EQ(item->AniType, 1);
            EXPECT_NE(AniList::getInstance()->getAniByID(item->ArmatureID), nullptr);
            EXPECT_TRUE(item->GestureID >= 0 && item->GestureID <= 2);
            EXPECT_EQ(item->SoundTriggerType, 0);
        } else {
            EXPECT_EQ(item->AniType, 0);
            EXPECT_EQ(item->TriggerType, id == 0 ? 0 : 1);
            // A rub tool plays its trigger sound once per move unless it loops.
            if (item->TriggerType == 1 && item->SoundTriggerType == 0 && item->SoundID.size() > 1) {
                // The second entry of SoundID is the trigger sound, and values below 1 mean no
                // sound. With SoundTriggerType 0, a rub tool with the sounds 11 and 12 would fail,
                // while 11 and 0, or 11 alone, would pass.
                EXPECT_LT(item->SoundID[1], 1);
            }
        }
        // Zero means that the item has no tip animation; the end of this test confirms that no
        // animation uses id 0.
        if (item->TipsArmatureID != 0) {
            EXPECT_NE(AniList::getInstance()->getAniByID(item->TipsArmatureID), nullptr);
        }
        for (int soundId : item->SoundID) {
            if (soundId >= 1) {
                EXPECT_NE(sound(soundId), nullptr) << "sound " << soundId;
            }
        }
    }
    EXPECT_EQ(ItemList::getInstance()->getItemByID(0)->Image, "");
    EXPECT_EQ(AniList::getInstance()->getAniByID(0), nullptr);
}

TEST_F(GameTablesTest, SixRoomsWithTheirHubsAndObjects) {
    ASSERT_EQ(ItemList::getInstance()->getModuleList().size(), 6u);
    for (int id = 1; id <= 6; ++id) {
        Module* module = ItemList::getInstance()->getModuleByID(id);
        ASSERT_NE(module, nullptr) << id;
        // Window ids follow from the room id: room 1 has hub 20 with objects 21 to 23, and room 6
        // has hub 70 with objects 71 to 73.
        int hub = id * 10 + 10;
        EXPECT_EQ(module->WindowID, hub);
        EXPECT_EQ(module->SubWindowID, (std::vector<int>{hub + 1, hub + 2, hub + 3}));
    }
    // Window 45 has a look of its own but lies outside room 3's objects 41 to 43, so no room may
    // claim it.
    EXPECT_EQ(ItemList::getInstance()->getModuleBySubWindowID(45), nullptr);
}

TEST_F(GameTablesTest, SevenDaysStartingInTheBasement) {
    for (int day = 1; day <= 7; ++day) {
        DailyTask* task = ItemList::getInstance()->getDailyTaskByID(day);
        ASSERT_NE(task, nullptr) << day;
        EXPECT_FALSE(task->Tasks.empty()) << day;
        EXPECT_LE(task->Tasks.size(), 6u) << day;
        // Tasks are room ids, so each must lie between 1 and 6 to find its module.
        for (int room : task->Tasks)
            EXPECT_TRUE(room >= 1 && room <= 6) << day;
        // Zero is allowed here although no room has that id, so a day may name no room.
        EXPECT_TRUE(task->NewUnlockID >= 0 && task->NewUnlockID <= 6) << day;
    }
    EXPECT_EQ(ItemList::getInstance()->getDailyTaskByID(1)->Tasks, (std::vector<int>{6}));
}

TEST_F(GameTablesTest, EveryRoomAndObjectHasALook) {
    // Together with the loops this gives 25 windows: the extra window 45, then six hubs from 20 to
    // 70 with three objects each.
    std::vector<int> windows = {45};
    for (int hub = 20; hub <= 70; hub += 10)
        for (int offset = 0; offset <= 3; ++offset)
            windows.push_back(hub + offset);
    for (int windowId : windows) {
        Window* look = ItemList::getInstance()->getWindowByID(windowId);
        ASSERT_NE(look, nullptr) << windowId;
        EXPECT_FALSE(look->Json.empty()) << windowId;
        EXPECT_FALSE(look->Atlas.empty()) << windowId;
        for (const std::string& name : {look->BadStatusAnimation, look->FixedStatusAnimation}) {
            EXPECT_FALSE(name.empty()) << windowId;
            // The word "null" would pass the check for an empty name, so it is ruled out
            // separately.
            EXPECT_NE(name, "null") << windowId;
        }
    }
    EXPECT_EQ(ItemList::getInstance()->getWindowByID(45)->BadStatusAnimation, "deng_close");
    EXPECT_FALSE(ItemList::getInstance()->getWindowByID(61)->ClickAnimation.empty());
    EXPECT_FALSE(ItemList::getInstance()->getWindowByID(63)->ClickAnimation.empty());
}

// What the hubs play on their objects beyond the Window row's own names: the looks chosen by skin
// and the bathtub's and the kitchen lamp's fixed animations.
TEST_F(GameTablesTest, ObjectSkeletonsHoldTheSkinsAndAnimationsTheHubsPlay) {
    // Skins are numbered from 1 up to skins, so 0 skips the skin check, as for window 45, and an
    // empty animations list skips the other.
    struct Needs {
        int windowId;
        int skins;
        std::vector<std::string> animations;
    };
    const Needs needs[] = {
        {33, 6, {}},
        {41, 5, {}},
        {51, 5, {}},
        {63,
         5,
         {"Click_yugang_meishui_good", "Click_yugang_fangshui_good", "Click_yugang_chushui_good",
          "Click_yugang_good"}},
        {45, 0, {"deng_close", "deng_open", "deng_Click"}},
    };
    for (const Needs& object : needs) {
        SCOPED_TRACE("window " + std::to_string(object.windowId));
        Window* look = ItemList::getInstance()->getWindowByID(object.windowId);
        ASSERT_NE(look, nullptr);
        std::string error;
        // The Json field is a path: it is used to load the text and is passed on again as the name
        // of the source. A failed parse gives an empty optional, and the reason in error is
        // printed by the check below.
        std::optional<engine::SkeletonData> skeleton = engine::SkeletonData::parse(
            engine::FileUtils::getInstance().getStringFromFile(look->Json), look->Json, 1.0f, &error);
        ASSERT_TRUE(skeleton) << error;
        for (int skin = 1; skin <= object.skins; ++skin)
            EXPECT_TRUE(skeleton->skins.count((skin < 10 ? "0" : "") + std::to_string(skin))) << skin;
        for (const std::string& animation : object.animations)
            EXPECT_NE(skeleton->findAnimation(animation), nullptr) << animation;
    }
}

TEST_F(GameTablesTest, ChoicesOfTheRepairGames) {
    // Designs count from 1 and the patches within a design from 0, which makes 5 * 4 = 20 patches.
    for (int design = 1; design <= 5; ++design)
        for (int index = 0; index <= 3; ++index) {
            SofaPatch* patch = ItemList::getInstance()->getSofaPatchByIndex(design, index);
            ASSERT_NE(patch, nullptr) << design << "/" << index;
            EXPECT_FALSE(patch->Icon.empty());
        }
    for (int id = 1; id <= 6; ++id) {
        FishbowlDecoration* decoration = ItemList::getInstance()->getFishbowlDecorationByID(id);
        ASSERT_NE(decoration, nullptr) << id;
        EXPECT_FALSE(decoration->IconBig.empty());
    }
    std::vector<PaintColor*> paints = ItemList::getInstance()->getPaintColorList();
    // Equal sizes are asserted first because the loop indexes both lists with the same i. The
    // order matters too: row i of the table must hold colour i of PAINT_COLORS.
    ASSERT_EQ(paints.size(), PAINT_COLORS.size());
    for (std::size_t i = 0; i < paints.size(); ++i)
        EXPECT_EQ(paints[i]->Color, PAINT_COLORS[i]) << i;
}

TEST_F(GameTablesTest, HintMarkersAndMessages) {
    // Both the layout path and the animation name are required, since a row without a name gives a
    // timeline that does not play.
    for (int id : {1, 2, 4}) {
        Ani* marker = AniList::getInstance()->getAniByID(id);
        ASSERT_NE(marker, nullptr) << id;
        EXPECT_FALSE(marker->FilePath.empty());
        EXPECT_FALSE(marker->AniName.empty());
    }
    for (int id : {1, 9, 10, 19, 20, 22}) {
        Message* message = MessageList::getInstance()->getMessageByID(id);
        ASSERT_NE(message, nullptr) << id;
        EXPECT_FALSE(message->MessageName.empty()) << id;
    }
}

TEST_F(GameTablesTest, EverySoundTheGamePlaysHasAFile) {
    std::vector<int> ids = {1,   2,   11,  12,  14,  15,  16,  17,  18,  19,  20,  21,  23,  24,  25,  27,
                            28,  29,  30,  33,  34,  35,  36,  90,  101, 201, 204, 205, 206, 207, 208, 209,
                            211, 212, 302, 304, 306, 401, 402, 403, 405, 501, 507, 508, 509, 604, 605, 1000};
    for (int first : {1001, 1006, 1010, 1014, 1017})
        for (int id = first; id < first + (first == 1001 ? 5 : 3); ++id)
            ids.push_back(id);
    for (int id : ids) {
        ASSERT_NE(sound(id), nullptr) << id;
        // A row can exist and still have no path, which soundFile() reports as an empty string, so
        // finding the record is not enough.
        EXPECT_FALSE(sound(id)->soundFile().empty()) << id;
    }
    EXPECT_TRUE(sound(1)->IsMusic);
    EXPECT_TRUE(sound(2)->IsMusic);
    EXPECT_FALSE(sound(11)->IsMusic);
}

TEST_F(GameTablesTest, FourHeroLooks) {
    for (int id = 0; id <= 3; ++id) {
        Role* role = RoleList::getInstance()->getRoleByID(id);
        ASSERT_NE(role, nullptr) << id;
        EXPECT_FALSE(role->Json.empty());
        EXPECT_FALSE(role->Atals.empty());
        // Both sides are checked because a role row can load with a height of 0 and no null result
        // to reveal it.
        EXPECT_GT(role->Size.width, 0);
        EXPECT_GT(role->Size.height, 0);
        for (const std::string& name :
             {role->ActionDefault, role->ActionClap, role->ActionPower, role->ActionStrong, role->ActionIdle,
              role->ActionStand, role->ActionSorry, role->ActionLaugh})
            EXPECT_FALSE(name.empty()) << id;
    }
}
