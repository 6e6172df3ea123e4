/*
 * Opens the hall on a plain scene, sets the saved day, the finished rooms and the board flag
 * beforehand, and checks what the hall shows, saves and asks for as the clock moves on. The day's
 * first hall reveals the new room and asks for the board after half a second; the saved flag tells
 * later halls to skip both. A chosen room zooms the hall for a second before its hub opens, and
 * the day-done notification raises the day and leads to the night. Later groups cover the rate
 * prompt, interrupted day changes and missing table rows.
 */
#include "GUI/Screens/HallForm.h"
#include "Data/SaveManage.h"
#include "Entity/Player.h"
#include "Events/NotificationCenter.h"
#include "GUI/RoleArmature.h"
#include "GUI/Screens/GameScene.h"
#include "GUI/UIManager.h"
#include "Platform/UserDefault.h"
#include "Skeleton/SkeletonNode.h"
#include "game/screens/ScreenTestSupport.h"

namespace {

using engine::Node;

// The hall on a plain scene: what the menu does with the board is not here, only what the hall
// asks of it (the board notification) and what it hears from it (the day-done notification).
class HallFormTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Registered under the scene and not under a hall, so the count goes on when a test opens
        // several halls.
        engine::NotificationCenter::getInstance()->addObserver(
            _scene, [this](engine::Ref*) { ++boardRequests; }, HallForm::SHOW_BOARD_NOTIFICATION);
    }
    void TearDown() override {
        // The callback captures the fixture, so it goes first, while the scene it is registered
        // under is still there.
        engine::NotificationCenter::getInstance()->removeAllObservers(_scene);
        ScreenTest::TearDown();
    }

    static SaveManage* save() { return SaveManage::getInstance(); }
    static bool boardFlag() { return save()->getBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, false); }

    // Replaces the previous hall, as if the player had come back to it: the save and the static
    // HallForm::_taskCount carry over, the form does not. After autorelease() the form lives on
    // through its parent, so _hall must not be used once the form has been removed from the scene.
    HallForm* openHall() {
        if (_hall)
            _hall->removeFromParent();
        _hall = new HallForm();
        _hall->init();
        _hall->autorelease();
        _scene->addChild(_hall, 1);
        _harness.step();
        return _hall;
    }
    // Null until the hero has entered, which the tests use to tell whether the entrance has
    // happened.
    RoleArmature* hero() const {
        for (Node* child : find("Panel_Hall")->getChildren())
            if (auto* armature = dynamic_cast<RoleArmature*>(child))
                return armature;
        return nullptr;
    }
    // The containers of the waiting children: the nodes of the hall root at z 8.
    int waitingChildren() const {
        int count = 0;
        for (Node* child : find("Panel_Hall")->getChildren())
            count += child->getLocalZOrder() == 8 ? 1 : 0;
        return count;
    }
    // The sign is a skeleton directly under the form, not under Panel_Hall like the rooms and the
    // hero; z 15 tells it apart.
    bool hasSign() const {
        for (Node* child : _hall->getChildren())
            if (dynamic_cast<engine::SkeletonNode*>(child) && child->getLocalZOrder() == 15)
                return true;
        return false;
    }
    // Counts the skeletons at z 5 from 1 in child order, so the argument is a position and matches
    // the room number only while every room before it is drawn. An empty string means that there
    // is no such skeleton or that it plays nothing.
    std::string roomLook(int module) const {
        int index = 0;
        for (Node* child : find("Panel_Hall")->getChildren())
            if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(child);
                skeleton && child->getLocalZOrder() == 5)
                if (++index == module)
                    return skeleton->getCurrent(0) ? skeleton->getCurrent(0)->getAnimationName() : "";
        return "";
    }

    HallForm* _hall = nullptr;
    // How often a hall has asked for the board since the test began or last set this to 0.
    int boardRequests = 0;
};

struct SavedDay {
    int saved;
    int shown;
};

class HallDayTest : public HallFormTest, public ::testing::WithParamInterface<SavedDay> {};

TEST_P(HallDayTest, TheSavedDayIsClampedToOneToSeven) {
    setDay(GetParam().saved);
    EXPECT_EQ(HallForm::currentDay(), GetParam().shown);
}

// Takes in values below, on and above both ends: -3 and 0 become 1, and 40 becomes 7.
INSTANTIATE_TEST_SUITE_P(Days, HallDayTest,
                         ::testing::Values(SavedDay{-3, 1}, SavedDay{0, 1}, SavedDay{1, 1}, SavedDay{2, 2},
                                           SavedDay{6, 6}, SavedDay{7, 7}, SavedDay{40, 7}));

