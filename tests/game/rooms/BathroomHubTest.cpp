/*
 * Drives the bathroom hub, where a tap on the door lets the hero in, and its lamp, sink and
 * bathtub open their games or, once fixed, replay a click animation. State 1 covers the time
 * before objects can be used, 2 means they take taps, and 3 means that all are fixed and the hero
 * claps. Tests prepare the stored colour and the returned-from object before open(), because the
 * hub shows them from its first frame. The tub is followed through its skeleton's skin and running
 * animation. Two tests at the end check how the window ids and the scene build the forms.
 */
#include "Data/SaveManage.h"
#include "GUI/Rooms/Bathroom/BathroomBathtubForm.h"
#include "GUI/Rooms/Bathroom/BathroomForm.h"
#include "GUI/Rooms/Bathroom/BathroomLampForm.h"
#include "GUI/Rooms/Bathroom/BathroomSinkForm.h"
#include "GUI/Screens/WindowForms.h"
#include "GUI/UIManager.h"
#include "UI/Layout.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_DOOR = 507;
constexpr int SOUND_HERO_WALK = 21;
constexpr int SOUND_FIXED = 14;
constexpr int SOUND_OBJECT = 11;
} // namespace

class BathroomHubTest : public roomtest::RoomTest {
protected:
    void open() {
        _form = BathroomForm::create();
        ASSERT_NE(_form, nullptr);
        _scene->addChild(_form);
        _harness.step();
    }
    // Fetched from the hub on each call, so after a reopening it belongs to the new form.
    SkeletonNode* tub() const { return _form->hub().skeleton(WINDOW_ID_BATHROOM_BATHTUB); }
    // Gives empty text when nothing plays on track 0, so a comparison fails cleanly instead of
    // reading a null entry.
    std::string tubAnimation() const {
        TrackEntry* entry = tub()->getCurrent(0);
        return entry ? entry->getAnimationName() : "";
    }
    BathroomForm* _form = nullptr;
};

TEST_F(BathroomHubTest, FreshVisitOpensTheDoorWalksTheHeroInAndPuffsTheThreeObjects) {
    open();
    EXPECT_TRUE(find("Img_Door_Close")->isVisible());
    _harness.advance(0.95f);
    EXPECT_FALSE(_services.has("click"));
    _harness.advance(0.1f);
    ASSERT_TRUE(_services.has("click")) << "the tapping marker on the door after 1.0 s";
    EXPECT_EQ(_services.lastPoint, GTools::getInstance()->toWorldPoint(find("Panel_Door")));

    // The lamp is tapped while the door is still closed, and the hub must ignore it.
    _harness.tap(centre(find("Panel_Lamp")));
    EXPECT_FALSE(contains(takeSounds(), SOUND_OBJECT)) << "objects wait for the door";
    _harness.tap(centre(find("Panel_Door")));
    EXPECT_TRUE(contains(takeSounds(), SOUND_DOOR));
    EXPECT_FALSE(find("Img_Door_Close")->isVisible());
    _harness.tap(centre(find("Panel_Door")));
    EXPECT_FALSE(contains(takeSounds(), SOUND_DOOR)) << "the door opens once";
    EXPECT_EQ(_form->hub().hero(), nullptr);
    // The hero doesn't exist when the door opens. He is placed within 0.5 s and reaches the end of
    // his walk during the 1.0 s after that.
    _harness.advance(0.5f);
    RoleArmature* hero = _form->hub().hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getParent(), find("Panel_Root"));
    // His z-order under Panel_Root decides which parts of the room are drawn in front of him.
    EXPECT_EQ(hero->getLocalZOrder(), BathroomForm::HERO_Z);
    EXPECT_EQ(hero->getPosition(), find("Img_Dot_Hero_From")->getPosition());
    EXPECT_TRUE(contains(takeSounds(), SOUND_HERO_WALK)) << "as the hero is placed";
    _harness.advance(1.0f);
    markTime();
    EXPECT_EQ(hero->getPosition(), find("Img_Dot_Hero_To")->getPosition());
    EXPECT_TRUE(roomtest::terribleNarrator(takeSounds())) << "at once on arrival";
    expectPuffsThenReady(_form->hub());
    EXPECT_TRUE(roomtest::cleanUpNarrator(takeSounds()));
    EXPECT_FALSE(find("Img_Door_Close")->isVisible()) << "the door stays open";
    EXPECT_FALSE(loggedMissingNode());
}

