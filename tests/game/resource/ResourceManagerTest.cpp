/*
 * Runs the shared resource manager on a small fixture table and watches its effect on the engine's
 * caches. Loading a group or an ID brings sprite frames into the frame cache; removing a group
 * takes the frames out, while unused textures go later, when a scheduled purge fires. Manager,
 * caches, scheduler and pool are all singletons, so each fixture test reloads the table first and
 * cleans up after itself.
 */
#include "Entity/ResourceManager.h"
#include "Base/AutoreleasePool.h"
#include "Data/ConfigDataCenter.h"
#include "Events/Scheduler.h"
#include "Render/SpriteFrameCache.h"
#include "Render/TextureCache.h"
#include "Scene/Director.h"
#include "game/data/DataTestSupport.h"

#include <gtest/gtest.h>

namespace {

const std::string FIXTURES = QUILLOP_SOURCE_DIR "/tests/fixtures/resource";

// The manager on the fixture's Gather table; caches, pool and the purge timer left empty.
class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override { _resources.initResourceList(ConfigDataCenter::getInstance()->gather()); }
    void TearDown() override {
        // A purge still pending would otherwise fire in a later test that updates the scheduler.
        scheduler().unschedule(ResourceManager::CLEAR_SCHEDULE_KEY, &_resources);
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
    }

    static engine::Scheduler& scheduler() { return *engine::Director::getInstance()->getScheduler(); }
    static bool hasFrame(const char* name) {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr;
    }
    bool purgePending() const {
        return scheduler().isScheduled(ResourceManager::CLEAR_SCHEDULE_KEY, &_resources);
    }

    // Constructed with the fixture object and so before SetUp, which needs the folder in place
    // when it asks for the table.
    datatest::ConfigFolder _folder{FIXTURES};
    ResourceManager& _resources = *ResourceManager::getInstance();
};

TEST_F(ResourceManagerTest, RecordsKeepTableOrderAndRepeatedIds) {
    std::vector<Resource*> all = _resources.getAllResource();
    ASSERT_EQ(all.size(), 4u);
    // The last row uses ID 1 again. IDs need not be unique, and the lookup below must still return
    // the row named "loading".
    EXPECT_EQ(all[3]->ID, 1);
    EXPECT_EQ(all[1]->File, "") << "\"null\" reads as no sheet";
    EXPECT_EQ(all[0]->Dir, "sheets");

    ASSERT_NE(_resources.getResourceByResourceID(1), nullptr);
    EXPECT_EQ(_resources.getResourceByResourceID(1)->Name, "loading");
    EXPECT_EQ(_resources.getResourceByResourceID(9), nullptr);

    std::vector<Resource*> loading = _resources.getResourceListByScene(RESOURCE_GROUP_LOADING);
    ASSERT_EQ(loading.size(), 2u);
    EXPECT_EQ(loading[0]->ID, 1);
    EXPECT_EQ(loading[1]->ID, 2);
    // No row belongs to group 7; the answer is an empty list and not an error.
    EXPECT_TRUE(_resources.getResourceListByScene(static_cast<Resource_EnumID>(7)).empty());
}

TEST_F(ResourceManagerTest, LoadingAGroupAddsOnlyItsSheetsAndSkipsEmptyFiles) {
    datatest::LogCapture log;
    _resources.loadResourceByScene(RESOURCE_GROUP_LOADING);
    EXPECT_TRUE(hasFrame("loading_dot.png"));
    EXPECT_FALSE(hasFrame("home_row.png"));
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(ResourceManagerTest, RemovingWithoutPurgeSchedulesNothing) {
    _resources.loadResourceByScene(RESOURCE_GROUP_LOADING);
    _resources.loadResourceByScene(RESOURCE_GROUP_HOME);
    _resources.removeResourceByScene(RESOURCE_GROUP_LOADING, false);
    EXPECT_FALSE(hasFrame("loading_dot.png"));
    EXPECT_TRUE(hasFrame("home_row.png"));
    EXPECT_FALSE(purgePending());
}

TEST_F(ResourceManagerTest, PurgeDropsUnusedTexturesOnceAfterItsDelay) {
    _resources.loadResourceByScene(RESOURCE_GROUP_LOADING);
    // Lets go of autoreleased objects, which could otherwise keep the texture in use when the
    // purge comes.
    engine::AutoreleasePool::getInstance().clear();
    _resources.removeResourceByScene(RESOURCE_GROUP_LOADING, true);
    // Asks again while a purge is already pending; one firing must still be enough to clear the
    // timer.
    _resources.delayClearMemory();
    EXPECT_TRUE(purgePending());

    scheduler().update(0.01f);
    // The frames are gone by now, but their texture stays until the delay has passed.
    EXPECT_NE(engine::TextureCache::getInstance().getTextureForKey("imgs/quad.png"), nullptr);
    scheduler().update(0.015f);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey("imgs/quad.png"), nullptr);
    EXPECT_FALSE(purgePending());
}

TEST_F(ResourceManagerTest, GroupWithoutRowsStillSchedulesThePurge) {
    _resources.removeResourceByScene(static_cast<Resource_EnumID>(7), true);
    EXPECT_TRUE(purgePending());
}

TEST_F(ResourceManagerTest, LoadingById) {
    _resources.loadResourceByResourceID(3);
    EXPECT_TRUE(hasFrame("home_row.png"));
    // ID 2 belongs to the loading group, yet loading it must not bring in the group's other sheet.
    // ID 9 matches no row and is ignored.
    _resources.loadResourceByResourceID(2);
    _resources.loadResourceByResourceID(9);
    EXPECT_FALSE(hasFrame("loading_dot.png"));
}

TEST(ResourceManagerWithoutTable, MissingGatherFileGivesAnEmptyManager) {
    datatest::ConfigFolder folder{QUILLOP_SOURCE_DIR "/tests/fixtures/resource/sheets"};
    ResourceManager& resources = *ResourceManager::getInstance();
    // The manager may still hold rows from an earlier test, so this also shows that initialising
    // replaces the old records.
    resources.initResourceList(ConfigDataCenter::getInstance()->gather());
    EXPECT_TRUE(resources.getAllResource().empty());
    resources.loadResourceByScene(RESOURCE_GROUP_LOADING);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("loading_dot.png"), nullptr);
}

} // namespace
