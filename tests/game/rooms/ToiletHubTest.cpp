/*
 * Opens the toilet room in different states of a visit and checks what the player meets there. A
 * fresh visit starts with a towel to hang, and only then does the hero walk in and the hub become
 * ready. A return finds the towel hung and the hero in place, and celebrates a repair that was
 * just made. The state is read from Player when the form is built, so each test sets up the visit
 * first and calls open() afterwards. Timings are checked just before and just after the moment in
 * question.
 */
#include "Data/SaveManage.h"
#include "Effects/ParticleSystem.h"
#include "GUI/Kit/HubCore.h"
#include "GUI/Rooms/Toilet/ToiletForm.h"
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
} // namespace

class ToiletHubTest : public roomtest::RoomTest {
protected:
    // Not part of the constructor, because the visit has to be prepared before the form is
    // created. It returns void so that ASSERT_NE can be used in it.
    void open() {
        _form = ToiletForm::create();
        ASSERT_NE(_form, nullptr);
        _scene->addChild(_form);
        _harness.step();
    }
    // Counts only direct children of the object's panel that play the hub's own particle file for
    // repaired objects, so other particles, such as the smell, do not add to it.
    int sparkles(int windowId) const {
        int count = 0;
        for (Node* child : _form->hub().panel(windowId)->getChildren())
            if (auto* particle = dynamic_cast<ParticleSystem*>(child))
                count += particle->getFileName() == HubCore::PARTICLE_FIXED ? 1 : 0;
        return count;
    }
    Node* smell() const { return find("Panel_Item")->getChildByName("Particle_Toilet"); }
    // Gives an empty name when nothing plays on track 0.
    std::string animationOf(int windowId) const {
        TrackEntry* entry = _form->hub().skeleton(windowId)->getCurrent(0);
        return entry ? entry->getAnimationName() : "";
    }
    ToiletForm* _form = nullptr;
};

TEST_F(ToiletHubTest, FreshVisitHangsTheTowelThenWalksTheHeroIn) {
    open();
    Node* towel = find("Img_Holder_Towel");
    Node* empty = find("Img_Holder_Towel_1");
    Node* hung = find("Img_Holder_Towel_2");
    EXPECT_TRUE(towel->isVisible());
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(hung->isVisible());
    EXPECT_TRUE(smell()->isVisible()) << "the flush toilet is broken";
    _harness.advance(0.95f);
    EXPECT_FALSE(_services.has("slide")) << "no hint for the first second";
    _harness.advance(0.1f);
    ASSERT_TRUE(_services.has("slide"));
    EXPECT_EQ(_services.slideFrom, GTools::getInstance()->toWorldPoint(towel));
    EXPECT_EQ(_services.slideTo, GTools::getInstance()->toWorldPoint(empty));

    _harness.tap(centre(find("Panel_Mirror")));
    EXPECT_FALSE(contains(takeSounds(), SOUND_OBJECT)) << "objects wait for the towel";

    // Taken before the drag, since the towel must come back to exactly this point.
    const Vec2 home = _form->towel()->getDefaultPosition();
    // Clears the first hint, so the next one must have been given after the failed drop.
    _services.calls.clear();
    _harness.drag(centre(towel), centre(towel) + Vec2(0, 60), 0.2f, 4);
    _harness.advance(0.6f);
    EXPECT_EQ(towel->getPosition(), home) << "released short of the holder, the towel flies home";
    ASSERT_TRUE(_services.has("slide"));
    EXPECT_EQ(_services.slideFrom, home);

    dragOnto(towel, empty);
    // The flight's length depends on the distance, so frames are stepped until the towel hangs.
    // The limit of 60 frames ends the loop if it never does, and the checks below then fail.
    for (int frame = 0; frame < 60 && !hung->isVisible(); ++frame)
        _harness.step();
    markTime();
    EXPECT_FALSE(towel->isVisible());
    EXPECT_FALSE(empty->isVisible());
    EXPECT_TRUE(hung->isVisible());
    EXPECT_TRUE(_services.has("hideTrack"));
    // Empties the record so that the walking sound found later belongs to the hero's entrance.
    takeSounds();
    advanceTo(0.45f);
    EXPECT_EQ(_form->hub().hero(), nullptr);
    // 0.45 s is 27 frames after the towel was hung; up to 6 more reach frame 33, or 0.55 s, so the
    // hero has to appear around 0.5 s.
    for (int frame = 0; frame < 6 && !_form->hub().hero(); ++frame)
        _harness.step();
    RoleArmature* hero = _form->hub().hero();
    ASSERT_NE(hero, nullptr) << "0.5 s after the towel is hung";
    EXPECT_EQ(hero->getParent(), find("Panel_Location"));
    EXPECT_EQ(hero->getPosition(), find("Img_Dot_Hero_From")->getPosition());
    EXPECT_TRUE(contains(takeSounds(), SOUND_HERO_WALK));
    _harness.advance(1.0f);
    // The walk takes 1.0 s, and expectPuffsThenReady counts its times from the hero's arrival, so
    // the mark is set anew here.
    markTime();
    expectPuffsThenReady(_form->hub());
    EXPECT_FALSE(loggedMissingNode());
}

