/*
 * Tests the living room's hub: the chair that must be dragged into place before the hero walks in
 * on a first visit, the celebration after a repair, the finish after the third, and the forms made
 * from window ids. Repairs and stored parameters are set before open(), so that the form is
 * created with them in place. advanceTo() then measures from markTime(), and takeSounds() splits
 * the sounds into stretches of time.
 */
#include "Data/SaveManage.h"
#include "GUI/Rooms/LivingRoom/LivingRoomBedForm.h"
#include "GUI/Rooms/LivingRoom/LivingRoomClosetForm.h"
#include "GUI/Rooms/LivingRoom/LivingRoomForm.h"
#include "GUI/Screens/WindowForms.h"
#include "GUI/UIManager.h"
#include "UI/Layout.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_HERO_WALK = 21;
constexpr int SOUND_FIXED = 14;
} // namespace

class LivingRoomHubTest : public roomtest::RoomTest {
protected:
    void open() {
        _form = LivingRoomForm::create();
        ASSERT_NE(_form, nullptr);
        _scene->addChild(_form);
        _harness.step();
    }
    // Two nodes are called Img_Chair: the loose one that the player drags and the one in the
    // background that replaces it. The tests expect just one of them to be visible at a time.
    Node* looseChair() { return find("Img_Chair", find("Panel_Item")); }
    Node* placedChair() { return find("Img_Chair", find("Img_Bg")); }
    SkeletonNode* bed() const { return _form->hub().skeleton(WINDOW_ID_LIVING_ROOM_BED); }
    LivingRoomForm* _form = nullptr;
};

TEST_F(LivingRoomHubTest, FreshVisitPutsTheChairInPlaceThenWalksTheHeroIn) {
    open();
    EXPECT_TRUE(looseChair()->isVisible());
    EXPECT_FALSE(placedChair()->isVisible());
    EXPECT_EQ(_services.count("slide"), 1) << "the hand at once";
    EXPECT_EQ(_services.slideFrom, GTools::getInstance()->toWorldPoint(looseChair()));
    EXPECT_EQ(_services.slideTo, GTools::getInstance()->toWorldPoint(placedChair()));
    _harness.advance(1.05f);
    EXPECT_EQ(_services.count("slide"), 2) << "and again after 1.0 s";

    // Dropped on the closet and not on its place: the chair must return and the hero must stay
    // away.
    _harness.drag(centre(looseChair()), centre(find("Panel_Closet")), 0.3f, 8);
    _harness.advance(1.0f);
    EXPECT_TRUE(looseChair()->isVisible()) << "released short: back home";
    EXPECT_EQ(_form->hub().hero(), nullptr);
    dragOnto(looseChair(), placedChair());
    // Steps until the loose chair has gone, at most 120 times, so that the half-second wait for
    // the hero is measured from the swap and not from the release.
    for (int i = 0; i < 120 && looseChair()->isVisible(); ++i)
        _harness.step();
    EXPECT_FALSE(looseChair()->isVisible());
    EXPECT_TRUE(placedChair()->isVisible());
    takeSounds();
    _harness.advance(0.45f);
    EXPECT_EQ(_form->hub().hero(), nullptr);
    _harness.advance(0.1f);
    RoleArmature* hero = _form->hub().hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getParent(), find("Panel_Location"));
    EXPECT_EQ(hero->getLocalZOrder(), 0);
    EXPECT_EQ(hero->getPosition(), find("Img_Dot_Hero_From")->getPosition());
    EXPECT_TRUE(contains(takeSounds(), SOUND_HERO_WALK)) << "as the hero is placed";
    _harness.advance(1.0f);
    markTime();
    EXPECT_EQ(hero->getPosition(), find("Img_Dot_Hero_To")->getPosition());
    expectPuffsThenReady(_form->hub());
    EXPECT_FALSE(loggedMissingNode());
}

TEST_F(LivingRoomHubTest, ReturningFromThePaintedBedShowsTheChairInPlaceAndTheBedInItsColour) {
    // A stored "1" gives skin "02" below: the value counts from 0, the skin names from 01.
    Player::getInstance()->addParameter(LivingRoomForm::BED_PARAMETER, "1");
    returnFrom(WINDOW_ID_LIVING_ROOM_BED, {});
    open();
    markTime();
    EXPECT_FALSE(looseChair()->isVisible());
    EXPECT_TRUE(placedChair()->isVisible());
    // On a return the hero stands at his end point at once, without the walk, and no hand is shown
    // for the chair.
    ASSERT_NE(_form->hub().hero(), nullptr);
    EXPECT_EQ(_form->hub().hero()->getPosition(), find("Img_Dot_Hero_To")->getPosition());
    EXPECT_EQ(_services.count("slide"), 0);
    advanceTo(2.45f);
    std::vector<int> sounds = takeSounds();
    EXPECT_FALSE(contains(sounds, 17)) << "the repaired bed gets no puff";
    EXPECT_EQ(bed()->getSkin(), "");
    advanceTo(2.55f);
    EXPECT_EQ(bed()->getSkin(), "02");
    EXPECT_EQ(bed()->getCurrent(0)->getAnimationName(), "fixed");
    EXPECT_TRUE(bed()->getCurrent(0)->getLoop());
    EXPECT_TRUE(contains(takeSounds(), SOUND_FIXED));
    EXPECT_EQ(_form->hub().hubState(), 2);
}

TEST_F(LivingRoomHubTest, TheThirdRepairMakesTheHeroClapWithoutANarratorAndATapSavesTheRoom) {
    // Bed and lamp were done before, so the closet is the third repair. Its fixed sound comes
    // within 1.55 s, against about 2.5 s in the bed test.
    returnFrom(WINDOW_ID_LIVING_ROOM_CLOSET, {WINDOW_ID_LIVING_ROOM_BED, WINDOW_ID_LIVING_ROOM_LAMP});
    open();
    _harness.advance(1.55f);
    std::vector<int> sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, SOUND_FIXED));
    EXPECT_FALSE(roomtest::moduleFinishNarrator(sounds));
    EXPECT_FALSE(roomtest::cleanUpNarrator(sounds));
    EXPECT_EQ(_form->hub().hubState(), 3);
    expectHeroTapFinishesTheRoom(_form->hub(), SAVE_ID_MODULE_LIVINGROOM_FINISH, 1.0f);
}

TEST_F(LivingRoomHubTest, TheTableOfWindowIdsBuildsTheLivingRoomsForms) {
    const std::vector<std::pair<int, std::function<bool(Form*)>>> cases = {
        {WINDOW_ID_LIVING_ROOM, [](Form* f) { return dynamic_cast<LivingRoomForm*>(f) != nullptr; }},
        {WINDOW_ID_LIVING_ROOM_BED, [](Form* f) { return dynamic_cast<LivingRoomBedForm*>(f) != nullptr; }},
        {WINDOW_ID_LIVING_ROOM_CLOSET,
         [](Form* f) { return dynamic_cast<LivingRoomClosetForm*>(f) != nullptr; }},
    };
    for (const auto& [id, isRight] : cases) {
        // The RefPtr holds the form while findForm() is asked for it, so the last check compares
        // against a living object.
        RefPtr<Form> form(WindowForms::createForm(id));
        ASSERT_NE(form.get(), nullptr) << id;
        EXPECT_TRUE(isRight(form.get())) << id;
        EXPECT_EQ(UIManager::getInstance()->findForm(static_cast<WINDOW_ID>(id)), form.get());
    }
}