TEST_F(HallFormTest, TheDaysFirstHallRevealsTheNewRoomAndAsksForTheBoardOnce) {
    setDay(2); // rooms 5 and 6, room 5 new
    openHall();
    EXPECT_EQ(played(30), 1);
    EXPECT_TRUE(find("Img_NewTask_5")->isVisible());
    for (int other : {1, 2, 3, 4, 6})
        EXPECT_FALSE(find("Img_NewTask_" + std::to_string(other))->isVisible());
    EXPECT_EQ(waitingChildren(), 2);
    EXPECT_EQ(boardRequests, 0);
    // The board is due half a second after the hall opens. Asking for it also saves the flag and
    // sets the count of entered rooms back to 0.
    _harness.advance(0.5f);
    EXPECT_EQ(boardRequests, 1);
    EXPECT_TRUE(boardFlag());
    EXPECT_EQ(HallForm::_taskCount, 0);
    EXPECT_TRUE(hasSign());

    // A later hall of the same day: no reveal, no board.
    openHall();
    // Four times the board's delay, so a second request would have shown up by now.
    _harness.advance(2.0f);
    EXPECT_EQ(boardRequests, 1);
    EXPECT_EQ(played(30), 1);
}

TEST_F(HallFormTest, RoomsShowBrokenOrFixedAndFinishedRoomsHaveNoWaitingChild) {
    setDay(2);
    finishRoom(5);
    openHall();
    // Both looks are read from the same hall, so a finished room must not change its neighbour.
    EXPECT_EQ(roomLook(5), "fixed");
    EXPECT_EQ(roomLook(6), "bad");
    EXPECT_EQ(waitingChildren(), 1);
    // The new room is already finished: the stars and the sound, but no badge.
    EXPECT_EQ(played(30), 1);
    EXPECT_FALSE(find("Img_NewTask_5")->isVisible());
}

TEST_F(HallFormTest, TheHeroWalksInFromTheFirstDotToTheSecond) {
    openHall();
    EXPECT_EQ(hero(), nullptr);
    // The hero is added at 0.5 s on the first dot; the walk to the second is over 1.05 s later.
    _harness.advance(0.5f);
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->getPosition(), find("Img_Dot_1")->getPosition());
    EXPECT_FLOAT_EQ(hero()->getScale(), 0.75f);
    EXPECT_EQ(played(21), 1);
    _harness.advance(1.05f);
    EXPECT_EQ(hero()->getPosition(), find("Img_Dot_2")->getPosition());
}

TEST_F(HallFormTest, ARoomTapInTheFirstHalfSecondCancelsTheBoardUntilTheNextHall) {
    openHall();
    tapNode("Panel_Parlour");
    // Long enough for the board and the hero, had the tap not cancelled them.
    _harness.advance(1.5f);
    EXPECT_EQ(boardRequests, 0);
    EXPECT_FALSE(boardFlag());
    EXPECT_EQ(hero(), nullptr) << "the hero's entrance is cancelled too";
    // The tap counts as an entered room although the day's board has not been shown.
    EXPECT_EQ(HallForm::_taskCount, 1);
    openHall();
    // The flag was not saved, so this hall is again the day's first: it plays the reveal a second
    // time and asks for the board.
    EXPECT_EQ(played(30), 2);
    _harness.advance(0.5f);
    EXPECT_EQ(boardRequests, 1);
}