// Object panels lie above the tools: a towel under one of them could never be picked up.
TEST_F(ToiletHubTest, TheLooseTowelLiesUnderNoObjectPanel) {
    open();
    const Rect towel = GTools::getInstance()->toWorldRect(find("Img_Holder_Towel"));
    for (const char* name : {"Panel_FlushToilet", "Panel_Mirror", "Panel_Sink"})
        EXPECT_FALSE(towel.intersectsRect(GTools::getInstance()->toWorldRect(find(name)))) << name;
}

TEST_F(ToiletHubTest, AReturnShowsTheTowelHungAndCelebratesWithTwoSparklesAtOnce) {
    returnFrom(WINDOW_ID_TOILET_FLUSH_TOILET, {});
    open();
    markTime();
    EXPECT_FALSE(find("Img_Holder_Towel")->isVisible());
    EXPECT_FALSE(find("Img_Holder_Towel_1")->isVisible());
    EXPECT_TRUE(find("Img_Holder_Towel_2")->isVisible());
    // On a return the hero stands at the end of the walk from the start, with no entrance to wait
    // for.
    EXPECT_EQ(_form->hub().hero()->getPosition(), find("Img_Dot_Hero_To")->getPosition());
    EXPECT_TRUE(smell()->isVisible()) << "until the celebration";
    // Although the repair is done, the object keeps its broken look until the celebration.
    EXPECT_EQ(animationOf(WINDOW_ID_TOILET_FLUSH_TOILET), "bad");
    // Ready at 0.5 s, puffs over the mirror and the sink (1.0, 1.5 s), the just-repaired sparkle at
    // 2.0 s, then the celebration at 2.5 s.
    advanceTo(2.45f);
    EXPECT_EQ(sparkles(WINDOW_ID_TOILET_FLUSH_TOILET), 0);
    EXPECT_FALSE(contains(takeSounds(), SOUND_FIXED));
    advanceTo(2.55f);
    EXPECT_EQ(sparkles(WINDOW_ID_TOILET_FLUSH_TOILET), 2) << "both sparkles in the same frame";
    EXPECT_TRUE(contains(takeSounds(), SOUND_FIXED));
    EXPECT_FALSE(smell()->isVisible());
    EXPECT_EQ(animationOf(WINDOW_ID_TOILET_FLUSH_TOILET), "fixed");
    // The visit was set up with an empty list of repaired objects, so it is the hub that has added
    // this one.
    EXPECT_TRUE(Player::getInstance()->isFixedSubModule(WINDOW_ID_TOILET_FLUSH_TOILET));
    EXPECT_EQ(_form->hub().hubState(), 2);

    // find() searches the scene by name, so the old form must go first or its nodes could be found
    // in place of the new one's.
    _form->removeFromParent();
    // With justFinished false there is nothing to celebrate: the toilet is fixed from the start
    // and gets its one lasting sparkle.
    returnFrom(WINDOW_ID_TOILET_MIRROR, {WINDOW_ID_TOILET_FLUSH_TOILET}, false);
    open();
    EXPECT_FALSE(smell()->isVisible()) << "a later build of the visit hides it at once";
    EXPECT_EQ(sparkles(WINDOW_ID_TOILET_FLUSH_TOILET), 1);
}

