/*
 * Drives the basement hub through a simulated visit: the scissors cut three tapes, the hero walks
 * in, broken objects puff, a tap zooms into an object's game, and a tap on the clapping hero ends
 * the room. Tests set up the player first, then call open(), move the clock by hand and check
 * nodes, service calls and sounds. Taking the sounds also empties the record, so each check sees
 * just what was played since the previous take. Times given to advanceTo() count from the last
 * markTime(), and most delays are bracketed by one check just before and one just after.
 */
#include "Data/SaveManage.h"
#include "Entity/Item.h"
#include "GUI/Rooms/Basement/BasementForm.h"
#include "UI/Layout.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_TAPES_DONE = 29;
constexpr int SOUND_HERO_WALK = 21;
constexpr int SOUND_FIXED = 14;
constexpr int SOUND_HERO_TAP = 23;
constexpr int SOUND_ROOM_DONE = 28;
constexpr int SOUND_OBJECT = 11;

bool terrible(const std::vector<int>& ids) {
    return roomtest::anyNarrator(ids, 1006, 1008);
}
bool cleanUp(const std::vector<int>& ids) {
    return roomtest::anyNarrator(ids, 1010, 1012);
}
bool moduleFinish(const std::vector<int>& ids) {
    return roomtest::anyNarrator(ids, 1014, 1016);
}
} // namespace

class BasementHubTest : public roomtest::RoomTest {
protected:
    // Kept out of the constructor so that a test can prepare the player's state before the form is
    // built.
    void open() {
        _form = BasementForm::create();
        ASSERT_NE(_form, nullptr);
        _scene->addChild(_form);
        _harness.step();
    }
    // Cuts in the caller's order with the same scissors node: {3, 1} rubs tape 3, then tape 1, and
    // leaves tape 2 whole.
    void cutTapes(std::initializer_list<int> order) {
        Node* scissors = find("Img_Scissors");
        for (int tape : order)
            rub(scissors, find("Img_Door_Tape_" + std::to_string(tape)), 2);
    }
    BasementForm* _form = nullptr;
};

TEST_F(BasementHubTest, ScissorsAreTheCataloguesItem17WhichRubsForTheRestOfTheProcess) {
    EXPECT_EQ(ItemList::getInstance()->getItemByID(17)->TriggerType, 1) << "authored as a rubbing tool";
    open();
    EXPECT_EQ(ItemList::getInstance()->getItemByID(17)->TriggerType, 1);
    // The catalogue row is shared and already holds 1, so the check above can't show who set it.
    // With 0 written here, the last check passes only if opening the hub writes 1 again.
    ItemList::getInstance()->getItemByID(17)->TriggerType = 0;
    // The first hub leaves the scene before the second is added, so the two never stand side by
    // side.
    _form->removeFromParent();
    open();
    EXPECT_EQ(ItemList::getInstance()->getItemByID(17)->TriggerType, 1)
        << "the hub sets it whatever the row says";
}

TEST_F(BasementHubTest, TapesCutInAnyOrderThenTheHeroWalksInAndTheObjectsPuff) {
    open();
    EXPECT_EQ(_form->hub().hubState(), 0);
    _harness.advance(1.0f);
    EXPECT_TRUE(_services.has("slide")) << "the slide hint after 1.0 s";
    cutTapes({3, 1});
    // A cut tape is swapped, not just hidden: its own picture goes and the one with the suffix _0
    // appears.
    EXPECT_FALSE(find("Img_Door_Tape_3")->isVisible());
    EXPECT_TRUE(find("Img_Door_Tape_3_0")->isVisible());
    EXPECT_FALSE(contains(takeSounds(), SOUND_TAPES_DONE));
    // Two tapes are cut by now. If rubbing tape 3 again were counted, the total would reach three
    // here and the done sound would play while tape 2 is still whole.
    cutTapes({3});
    EXPECT_FALSE(contains(takeSounds(), SOUND_TAPES_DONE)) << "a cut tape changes nothing";
    cutTapes({2});
    EXPECT_TRUE(contains(takeSounds(), SOUND_TAPES_DONE));
    EXPECT_EQ(_form->hub().hero(), nullptr);
    // Three waits of 0.5 s follow the last cut: the hero exists by 0.5 s, his walk is heard by 1.0
    // s, and he has arrived with the hub in state 1 by 1.5 s.
    _harness.advance(0.5f);
    ASSERT_NE(_form->hub().hero(), nullptr);
    EXPECT_FALSE(contains(takeSounds(), SOUND_HERO_WALK));
    _harness.advance(0.5f);
    EXPECT_TRUE(contains(takeSounds(), SOUND_HERO_WALK)) << "as he starts walking";
    _harness.advance(0.5f);
    markTime();
    EXPECT_EQ(_form->hub().hubState(), 1);
    EXPECT_TRUE(terrible(takeSounds())) << "at once on arrival";
    expectPuffsThenReady(_form->hub());
    EXPECT_TRUE(cleanUp(takeSounds()));
    _harness.advance(1.0f);
    EXPECT_EQ(find("Panel_Sofa")->getChildrenCount(), 0u) << "each puff removes itself after 1.0 s";
    EXPECT_FALSE(loggedMissingNode());
}