TEST_F(BathroomHubTest, ReturningFromThePaintedTubShowsTheDoorClosedAndCelebratesTheTubInItsColour) {
    // Stored before open(). The colour counts from zero, so "2" becomes skin "03" below.
    Player::getInstance()->addParameter(BathroomForm::BATHTUB_PARAMETER, "2");
    returnFrom(WINDOW_ID_BATHROOM_BATHTUB, {});
    open();
    // The celebration runs on this clock: sound 17 by 0.65 s, sound 18 by 1.15 s, the sparkle
    // between 1.55 s and 1.65 s, and the repaired look between 2.05 s and 2.15 s.
    markTime();
    EXPECT_TRUE(find("Img_Door_Close")->isVisible());
    ASSERT_NE(_form->hub().hero(), nullptr);
    EXPECT_EQ(_form->hub().hero()->getPosition(), find("Img_Dot_Hero_To")->getPosition());
    EXPECT_EQ(_form->hub().hubState(), 1);
    EXPECT_EQ(tubAnimation(), "bad") << "broken until celebrated";
    EXPECT_EQ(find("Panel_Bathtub")->getChildrenCount(), 0u) << "no sparkle yet";
    EXPECT_FALSE(contains(takeSounds(), SOUND_HERO_WALK));
    advanceTo(0.65f);
    EXPECT_TRUE(contains(takeSounds(), 17));
    advanceTo(1.15f);
    std::vector<int> sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, 18));
    EXPECT_FALSE(contains(sounds, 19)) << "the repaired tub gets no puff";
    advanceTo(1.55f);
    EXPECT_EQ(find("Panel_Bathtub")->getChildrenCount(), 0u);
    advanceTo(1.65f);
    EXPECT_GT(find("Panel_Bathtub")->getChildrenCount(), 0u) << "the just-repaired sparkle";
    advanceTo(2.05f);
    // The colour is already stored, but the tub must not show it before the celebration reaches
    // that point.
    EXPECT_EQ(tub()->getSkin(), "");
    advanceTo(2.15f);
    EXPECT_EQ(tub()->getSkin(), "03");
    EXPECT_EQ(tubAnimation(), "Click_yugang_meishui_good");
    sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, SOUND_FIXED));
    EXPECT_TRUE(roomtest::cleanUpNarrator(sounds));
    EXPECT_EQ(_form->hub().hubState(), 2);
    // The hub records the repair during the celebration and clears the current object along with
    // it.
    EXPECT_TRUE(Player::getInstance()->isFixedSubModule(WINDOW_ID_BATHROOM_BATHTUB));
    EXPECT_EQ(Player::getInstance()->currentSubModule, 0);
    // Long enough for the two one-time animations to finish and hand over to the loop.
    _harness.advance(2.5f);
    EXPECT_EQ(tubAnimation(), "Click_yugang_good") << "after meishui and chushui, the good loop";
    EXPECT_TRUE(tub()->getCurrent(0)->getLoop());
}

TEST_F(BathroomHubTest, AFixedTubTakesTheSkinOfItsStoredColour) {
    // "4" is the highest colour with a skin of its own. A higher number such as "7", or text that
    // is no number, falls back to "01".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "01"}, {"4", "05"}, {"7", "01"}, {"abc", "01"}, {"", ""}};
    for (const auto& [stored, skin] : cases) {
        // Without the reset, the colour and the fixed objects of one case would carry over into
        // the next. The role is then chosen again before the hub opens.
        Player::getInstance()->reset();
        Player::getInstance()->roleId = 1;
        if (!stored.empty())
            Player::getInstance()->addParameter(BathroomForm::BATHTUB_PARAMETER, stored);
        // The last argument says that the lamp was left without being repaired, so nothing is
        // celebrated and the tub appears fixed at once.
        returnFrom(WINDOW_ID_BATHROOM_LAMP, {WINDOW_ID_BATHROOM_BATHTUB}, false);
        open();
        EXPECT_EQ(tub()->getSkin(), skin) << "'" << stored << "'";
        EXPECT_EQ(tubAnimation(), "fixed");
        _form->removeFromParent();
    }
}

TEST_F(BathroomHubTest, TheThirdRepairMakesTheHeroClapAndATapSavesTheRoomAndOpensThePopup) {
    // Two objects were fixed before and the sink is the third, so no broken object is left to puff
    // and the hub goes straight to state 3.
    returnFrom(WINDOW_ID_BATHROOM_SINK, {WINDOW_ID_BATHROOM_LAMP, WINDOW_ID_BATHROOM_BATHTUB});
    open();
    _harness.advance(1.55f);
    std::vector<int> sounds = takeSounds();
    EXPECT_FALSE(roomtest::terribleNarrator(sounds));
    EXPECT_TRUE(contains(sounds, SOUND_FIXED));
    EXPECT_TRUE(roomtest::moduleFinishNarrator(sounds));
    EXPECT_EQ(_form->hub().hubState(), 3);
    _harness.tap(centre(find("Panel_Lamp")));
    EXPECT_FALSE(contains(takeSounds(), SOUND_OBJECT)) << "objects wait while the hero claps";

    expectHeroTapFinishesTheRoom(_form->hub(), SAVE_ID_MODULE_BATHROOM_FINISH, 1.0f);
}

