/*
 * Checks how one row of JSON becomes a record of the house data. Each record test hands a literal
 * to recordOf, which parses it, wraps it as row 0 of config/Test.json and constructs the record,
 * so neither a config folder nor ItemList takes part. The fields are then compared with what the
 * literal holds, and the damaged-colour test also captures the log. The last kind of check reads
 * the fixed PAINT_COLORS table directly, without any row.
 */
#include "Entity/DailyTask.h"
#include "Entity/Item.h"
#include "Entity/PaintColor.h"
#include "Entity/Resource.h"
#include "Entity/Window.h"
#include "game/data/DataTestSupport.h"

#include <gtest/gtest.h>

using datatest::LogCapture;

namespace {

// The parsed document is a local that ends with this call, while the tests read the record
// afterwards. A record constructor must therefore copy what it needs and keep no pointer into the
// row.
template <typename Record> std::unique_ptr<Record> recordOf(const char* json) {
    rapidjson::Document document = datatest::parse(json);
    return std::make_unique<Record>(ConfigRow(document, "config/Test.json", 0));
}

} // namespace

TEST(ItemRecord, ReadsEveryFieldByItsRule) {
    // StandScale is a percentage, so 80 is read as 0.8. TouchScale is left out of the row on
    // purpose and has to come back as 0, and the 0 inside SoundID must survive as an entry.
    auto item = recordOf<Item>(R"({"ID": 18, "Scene": 6, "Name": "needle", "ItemKey": "needle",
        "Image": "null", "BlockName": "null", "AniType": 1, "CollisionType": 1, "TriggerAnimation": 3,
        "StandScale": 80, "TriggerType": 2, "ArmatureID": 118, "TipsArmatureID": 201, "GestureID": 1,
        "SoundID": "{11,12,0,13}", "SoundTriggerType": 1})");
    EXPECT_EQ(item->ID, 18);
    EXPECT_EQ(item->Scene, 6);
    EXPECT_EQ(item->Name, "needle");
    EXPECT_EQ(item->ItemKey, "needle");
    EXPECT_EQ(item->Image, "");
    EXPECT_EQ(item->BlockName, "");
    EXPECT_EQ(item->AniType, 1);
    EXPECT_EQ(item->CollisionType, 1);
    EXPECT_EQ(item->TriggerAnimation, 3);
    EXPECT_FLOAT_EQ(item->StandScale, 0.8f);
    EXPECT_FLOAT_EQ(item->TouchScale, 0.0f);
    EXPECT_EQ(item->TriggerType, 2);
    EXPECT_EQ(item->ArmatureID, 118);
    EXPECT_EQ(item->TipsArmatureID, 201);
    EXPECT_EQ(item->GestureID, 1);
    EXPECT_EQ(item->SoundID, (std::vector<int>{11, 12, 0, 13}));
    EXPECT_EQ(item->SoundTriggerType, 1);
}

TEST(WindowRecord, OnlyTheClickAnimationHasTheNullRule) {
    auto window = recordOf<Window>(R"({"WindowID": 63, "Json": "w63.json", "Atlas": "w63.atlas",
        "BadStatusAnimation": "null", "FixedStatusAnimation": "fixed", "ClickAnimation": "null"})");
    EXPECT_EQ(window->WindowID, 63);
    EXPECT_EQ(window->Json, "w63.json");
    EXPECT_EQ(window->Atlas, "w63.atlas");
    // The text "null" stays as it is here and becomes empty only for ClickAnimation.
    EXPECT_EQ(window->BadStatusAnimation, "null");
    EXPECT_EQ(window->FixedStatusAnimation, "fixed");
    EXPECT_EQ(window->ClickAnimation, "");
}

TEST(DailyTaskRecord, TasksInBoardOrder) {
    // IsControl is 2 because a flag is true for numbers above zero, not just for 1. Tasks is
    // written out of numeric order to show that the list is not sorted.
    auto day = recordOf<DailyTask>(R"({"ID": 3, "IsControl": 2, "Tasks": "{3,1}", "NewUnlockID": 3})");
    EXPECT_EQ(day->ID, 3);
    EXPECT_TRUE(day->IsControl);
    EXPECT_EQ(day->Tasks, (std::vector<int>{3, 1}));
    EXPECT_EQ(day->NewUnlockID, 3);
}

TEST(PaintColorRecord, ColourFromTheBraceList) {
    auto paint = recordOf<PaintColor>(R"({"ID": 5, "Color": "{35,147,226}"})");
    EXPECT_EQ(paint->Color, engine::Color3B(35, 147, 226));
}

TEST(PaintColorRecord, DamagedColourIsMendedAndLogged) {
    struct Case {
        const char* json;
        engine::Color3B expected;
        const char* logged;
    };
    // Missing channels become 0, and values out of range are clamped, so 300 gives 255 and -4
    // gives 0. The fourth number, 99, is dropped.
    const Case cases[] = {
        {R"({"Color": "{35,147}"})", {35, 147, 0}, "fewer than three channels"},
        {R"({})", {0, 0, 0}, "fewer than three channels"},
        {R"({"Color": "{300,-4,20,99}"})", {255, 0, 20}, "outside 0..255"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a message of an earlier case from satisfying the
        // checks.
        LogCapture log;
        EXPECT_EQ(recordOf<PaintColor>(c.json)->Color, c.expected) << c.json;
        EXPECT_TRUE(log.contains("config/Test.json row 0: \"Color\"")) << c.json;
        EXPECT_TRUE(log.contains(c.logged)) << c.json;
    }
}

TEST(PaintColors, FixedBucketTable) {
    // The size is asserted first, since the lines below index up to 4.
    ASSERT_EQ(PAINT_COLORS.size(), 5u);
    EXPECT_EQ(PAINT_COLORS[0], engine::Color3B(239, 92, 0));
    EXPECT_EQ(PAINT_COLORS[2], engine::Color3B(6, 242, 173));
    EXPECT_EQ(PAINT_COLORS[4], engine::Color3B(35, 147, 226));
}

TEST(ResourceRecord, NullFileMeansNoSheet) {
    auto sheet = recordOf<Resource>(R"({"ID": 3, "File": "null", "Scene": 2})");
    EXPECT_EQ(sheet->File, "");
    EXPECT_EQ(sheet->Scene, RESOURCE_GROUP_LOADING);
    EXPECT_EQ(recordOf<Resource>(R"({"File": "imgs/home"})")->File, "imgs/home");
}