TEST_F(BasementHubTest, ABrokenObjectZoomsIntoItsGameOnceWhenTheRoomIsReady) {
    open();
    cutTapes({1, 2, 3});
    ui::Widget* sofa = widget("Panel_Sofa");
    // The hero has arrived 2.0 s after the last cut, but the puffs are still running, so the tap
    // must be refused. Another 1.5 s brings the hub to the point where it takes taps.
    _harness.advance(2.0f);
    takeSounds();
    _harness.tap(centre(sofa));
    EXPECT_FALSE(contains(takeSounds(), SOUND_OBJECT)) << "before the ready sequence ends";
    _harness.advance(1.5f);
    _harness.tap(centre(sofa));
    // The zoom is timed from the accepted tap: no window is asked for at 0.95 s and one is at 1.05
    // s, so the switch falls about 1.0 s after the tap.
    markTime();
    EXPECT_TRUE(contains(takeSounds(), SOUND_OBJECT));
    // The wall is tapped while the sofa's zoom runs. It must neither sound nor replace the choice,
    // which the missing "win 72" confirms below.
    _harness.tap(centre(widget("Panel_Wall")));
    const std::vector<int> zoomSounds = takeSounds();
    EXPECT_FALSE(contains(zoomSounds, SOUND_OBJECT))
        << "during the zoom " << ::testing::PrintToString(zoomSounds);
    advanceTo(0.95f);
    EXPECT_FALSE(_services.has("win 71"));
    advanceTo(1.05f);
    EXPECT_EQ(_services.calls.back(), "win 71");
    EXPECT_EQ(_services.count("win 72"), 0);
    EXPECT_EQ(Player::getInstance()->currentSubModule, 71);
    EXPECT_NEAR(_form->getScale(), 1.5f, 1e-4);
}

TEST_F(BasementHubTest, ReturningShowsTheDoorOpenAndNoScissors) {
    returnFrom(WINDOW_ID_BASEMENT_SOFA, {});
    // Cleared before open(), so the hub is built as a return with no repair to celebrate.
    Player::getInstance()->justFinished = false;
    open();
    EXPECT_FALSE(find("Img_Scissors")->isVisible());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(find("Img_Door_Tape_" + std::to_string(i))->isVisible());
        EXPECT_TRUE(find("Img_Door_Tape_" + std::to_string(i) + "_0")->isVisible());
    }
    ASSERT_NE(_form->hub().hero(), nullptr);
    // On a return the hero stands at the end of his walk from the start, and the hub is already in
    // state 1 without a tape being cut.
    EXPECT_EQ(_form->hub().hero()->getPosition(), find("Img_Dot_Hero_To")->getPosition());
    EXPECT_EQ(_form->hub().hubState(), 1);
}