TEST_F(HallFormTest, OnlyAReleaseChoosesARoomAndThenEveryPanelIgnoresTouches) {
    openHall();
    Node* parlour = find("Panel_Parlour");
    // The finger goes down on the parlour and comes up outside it, which must not count as a
    // choice.
    _harness.touchDown(0, centreOf(parlour));
    _harness.touchMove(0, {900, 620});
    _harness.touchUp(0, {900, 620});
    EXPECT_FLOAT_EQ(_hall->getScale(), 1.0f);
    tapNode("Panel_Kitchen");
    // One sound in all: the parlour touch that was dragged away made none. The panels are switched
    // off within the same tap, so the basement tap below adds none either.
    EXPECT_EQ(played(11), 1);
    for (const char* other : {"Panel_Kitchen", "Panel_Parlour", "Panel_Basement"})
        EXPECT_FALSE(findAs<engine::ui::Widget>(other)->isTouchEnabled()) << other;
    tapNode("Panel_Basement");
    EXPECT_EQ(played(11), 1);
    _harness.advance(1.0f);
    EXPECT_FLOAT_EQ(_hall->getScale(), 2.0f);
    // The zoom heads for the kitchen's centre.
    const engine::Rect kitchen = find("Panel_Kitchen")->getBoundingBox();
    // An anchor is a fraction of the form's size, here 960 by 640: a panel centred on (240, 160)
    // would give (0.25, 0.25). Scaling keeps the anchor point in place, so the hall grows around
    // the chosen room.
    EXPECT_FLOAT_EQ(_hall->getAnchorPoint().x, (kitchen.origin.x + kitchen.size.width / 2) / 960);
    EXPECT_FLOAT_EQ(_hall->getAnchorPoint().y, (kitchen.origin.y + kitchen.size.height / 2) / 640);
}

// Without the reset one room's fixed objects and choices would carry into the next.
TEST_F(HallFormTest, ChoosingARoomStartsAFreshVisit) {
    Player* player = Player::getInstance();
    // Leaves a finished object, a stored choice and an object still being worked on, so that each
    // part of the reset has something to clear.
    player->startFixSubModule(71);
    player->finishSubMoudle();
    player->addParameter("Kitchen_ChairFix", "2");
    player->startFixSubModule(72);
    openHall();
    _harness.advance(1.0f); // the hero's look is drawn
    const int look = player->roleId;
    tapNode("Panel_Kitchen");
    EXPECT_FALSE(player->isFixedSubModule(71));
    EXPECT_EQ(player->currentSubModule, 0);
    EXPECT_EQ(player->getParameter("Kitchen_ChairFix"), "");
    // The look must outlive the reset, or the hero would change on the way from the hall into the
    // room.
    EXPECT_EQ(player->roleId, look);
}

TEST_F(HallFormTest, AFinishedDayShowsTheBoardAtOnceWithoutHeroOrSign) {
    setDay(1); // room 6
    save()->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, true);
    finishRoom(6);
    openHall();
    // Here the request comes while the hall opens, without the half second of an unfinished day.
    // The second check below makes sure that no delayed request follows it.
    EXPECT_EQ(boardRequests, 1);
    _harness.advance(1.5f);
    EXPECT_EQ(hero(), nullptr);
    EXPECT_FALSE(hasSign());
    EXPECT_EQ(boardRequests, 1);
}

struct DayEnd {
    int saved;
    int next;
};

class HallDayEndTest : public HallFormTest, public ::testing::WithParamInterface<DayEnd> {};

TEST_P(HallDayEndTest, TheBoardsDayDoneRaisesTheDayAndFadesToTheNight) {
    setDay(GetParam().saved);
    save()->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, true);
    openHall();
    // Posted by the test in place of the board. The day is saved before the call returns, so it
    // can be read without running a frame.
    engine::NotificationCenter::getInstance()->postNotification(HallForm::FINISH_DAY_NOTIFICATION);
    EXPECT_EQ(save()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), GetParam().next);
    EXPECT_TRUE(_log.contains("============ DAY =" + std::to_string(GetParam().next)));
    // The fade starts half a second after the notification, so 0.55 s lands inside it; another 1.1
    // s takes it to its end.
    _harness.advance(0.55f);
    EXPECT_TRUE(_harness.director()->isInTransition());
    _harness.advance(1.1f);
    EXPECT_NE(find("Panel_Night"), nullptr);
}

// The next day is the clamped day plus one, at most 7: 6 gives 7, 7 stays 7, and 12 counts as 7
// and stays there.
INSTANTIATE_TEST_SUITE_P(Days, HallDayEndTest,
                         ::testing::Values(DayEnd{1, 2}, DayEnd{5, 6}, DayEnd{6, 7}, DayEnd{7, 7},
                                           DayEnd{12, 7}));

// The hall inside the game scene: a room tap opens that room's hub.
TEST_F(HallFormTest, AReleasedRoomPanelOpensItsHubAfterTheZoom) {
    GameScene* game = GameScene::scene();
    ASSERT_NE(game, nullptr);
    _harness.director()->replaceScene(game);
    _harness.step();
    tapNode("Panel_Bathroom");
    // The zoom takes a second: at 0.9 s the hall is still current, at 1.1 s the hub is. The id
    // changes when the switch starts, so the loading overlay need not be waited for.
    _harness.advance(0.9f);
    EXPECT_EQ(game->getCurrentForm(), WINDOW_ID_HALL);
    _harness.advance(0.2f);
    EXPECT_EQ(game->getCurrentForm(), WINDOW_ID_BATHROOM);
}

} // namespace

