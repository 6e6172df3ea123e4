/*
 * Checks what the parlour shows on entry, depending on which repairs are done and which one the
 * player has just come back from. The form takes this in while it is built and in the celebration
 * after it, so returnFrom and any player parameter must be set before open(). Later visits are
 * played by removing the form, calling returnFrom again and opening a new one. The hub state
 * follows the number of finished repairs, and at three the hero ends the room.
 */
#include "Data/SaveManage.h"
#include "GUI/Rooms/Parlour/ParlourFishBowlForm.h"
#include "GUI/Rooms/Parlour/ParlourForm.h"
#include "GUI/Rooms/Parlour/ParlourPianoForm.h"
#include "GUI/Rooms/Parlour/ParlourTvForm.h"
#include "GUI/Screens/WindowForms.h"
#include "UI/Layout.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_HERO_WALK = 21;
constexpr int SOUND_FIXED = 14;
constexpr int SOUND_OBJECT = 11;
const std::string CHOSEN = "imgs/parlour/fishbowl/deco_big_4.png";
} // namespace

class ParlourHubTest : public roomtest::RoomTest {
protected:
    // GoogleTest's ASSERT macros need a function returning void, and a failure leaves this helper
    // alone, not the test that called it.
    void open() {
        _form = ParlourForm::create();
        ASSERT_NE(_form, nullptr);
        _scene->addChild(_form);
        _harness.step();
    }
    Node* notes() { return find("Particle_Toilet", find("Panel_Item")); }
    Node* inside() { return find("Panel_FishBowl_Deco"); }
    ui::ImageView* treasure() { return dynamic_cast<ui::ImageView*>(find("Img_Treasure", inside())); }
    // The first skeleton among the children decides. An empty track 0 counts as not swimming, and
    // the fish must stand exactly where the hidden picture Img_Fish is.
    bool fishSwims() {
        for (Node* child : inside()->getChildren())
            if (auto* fish = dynamic_cast<SkeletonNode*>(child))
                return fish->getCurrent(0) && fish->getCurrent(0)->getAnimationName() == "yu01" &&
                       fish->getPosition() == find("Img_Fish", inside())->getPosition();
        return false;
    }
    ParlourForm* _form = nullptr;
};

TEST_F(ParlourHubTest, AFreshVisitWaitsForTheRemoteControlInItsPlace) {
    open();
    Node* loose = find("Img_Controller", find("Panel_Tools"));
    Node* placed = find("Img_Controller", find("Panel_Item"));
    EXPECT_TRUE(loose->isVisible());
    EXPECT_FALSE(placed->isVisible());
    EXPECT_TRUE(notes()->isVisible()) << "the broken piano's sour notes";
    EXPECT_FALSE(inside()->isVisible());
    EXPECT_EQ(_services.count("slide"), 1) << "the hand at once";
    _harness.advance(1.05f);
    EXPECT_EQ(_services.count("slide"), 2) << "and again after 1.0 s";
    EXPECT_EQ(_services.slideTo, GTools::getInstance()->toWorldPoint(placed));
    _harness.tap(centre(find("Panel_Piano")));
    EXPECT_FALSE(contains(takeSounds(), SOUND_OBJECT)) << "objects wait for the remote";
    // With the remote in place the hero is created at his starting dot and begins to walk; the hub
    // state stays 0 through the walk.
    dragOnto(loose, placed);
    _harness.advance(0.3f);
    EXPECT_FALSE(loose->isVisible());
    EXPECT_TRUE(placed->isVisible());
    _harness.advance(0.5f);
    RoleArmature* hero = _form->hub().hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getParent(), find("Panel_Location"));
    EXPECT_EQ(hero->getPosition(), find("Img_Dot_Hero_From")->getPosition());
    EXPECT_TRUE(contains(takeSounds(), SOUND_HERO_WALK));
    EXPECT_EQ(_form->hub().hubState(), 0) << "until the hero arrives";
    EXPECT_FALSE(loggedMissingNode());
}