TEST_F(ToiletHubTest, TheRepairedSinkWearsTheChosenTapStyle) {
    returnFrom(WINDOW_ID_TOILET_SINK, {});
    Player::getInstance()->addParameter(ToiletForm::SINK_TAP_PARAMETER, "5");
    open();
    SkeletonNode* sink = _form->hub().skeleton(WINDOW_ID_TOILET_SINK);
    _harness.advance(2.05f);
    EXPECT_EQ(sink->getSkin(), "") << "broken until celebrated";
    _harness.advance(0.1f);
    // The stored style counts from 0 and the skins from 01, so 5 gives "06".
    EXPECT_EQ(sink->getSkin(), "06");

    // 0 to 5 are the styles: 3 gives "04", while 6, -1 and text that is no number fall back to
    // "01".
    const std::vector<std::pair<std::string, std::string>> cases = {{"0", "01"},  {"3", "04"}, {"6", "01"},
                                                                    {"-1", "01"}, {"x", "01"}, {"", ""}};
    for (const auto& [stored, skin] : cases) {
        _form->removeFromParent();
        // Each case begins with a reset visit, so the style of the case before cannot carry over;
        // roleId is set again as in the base fixture.
        Player::getInstance()->reset();
        Player::getInstance()->roleId = 1;
        // A visit without the parameter is a case of its own, different from a value that cannot
        // be used, so nothing is added for it.
        if (!stored.empty())
            Player::getInstance()->addParameter(ToiletForm::SINK_TAP_PARAMETER, stored);
        returnFrom(WINDOW_ID_TOILET_MIRROR, {WINDOW_ID_TOILET_SINK}, false);
        open();
        EXPECT_EQ(_form->hub().skeleton(WINDOW_ID_TOILET_SINK)->getSkin(), skin) << "'" << stored << "'";
    }
}

TEST_F(ToiletHubTest, TheThirdRepairMakesTheHeroClapAndATapFinishesTheRoom) {
    returnFrom(WINDOW_ID_TOILET_MIRROR, {WINDOW_ID_TOILET_FLUSH_TOILET, WINDOW_ID_TOILET_SINK});
    open();
    // No object is left broken, so the two puffs of 0.5 s each drop out and the celebration comes
    // at about 1.5 s instead of 2.5 s.
    _harness.advance(1.55f);
    std::vector<int> sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, SOUND_FIXED));
    EXPECT_TRUE(roomtest::moduleFinishNarrator(sounds));
    // State 3 is the finished room, in contrast to 2, the ready hub with repairs still open; the
    // hero's tap below depends on it.
    ASSERT_EQ(_form->hub().hubState(), 3);

    expectHeroTapFinishesTheRoom(_form->hub(), SAVE_ID_MODULE_TOILET_FINISH, 1.0f);
}

TEST_F(ToiletHubTest, FixedObjectsPlayTheirClickThenLoopFixedAndBrokenOnesOpenTheirGame) {
    returnFrom(WINDOW_ID_TOILET_FLUSH_TOILET, {WINDOW_ID_TOILET_FLUSH_TOILET, WINDOW_ID_TOILET_MIRROR},
               false);
    open();
    _harness.advance(2.0f);
    ASSERT_EQ(_form->hub().hubState(), 2);
    for (const auto& [id, panel] :
         std::vector<std::pair<int, const char*>>{{WINDOW_ID_TOILET_FLUSH_TOILET, "Panel_FlushToilet"},
                                                  {WINDOW_ID_TOILET_MIRROR, "Panel_Mirror"}}) {
        _harness.tap(centre(find(panel)));
        EXPECT_EQ(animationOf(id), "click") << panel;
        // The click animation plays once, and within this second the fixed loop has taken over
        // again.
        _harness.advance(1.0f);
        EXPECT_EQ(animationOf(id), "fixed") << panel;
    }
    // The sink is not in the repaired list, so its tap opens the game and makes it the current
    // object in place of the flush toilet.
    _harness.tap(centre(find("Panel_Sink")));
    _harness.advance(1.05f);
    EXPECT_EQ(_services.count("win 33"), 1);
    EXPECT_EQ(Player::getInstance()->currentSubModule, WINDOW_ID_TOILET_SINK);
}