namespace {

// One row of the prompt's rules: the state saved before the hall opens and whether the prompt is
// expected. The name becomes part of the test's name.
struct RateCase {
    const char* name;
    int day;
    bool rated;
    int roomsEntered;
    bool boardShownToday;
    bool offered;
};

class HallRateTest : public HallFormTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(HallRateTest, TheRatePromptFollowsItsRules) {
    const RateCase& rate = GetParam();
    setDay(rate.day);
    save()->setBoolSave(SAVE_ID_BOOL_IS_RATE_OK, rate.rated);
    save()->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, rate.boardShownToday);
    // The counter is static and would otherwise keep the value an earlier test left in it.
    HallForm::_taskCount = rate.roomsEntered;
    openHall();
    _harness.advance(1.1f);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_ALERT_DIALOG) != nullptr, rate.offered);
}

// The two rows that offer the prompt cover the first and the sixth room. Each of the other four
// breaks a single rule and meets the rest, so a failure points at that rule: the day, the earlier
// rating, the number of rooms or the board not yet shown today.
INSTANTIATE_TEST_SUITE_P(Rules, HallRateTest,
                         ::testing::Values(RateCase{"AfterTheFirstRoomOfDay3", 3, false, 1, true, true},
                                           RateCase{"AfterTheSixthRoom", 5, false, 6, true, true},
                                           RateCase{"NeverOnDay2", 2, false, 1, true, false},
                                           RateCase{"NeverOnceRated", 4, true, 1, true, false},
                                           RateCase{"NotAfterTheSecondRoom", 4, false, 2, true, false},
                                           RateCase{"NeverOnTheDaysFirstHall", 4, false, 1, false, false}),
                         [](const ::testing::TestParamInfo<RateCase>& rule) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ from each other.
                             return std::string(rule.param.name);
                         });

TEST_F(HallFormTest, RatingFromThePromptIsRemembered) {
    setDay(3);
    save()->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, true);
    HallForm::_taskCount = 1;
    openHall();
    _harness.advance(1.1f);
    tapNode("Btn_RATE");
    _harness.advance(1.0f);
    EXPECT_TRUE(save()->getBoolSave(SAVE_ID_BOOL_IS_RATE_OK, false));
}

} // namespace

namespace {

// The menu's confirmation can take the player home in the half second before the night.
TEST_F(HallFormTest, TheNewDayStartsCleanWhenThePlayerLeavesBeforeTheNight) {
    setDay(1);
    save()->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, true);
    finishRoom(6);
    openHall();
    engine::NotificationCenter::getInstance()->postNotification(HallForm::FINISH_DAY_NOTIFICATION);
    // Removing the hall takes its pending fade with it. The day, the flag and the rooms must
    // therefore have been saved by the notification itself, not by the night.
    _hall->removeFromParent();
    _harness.advance(2.0f);
    EXPECT_EQ(find("Panel_Night"), nullptr);
    EXPECT_EQ(save()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 2);
    EXPECT_FALSE(boardFlag());
    EXPECT_FALSE(HallForm::isRoomFinished(6));
    // The finished day's hall had already asked for its board, so the count restarts for the new
    // day.
    boardRequests = 0;
    // The form was removed above; openHall() would otherwise call removeFromParent() on a pointer
    // that may be dead.
    _hall = nullptr;
    openHall();
    EXPECT_TRUE(find("Img_NewTask_5")->isVisible());
    _harness.advance(0.5f);
    EXPECT_EQ(boardRequests, 1);
}

// A room tapped right after the day-done board closes would stop the hall's actions, the night with
// them, and open on the new day without its night.
TEST_F(HallFormTest, OnceTheDayIsDoneNoRoomOpensBeforeTheNight) {
    setDay(1);
    save()->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, true);
    finishRoom(6);
    openHall();
    engine::NotificationCenter::getInstance()->postNotification(HallForm::FINISH_DAY_NOTIFICATION);
    engine::NotificationCenter::getInstance()->removeAllObservers(_scene); // the night replaces it
    tapNode("Panel_Kitchen");
    // A zoom would have changed the scale by now. The night is due at 0.5 s, so the hall is still
    // there to be asked.
    _harness.advance(0.3f);
    EXPECT_FLOAT_EQ(_hall->getScale(), 1.0f);
    _harness.advance(1.5f);
    EXPECT_NE(find("Panel_Night"), nullptr);
}