TEST_F(ParlourHubTest, TheSourNotesGoWithThePianoRepairAndStayGoneOnLaterVisits) {
    returnFrom(WINDOW_ID_PARLOUR_PIANO, {});
    open();
    EXPECT_FALSE(find("Img_Controller", find("Panel_Tools"))->isVisible());
    EXPECT_TRUE(find("Img_Controller", find("Panel_Item"))->isVisible());
    EXPECT_TRUE(notes()->isVisible()) << "until its celebration";
    _harness.advance(2.6f);
    EXPECT_FALSE(notes()->isVisible());
    EXPECT_TRUE(Player::getInstance()->isFixedSubModule(WINDOW_ID_PARLOUR_PIANO));
    // The old form has to go first, because a second one would bring the same node names into the
    // scene and find could return a stale node.
    _form->removeFromParent();
    // The closing false makes this a return without a new repair, so the list alone says what is
    // fixed and the notes must be gone with no celebration to wait for.
    returnFrom(WINDOW_ID_PARLOUR_TV, {WINDOW_ID_PARLOUR_PIANO}, false);
    open();
    EXPECT_FALSE(notes()->isVisible()) << "hidden by the build";
}

TEST_F(ParlourHubTest, TheRepairedFishBowlShowsTheFishAndTheChosenDecoration) {
    Player::getInstance()->addParameter(ParlourFishBowlForm::TREASURE_PARAMETER, CHOSEN);
    returnFrom(WINDOW_ID_PARLOUR_FISH_BOWL, {});
    open();
    markTime();
    EXPECT_EQ(_form->hub().hubState(), 1);
    // Each pair is a time after the mark and the sound due by then. Since takeSounds empties the
    // record, the second look cannot be satisfied by sounds from before the first.
    const std::vector<std::pair<float, int>> puffs = {{0.6f, 17}, {1.1f, 18}};
    for (const auto& [at, sound] : puffs) {
        advanceTo(at + 0.05f);
        EXPECT_TRUE(contains(takeSounds(), sound)) << sound;
    }
    // The looks at 1.55 s and 1.65 s bracket the sparkle, which comes before the inside of the
    // bowl is shown, somewhere between 1.65 s and 2.15 s.
    advanceTo(1.55f);
    EXPECT_EQ(find("Panel_FishBowl")->getChildrenCount(), 0u);
    advanceTo(1.65f);
    EXPECT_GT(find("Panel_FishBowl")->getChildrenCount(), 0u) << "the just-repaired sparkle";
    EXPECT_FALSE(inside()->isVisible());
    advanceTo(2.15f);
    EXPECT_TRUE(inside()->isVisible());
    EXPECT_EQ(treasure()->getRenderFile(), CHOSEN);
    EXPECT_FALSE(find("Img_Fish", inside())->isVisible());
    EXPECT_TRUE(fishSwims());
    EXPECT_EQ(_form->hub().skeleton(WINDOW_ID_PARLOUR_FISH_BOWL)->getCurrent(0)->getAnimationName(), "fixed");
    // Taken once into a variable, because a second takeSounds would find the record already empty
    // and the narrator check would fail.
    const std::vector<int> sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, SOUND_FIXED));
    EXPECT_TRUE(roomtest::cleanUpNarrator(sounds));
    EXPECT_EQ(_form->hub().hubState(), 2);

    _form->removeFromParent();
    // The chosen picture is not set again here; it has to survive in the player's parameters from
    // the first visit.
    returnFrom(WINDOW_ID_PARLOUR_TV, {WINDOW_ID_PARLOUR_FISH_BOWL}, false);
    open();
    EXPECT_TRUE(inside()->isVisible()) << "later builds show it at once";
    EXPECT_EQ(treasure()->getRenderFile(), CHOSEN);
    EXPECT_TRUE(fishSwims());
}

