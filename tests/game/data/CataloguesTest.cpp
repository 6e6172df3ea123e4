/*
 * Checks how the animation, message, sound and role catalogues behave on lookups, repeated ids,
 * unknown ids and missing tables. The fixture points the configuration at a test folder and
 * refills the four singletons before each test, so a test may release or change them freely. The
 * last two tests work without the fixture and feed the catalogues missing or empty tables. Lookups
 * hand back pointers, with null for an unknown id.
 */
#include "Data/ConfigDataCenter.h"
#include "Entity/AniList.h"
#include "Entity/MessageList.h"
#include "Entity/RoleList.h"
#include "Entity/SoundList.h"
#include "game/data/DataTestSupport.h"

#include <gtest/gtest.h>

using datatest::LogCapture;

namespace {

// Every catalogue refilled from tests/fixtures/data/house.
class CataloguesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to be in place before the tables are requested below, because it
        // redirects the search path and empties the cache.
        _folder = std::make_unique<datatest::ConfigFolder>(datatest::FIXTURES + "house");
        const ConfigDataCenter& config = *ConfigDataCenter::getInstance();
        AniList::getInstance()->initAniList(config.animation());
        MessageList::getInstance()->initMessageList(config.message());
        SoundList::getInstance()->initSoundList(config.sound());
        RoleList::getInstance()->initItemList(config.roles());
    }

    // Created in SetUp and kept for the whole test; its destructor puts the former search paths
    // back.
    std::unique_ptr<datatest::ConfigFolder> _folder;
};

} // namespace

// Id 2 must answer with its first row, and the unused id 3 must give null even though its
// neighbours 2 and 4 exist.
TEST_F(CataloguesTest, RepeatedAnimationIdKeepsTheFirstRow) {
    Ani* click = AniList::getInstance()->getAniByID(2);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->FilePath, "ui/Ani_Click.csb");
    EXPECT_EQ(click->AniName, "aniClick");
    EXPECT_EQ(AniList::getInstance()->getAniByID(4)->AniName, "");
    EXPECT_EQ(AniList::getInstance()->getAniByID(3), nullptr);
}

TEST_F(CataloguesTest, ReleasedAnimationsAreGone) {
    AniList::getInstance()->releaseItemList();
    EXPECT_EQ(AniList::getInstance()->getAniByID(1), nullptr);
}

TEST_F(CataloguesTest, MessagesKeepRepeatsAndGiveTheFirst) {
    Message* title = MessageList::getInstance()->getMessageByID(19);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->MessageID, 19);
    EXPECT_EQ(title->MessageName, "For parents");
    // An unknown message id is reported with the id and the table's path, as well as giving null.
    LogCapture log;
    EXPECT_EQ(MessageList::getInstance()->getMessageByID(22), nullptr);
    EXPECT_TRUE(log.contains("MessageList: no message 22 in config/Message.json"));
}

TEST_F(CataloguesTest, SoundsByIdAndByScene) {
    SoundList& sounds = *SoundList::getInstance();
    ASSERT_NE(sounds.getSoundByID(11), nullptr);
    EXPECT_EQ(sounds.getSoundByID(11)->MusicFile, "click");
    EXPECT_EQ(sounds.getSoundByID(99), nullptr);
    ASSERT_EQ(sounds.getAllSounds().size(), 6u);

    // The lookup by scene returns a list in which one scene can have several sounds; a scene
    // without sounds gives an empty list and not an error.
    std::vector<Sound*> scene1 = sounds.getSoundListByScene(1);
    ASSERT_EQ(scene1.size(), 2u);
    EXPECT_EQ(scene1[1]->MusicFile, "click_again");
    std::vector<Sound*> scene2 = sounds.getSoundListByScene(2);
    ASSERT_EQ(scene2.size(), 2u);
    EXPECT_EQ(scene2[0]->SoundID, 1);
    EXPECT_TRUE(sounds.getSoundListByScene(7).empty());
}

TEST_F(CataloguesTest, SoundFieldsAndFileNames) {
    SoundList& sounds = *SoundList::getInstance();
    EXPECT_FALSE(sounds.getSoundByID(11)->IsMusic);
    EXPECT_EQ(sounds.getSoundByID(11)->IsLoop, 1);
    EXPECT_TRUE(sounds.getSoundByID(1)->IsMusic);
    EXPECT_FALSE(sounds.getSoundByID(30)->IsMusic);

    // The name is wrapped as "sound/" + name + ".ogg", so "click" becomes "sound/click.ogg". Id 30
    // yields no path at all, while 31 and 32 still yield one, so a caller that tests for an empty
    // path treats them as having a file.
    EXPECT_EQ(sounds.getSoundByID(11)->soundFile(), "sound/click.ogg");
    EXPECT_EQ(sounds.getSoundByID(30)->soundFile(), "");
    EXPECT_EQ(sounds.getSoundByID(31)->soundFile(), "sound/Null.ogg");
    EXPECT_EQ(sounds.getSoundByID(32)->soundFile(), "sound/.ogg");
}

TEST_F(CataloguesTest, RolesKeepTheFirstRowOfAnId) {
    RoleList& roles = *RoleList::getInstance();
    Role* first = roles.getRoleByID(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name, "first");
    EXPECT_EQ(first->Atals, "hero.atlas");
    EXPECT_EQ(first->Size, engine::Size(120, 260));
    EXPECT_EQ(first->ActionStand, "stand");
    EXPECT_EQ(roles.getRoleByID(0)->Size, engine::Size(120, 0));
    LogCapture log;
    EXPECT_EQ(roles.getRoleByID(4), nullptr);
    EXPECT_TRUE(log.contains("RoleList: no role 4 in config/Role.json"));
}

TEST(CatalogueBuild, MissingTablesGiveEmptyCatalogues) {
    datatest::ConfigFolder folder(datatest::FIXTURES + "none");
    // Capturing must begin before the tables are requested, since the "not found" line is written
    // along the way.
    LogCapture log;
    const ConfigDataCenter& config = *ConfigDataCenter::getInstance();
    AniList::getInstance()->initAniList(config.animation());
    MessageList::getInstance()->initMessageList(config.message());
    SoundList::getInstance()->initSoundList(config.sound());
    RoleList::getInstance()->initItemList(config.roles());
    // The singletons outlive single tests, so these checks also require that building from a
    // missing table drops records left from before.
    EXPECT_EQ(AniList::getInstance()->getAniByID(1), nullptr);
    EXPECT_EQ(MessageList::getInstance()->getMessageByID(1), nullptr);
    EXPECT_TRUE(SoundList::getInstance()->getAllSounds().empty());
    EXPECT_EQ(RoleList::getInstance()->getRoleByID(1), nullptr);
    EXPECT_TRUE(log.contains("config/Sound.json not found"));
}

TEST(CatalogueBuild, ArrayWithoutRowsGivesNoRecords) {
    // An array of length zero is valid JSON, unlike the missing table above, and must equally
    // replace the old records.
    rapidjson::Document empty = datatest::parse("[]");
    SoundList::getInstance()->initSoundList(empty);
    EXPECT_TRUE(SoundList::getInstance()->getAllSounds().empty());
}