// A kill at any rename of the day change leaves the old day with its progress or the new day clean,
// never a mix (day 2 with day 1's rooms done, or without its board).
TEST_F(HallFormTest, TheDayChangeReachesTheDiskWhole) {
    setDay(1);
    save()->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, true);
    finishRoom(2);
    finishRoom(6);
    // The first entry is the save before the day change, the state left by a kill before any
    // rename. The hook adds the text of each later one.
    std::vector<std::string> onDisk{_save.text()};
    engine::UserDefault::getInstance().setReplacedHook(
        [&onDisk](const std::string& text) { onDisk.push_back(text); });
    openHall();
    engine::NotificationCenter::getInstance()->postNotification(HallForm::FINISH_DAY_NOTIFICATION);
    engine::NotificationCenter::getInstance()->removeAllObservers(_scene); // the night replaces it
    // Up to the new day's hall; its board is the new day's own save.
    for (int frame = 0; frame < 3000 && !_harness.director()->getRunningSceneAs<GameScene>(); ++frame)
        _harness.step();
    // The hook refers to a local list, so it is removed before the assertion that may leave the
    // test, and before the loop below writes saves of its own.
    engine::UserDefault::getInstance().setReplacedHook(nullptr);
    ASSERT_NE(_harness.director()->getRunningSceneAs<GameScene>(), nullptr) << "the night ended";

    for (const std::string& text : onDisk) {
        SCOPED_TRACE(text);
        // Puts one recorded state back as the save, then reads it through the same calls the game
        // uses.
        _save.write(text);
        const int day = save()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0);
        ASSERT_TRUE(day == 1 || day == 2);
        EXPECT_EQ(boardFlag(), day == 1);
        // Room 2 is not one of day 1's rooms but was finished too, so the new day has to clear all
        // rooms and not just those of the old day.
        for (int room = 1; room <= HallForm::ROOM_COUNT; ++room)
            EXPECT_EQ(HallForm::isRoomFinished(room), day == 1 && (room == 2 || room == 6)) << room;
    }
}

} // namespace

namespace {

// Tables without day 1, without room 3 and without the looks of rooms 3 and 6
// (tests/fixtures/screens), the rest of the data from res/.
class HallWithMissingRowsTest : public HallFormTest {
protected:
    void SetUp() override {
        HallFormTest::SetUp();
        // The fixture folder comes first, so its tables are found before those of the same name in
        // res/.
        engine::FileUtils::getInstance().setSearchPaths({QUILLOP_SOURCE_DIR "/tests/fixtures/screens", RES});
        // The base SetUp() ran with the tables from res/, so what was read from them is dropped
        // and the item list is built again.
        JsonReader::getInstance()->purgeAll();
        ItemList::getInstance()->initItemList();
    }
    void TearDown() override {
        HallFormTest::TearDown();
        // The reader and the item list are singletons that outlive the test; without this the next
        // test would work with the reduced tables.
        engine::FileUtils::getInstance().setSearchPaths({RES});
        JsonReader::getInstance()->purgeAll();
        ItemList::getInstance()->initItemList();
    }
    static inline const std::string RES = QUILLOP_SOURCE_DIR "/res";
};

TEST_F(HallWithMissingRowsTest, MissingRowsAreLoggedAndTheHallStillWorks) {
    setDay(1);
    openHall();
    EXPECT_TRUE(_log.contains("config/DailyTask.json has no day 1"));
    EXPECT_TRUE(_log.contains("config/Module.json has no room 3"));
    EXPECT_TRUE(_log.contains("config/Window.json has no window 70 for room 6"));
    // The fourth skeleton in order, not room 4: it exists only if all four remaining looks were
    // drawn.
    EXPECT_EQ(roomLook(4), "bad") << "the four rooms with looks are drawn";
    // Without a row for day 1 no room is due today, so no child waits. The hero and the zoom below
    // do not depend on that row.
    EXPECT_EQ(waitingChildren(), 0);
    _harness.advance(1.0f);
    EXPECT_NE(hero(), nullptr);
    tapNode("Panel_Kitchen");
    _harness.advance(1.1f);
    EXPECT_FLOAT_EQ(_hall->getScale(), 2.0f);
}

} // namespace