TEST_F(ParlourHubTest, WithoutAChosenDecorationTheBowlKeepsItsOwnPicture) {
    returnFrom(WINDOW_ID_PARLOUR_TV, {WINDOW_ID_PARLOUR_FISH_BOWL}, false);
    open();
    EXPECT_TRUE(inside()->isVisible());
    EXPECT_EQ(treasure()->getRenderFile(), "imgs/parlour/fishbowl/deco_big_1.png");
}

TEST_F(ParlourHubTest, TheFixedPianoPlaysItsNoteAndTheFixedTelevisionRestsForASecond) {
    returnFrom(WINDOW_ID_PARLOUR_PIANO, {WINDOW_ID_PARLOUR_PIANO, WINDOW_ID_PARLOUR_TV}, false);
    open();
    _harness.advance(2.0f);
    ASSERT_EQ(_form->hub().hubState(), 2);
    takeSounds();
    _harness.tap(centre(find("Panel_Piano")));
    // Comparing the whole list checks the order too, and that nothing else sounded.
    EXPECT_EQ(takeSounds(), (std::vector<int>{SOUND_OBJECT, ParlourForm::SOUND_PIANO}));
    EXPECT_EQ(_form->hub().skeleton(WINDOW_ID_PARLOUR_PIANO)->getCurrent(0)->getAnimationName(), "click");
    ui::Widget* tv = widget("Panel_Tv");
    _harness.tap(centre(tv));
    EXPECT_EQ(takeSounds(), std::vector<int>{SOUND_OBJECT});
    // The tap at 0.9 s is ignored and must not restart the rest: the next comes at 1.1 s, just 0.2
    // s after the ignored one, and is accepted.
    _harness.advance(0.9f);
    _harness.tap(centre(tv));
    EXPECT_TRUE(takeSounds().empty()) << "the television rests for 1.0 s";
    _harness.advance(0.2f);
    _harness.tap(centre(tv));
    EXPECT_EQ(takeSounds(), std::vector<int>{SOUND_OBJECT});
}

TEST_F(ParlourHubTest, TheThirdRepairEndsTheRoomWithoutTheFinishNarrator) {
    // The repair just finished is left out of the list: two listed and the television make three,
    // hence state 3 below.
    returnFrom(WINDOW_ID_PARLOUR_TV, {WINDOW_ID_PARLOUR_PIANO, WINDOW_ID_PARLOUR_FISH_BOWL});
    open();
    _harness.advance(1.55f);
    std::vector<int> sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, SOUND_FIXED));
    EXPECT_FALSE(roomtest::moduleFinishNarrator(sounds));
    EXPECT_FALSE(roomtest::cleanUpNarrator(sounds));
    ASSERT_EQ(_form->hub().hubState(), 3);
    expectHeroTapFinishesTheRoom(_form->hub(), SAVE_ID_MODULE_SALOON_FINISH, 1.0f);
}

TEST_F(ParlourHubTest, TheTableOfWindowIdsBuildsTheFourParlourForms) {
    // A type cannot be stored in a table, so each row carries a small function that does the cast
    // for its own form.
    const std::vector<std::pair<int, std::function<bool(Form*)>>> cases = {
        {WINDOW_ID_PARLOUR, [](Form* f) { return dynamic_cast<ParlourForm*>(f) != nullptr; }},
        {WINDOW_ID_PARLOUR_PIANO, [](Form* f) { return dynamic_cast<ParlourPianoForm*>(f) != nullptr; }},
        {WINDOW_ID_PARLOUR_TV, [](Form* f) { return dynamic_cast<ParlourTvForm*>(f) != nullptr; }},
        {WINDOW_ID_PARLOUR_FISH_BOWL,
         [](Form* f) { return dynamic_cast<ParlourFishBowlForm*>(f) != nullptr; }},
    };
    for (const auto& [id, isRight] : cases) {
        RefPtr<Form> form(WindowForms::createForm(id));
        ASSERT_NE(form.get(), nullptr) << id;
        EXPECT_TRUE(isRight(form.get())) << id;
    }
}