TEST_F(BasementHubTest, TheThirdObjectFixedMakesTheHeroClapAndOneTapEndsTheRoom) {
    // The sofa and the wall are already fixed and the stairs are the object returned from, which
    // makes them the third and last repair.
    returnFrom(WINDOW_ID_BASEMENT_STAIRS, {WINDOW_ID_BASEMENT_SOFA, WINDOW_ID_BASEMENT_WALL});
    open();
    markTime();
    advanceTo(0.55f);
    std::vector<int> sounds = takeSounds();
    EXPECT_FALSE(terrible(sounds)) << "nothing left to puff";
    EXPECT_FALSE(contains(sounds, 19));
    advanceTo(1.45f);
    // The stairs don't count as fixed when the hub opens. That happens during the celebration,
    // between 1.45 s and 1.55 s, and with all three fixed the hub goes to state 3 instead of 2.
    EXPECT_FALSE(Player::getInstance()->isFixedSubModule(WINDOW_ID_BASEMENT_STAIRS));
    advanceTo(1.55f);
    sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, SOUND_FIXED));
    EXPECT_TRUE(moduleFinish(sounds));
    EXPECT_TRUE(Player::getInstance()->isFinishModule());
    EXPECT_EQ(_form->hub().hubState(), 3);

    ui::Widget* hero = heroPanel(_form->hub().hero());
    ASSERT_NE(hero, nullptr);
    _harness.tap(centre(hero));
    _harness.tap(centre(hero));
    EXPECT_EQ(countOf(takeSounds(), SOUND_HERO_TAP), 1) << "a second tap starts no second result";
    _harness.advance(1.0f);
    EXPECT_EQ(SaveManage::getInstance()->getIntSave(SAVE_ID_MODULE_RESTROOM_FINISH, 0), 1);
    EXPECT_EQ(countOf(takeSounds(), SOUND_ROOM_DONE), 1);
    // 1.0 s plus 1.95 s is 2.95 s after the taps, still without the popup. The last 0.1 s leads to
    // 3.05 s, so it opens at about 3.0 s.
    _harness.advance(1.95f);
    EXPECT_FALSE(_services.has("win 12"));
    _harness.tap(centre(hero));
    EXPECT_FALSE(contains(takeSounds(), SOUND_HERO_TAP)) << "the result layer swallows every touch";
    _harness.advance(0.1f);
    EXPECT_EQ(_services.count("win 12"), 1);
}

TEST_F(BasementHubTest, TheHeroTakesNoTapBeforeTheRoomIsDone) {
    returnFrom(WINDOW_ID_BASEMENT_WALL, {});
    open();
    _harness.advance(3.0f);
    // Only the wall is fixed, so the hub settles in state 2, where the hero is present but a tap
    // on him is ignored.
    EXPECT_EQ(_form->hub().hubState(), 2);
    EXPECT_TRUE(Player::getInstance()->isFixedSubModule(WINDOW_ID_BASEMENT_WALL));
    _harness.tap(centre(heroPanel(_form->hub().hero())));
    EXPECT_FALSE(contains(takeSounds(), SOUND_HERO_TAP));
}

TEST(HubSkinRule, StoredChoiceToSkinName) {
    // The stored number counts from zero and the skin name from one, in two digits, so "4" gives
    // "05". The maximum is itself allowed: "5" is too high for 4 and falls back to "01", but gives
    // "06" for 5. Negative numbers and text also fall back to "01".
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"", 4, ""},    {"0", 4, "01"},  {"4", 4, "05"}, {"5", 4, "01"},
        {"5", 5, "06"}, {"-1", 4, "01"}, {"x", 4, "01"}};
    for (const auto& [text, max, skin] : cases)
        EXPECT_EQ(HubCore::skinFor(text, max), skin) << "'" << text << "' of " << max;
}

TEST_F(BasementHubTest, NoHandPointsAtTheTapesOnceTheyAreCut) {
    open();
    cutTapes({1, 2});
    // Forgets any hint shown during the first two cuts, so that a "slide" found later can only
    // come from the last cut or the 1.5 s after it.
    _services.calls.clear();
    cutTapes({3});
    _harness.advance(1.5f);
    EXPECT_FALSE(_services.has("slide")) << "neither on the last release nor at the 1.0 s hint";
}

// The sliding hand shows the move: a child who drags the scissors along it cuts every tape on the way.
TEST_F(BasementHubTest, FollowingTheSlideHintCutsEveryTape) {
    open();
    _harness.advance(1.0f);
    ASSERT_TRUE(_services.has("slide"));
    // Drags between the very points the hint reported, so the test fails if the hinted line misses
    // a tape.
    _harness.drag(_services.slideFrom, _services.slideTo, 0.5f, 24);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(find("Img_Door_Tape_" + std::to_string(i))->isVisible()) << "tape " << i;
    EXPECT_TRUE(contains(takeSounds(), SOUND_TAPES_DONE));
}
