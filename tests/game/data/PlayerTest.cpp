/*
 * Tests the state that the shared Player keeps during a visit: the object being fixed, the objects
 * already fixed, the parameters and the chosen look. An object goes through startFixSubModule and
 * then finishSubMoudle, and the number of finished objects decides isFinishModule. Because the one
 * instance outlives each test, the fixture resets it, and the initial state is checked in a
 * separate process.
 */
#include "Entity/Player.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Player lives for the process: every test starts from a cleared visit with look 1.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        player().reset();
        // reset leaves roleId alone, so the look has to be set by hand.
        player().roleId = 1;
    }
    Player& player() { return *Player::getInstance(); }
};

} // namespace

// The first use is only seen in a process no other test has touched: the check runs in a fresh run
// of this program (gtest's re-executing death-test style), whatever order the tests run in.
TEST(PlayerFirstUse, StartsWithLookOneAndNoVisit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 in both cases, so the text on stderr decides: "player not fresh" does
    // not match the pattern.
    EXPECT_EXIT(
        {
            Player* player = Player::getInstance();
            bool fresh = player == Player::getInstance() && player->roleId == 1 &&
                         player->currentSubModule == 0 && !player->justFinished &&
                         !player->isFinishModule() && player->getParameter("Kitchen_ChairFix").empty();
            std::fprintf(stderr, fresh ? "fresh player\n" : "player not fresh\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^fresh player");
}

TEST_F(PlayerTest, FinishingAnObjectMarksItFixed) {
    player().startFixSubModule(71);
    EXPECT_EQ(player().currentSubModule, 71);
    // Set by hand so that the check below proves that finishing clears it.
    player().justFinished = true;
    player().finishSubMoudle();
    EXPECT_TRUE(player().isFixedSubModule(71));
    EXPECT_FALSE(player().isFixedSubModule(72));
    EXPECT_EQ(player().currentSubModule, 0);
    EXPECT_FALSE(player().justFinished);
}

TEST_F(PlayerTest, StartingAnObjectClearsJustFinished) {
    player().justFinished = true;
    player().startFixSubModule(72);
    EXPECT_FALSE(player().justFinished);
}

TEST_F(PlayerTest, RoomIsDoneAtExactlyThreeFixedObjects) {
    for (int windowId : {71, 72}) {
        player().startFixSubModule(windowId);
        player().finishSubMoudle();
        EXPECT_FALSE(player().isFinishModule());
    }
    player().startFixSubModule(73);
    player().finishSubMoudle();
    EXPECT_TRUE(player().isFinishModule());
    // Object 73 is finished a second time. Repeats are counted, so the total passes three and the
    // room no longer reads as done.
    player().startFixSubModule(73);
    player().finishSubMoudle();
    EXPECT_FALSE(player().isFinishModule());
}

TEST_F(PlayerTest, ParameterKeepsItsFirstValue) {
    player().addParameter("Toliet_SinkTap", "2");
    player().addParameter("Toliet_SinkTap", "4");
    EXPECT_EQ(player().getParameter("Toliet_SinkTap"), "2");
    // This key is spelled differently from the stored one, so it is unknown and gives empty text.
    EXPECT_EQ(player().getParameter("Toilet_SinkTap"), "");
}

TEST_F(PlayerTest, ResetClearsTheVisitButKeepsTheLook) {
    player().roleId = 3;
    player().startFixSubModule(21);
    player().finishSubMoudle();
    player().startFixSubModule(22);
    // This must come after startFixSubModule, which would clear the flag. Object 22 stays
    // unfinished, so reset also has a current object to clear.
    player().justFinished = true;
    player().addParameter("Parlour_Treasure", "big_1.png");
    player().reset();
    EXPECT_EQ(player().roleId, 3);
    EXPECT_EQ(player().currentSubModule, 0);
    EXPECT_FALSE(player().justFinished);
    EXPECT_TRUE(player().fixedSubModules.empty());
    EXPECT_EQ(player().getParameter("Parlour_Treasure"), "");
}