TEST_F(BathroomHubTest, FixedObjectsReplayTheirClickLooksAndTheLampRestsForASecond) {
    returnFrom(WINDOW_ID_BATHROOM_LAMP, {WINDOW_ID_BATHROOM_LAMP, WINDOW_ID_BATHROOM_BATHTUB}, false);
    open();
    _harness.advance(2.0f);
    ASSERT_EQ(_form->hub().hubState(), 2);
    takeSounds();
    ui::Widget* lamp = widget("Panel_Lamp");
    _harness.tap(centre(lamp));
    EXPECT_TRUE(contains(takeSounds(), SOUND_OBJECT));
    SkeletonNode* lampLook = _form->hub().skeleton(WINDOW_ID_BATHROOM_LAMP);
    EXPECT_EQ(lampLook->getCurrent(0)->getAnimationName(), "click");
    // The second tap comes 0.5 s after the first and is refused. The third comes 1.1 s after it,
    // past the rest of 1.0 s.
    _harness.advance(0.5f);
    _harness.tap(centre(lamp));
    EXPECT_FALSE(contains(takeSounds(), SOUND_OBJECT)) << "the lamp rests for 1.0 s";
    _harness.advance(0.6f);
    _harness.tap(centre(lamp));
    EXPECT_TRUE(contains(takeSounds(), SOUND_OBJECT));

    _harness.tap(centre(find("Panel_Bathtub")));
    EXPECT_EQ(tubAnimation(), "Click_yugang_fangshui_good");
    _harness.tap(centre(find("Panel_Bathtub")));
    // The lamp's sounds were taken above, so both of these belong to the tub, which has no rest
    // between taps.
    EXPECT_EQ(countOf(takeSounds(), SOUND_OBJECT), 2) << "the tub takes taps at once";
    EXPECT_EQ(tubAnimation(), "Click_yugang_fangshui_good");
    EXPECT_EQ(_services.count("win 63"), 0) << "a fixed object opens no game";
}

TEST_F(BathroomHubTest, ABrokenObjectZoomsIntoItsGame) {
    returnFrom(WINDOW_ID_BATHROOM_LAMP, {}, false);
    open();
    _harness.advance(2.2f);
    ASSERT_EQ(_form->hub().hubState(), 2) << "the lamp stays broken: three puffs";
    _harness.tap(centre(find("Panel_Sink")));
    // Tapped while the sink's zoom is running. Only the sink's window 62 may open, never the tub's
    // 63.
    _harness.tap(centre(find("Panel_Bathtub")));
    _harness.advance(1.05f);
    EXPECT_EQ(_services.count("win 62"), 1);
    EXPECT_EQ(_services.count("win 63"), 0) << "no second choice during the zoom";
    EXPECT_EQ(Player::getInstance()->currentSubModule, WINDOW_ID_BATHROOM_SINK);
}

TEST_F(BathroomHubTest, TheTableOfWindowIdsBuildsTheFourBathroomForms) {
    // A cast needs its type at compile time, so each row brings its own check instead of a type
    // name.
    const std::vector<std::pair<int, std::function<bool(Form*)>>> cases = {
        {WINDOW_ID_BATHROOM, [](Form* f) { return dynamic_cast<BathroomForm*>(f) != nullptr; }},
        {WINDOW_ID_BATHROOM_LAMP, [](Form* f) { return dynamic_cast<BathroomLampForm*>(f) != nullptr; }},
        {WINDOW_ID_BATHROOM_SINK, [](Form* f) { return dynamic_cast<BathroomSinkForm*>(f) != nullptr; }},
        {WINDOW_ID_BATHROOM_BATHTUB,
         [](Form* f) { return dynamic_cast<BathroomBathtubForm*>(f) != nullptr; }},
    };
    for (const auto& [id, isRight] : cases) {
        // Holds the form until the end of the pass, so it is still alive when findForm() is
        // compared with it.
        RefPtr<Form> form(WindowForms::createForm(id));
        ASSERT_NE(form.get(), nullptr) << id;
        EXPECT_TRUE(isRight(form.get())) << id;
        // The form can be found by its id as soon as it is created, without being shown first.
        EXPECT_EQ(UIManager::getInstance()->findForm(static_cast<WINDOW_ID>(id)), form.get());
    }
}

TEST_F(BathroomHubTest, SceneHoldsANewHub) {
    Scene* scene = BathroomForm::scene();
    ASSERT_NE(scene, nullptr);
    // The hub must be the scene's only child, which makes front() below certain to be it.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<BathroomForm*>(scene->getChildren().front()), nullptr);
}
