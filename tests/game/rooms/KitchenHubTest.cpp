/*
 * Tests the kitchen's hub room: a first visit in the dark, returns from repairs, a missing
 * configuration row, and the creation of its forms by window id. A hub test first sets up the
 * player's state where it needs any, then calls open(), then advances time and reads the hub's
 * state, the skeletons' animations and the recorded sounds. takeSounds() empties the record, so a
 * check covers what was played since the previous call.
 */
#include "Data/SaveManage.h"
#include "GUI/Rooms/Kitchen/KitchenChairForm.h"
#include "GUI/Rooms/Kitchen/KitchenClosetForm.h"
#include "GUI/Rooms/Kitchen/KitchenForm.h"
#include "GUI/Rooms/Kitchen/KitchenFridgeForm.h"
#include "GUI/Screens/WindowForms.h"
#include "GUI/UIManager.h"
#include "UI/Layout.h"
#include "game/rooms/RoomTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_LAMP = 501;
constexpr int SOUND_HERO_WALK = 21;
constexpr int SOUND_FIXED = 14;
constexpr int SOUND_OBJECT = 11;

// Reads track 0. A null skeleton or an idle track gives an empty string, so a comparison fails
// instead of crashing.
std::string animationOf(SkeletonNode* skeleton) {
    TrackEntry* entry = skeleton ? skeleton->getCurrent(0) : nullptr;
    return entry ? entry->getAnimationName() : "";
}
} // namespace

class KitchenHubTest : public roomtest::RoomTest {
protected:
    // Not done in a constructor, because some tests must first record repairs or swap the
    // configuration; it also returns void, as ASSERT_NE requires.
    void open() {
        _form = KitchenForm::create();
        ASSERT_NE(_form, nullptr);
        _scene->addChild(_form);
        _harness.step();
    }
    SkeletonNode* chair() const { return _form->hub().skeleton(WINDOW_ID_KITCHEN_CHAIR); }
    std::string lampAnimation() const { return animationOf(_form->lampSkeleton()); }
    KitchenForm* _form = nullptr;
};

TEST_F(KitchenHubTest, FreshVisitIsDarkUntilTheLampIsTappedThenTheHeroWalksIn) {
    open();
    EXPECT_TRUE(find("Panel_Lamp_Shadow")->isVisible());
    EXPECT_EQ(find("Panel_Lamp_Shadow")->getLocalZOrder(), 20);
    ASSERT_NE(_form->lampSkeleton(), nullptr);
    EXPECT_EQ(_form->lampSkeleton()->getLocalZOrder(), 15);
    EXPECT_EQ(lampAnimation(), "deng_close");
    _harness.advance(0.95f);
    EXPECT_FALSE(_services.has("click"));
    _harness.advance(0.1f);
    ASSERT_TRUE(_services.has("click")) << "the tapping marker on the lamp after 1.0 s";
    EXPECT_EQ(_services.lastPoint, centre(find("Panel_Lamp")));

    _harness.tap(centre(find("Panel_Chair")));
    EXPECT_FALSE(contains(takeSounds(), SOUND_OBJECT)) << "objects wait for the light";
    _harness.tap(centre(find("Panel_Lamp")));
    EXPECT_EQ(countOf(takeSounds(), SOUND_LAMP), 1);
    EXPECT_EQ(lampAnimation(), "deng_Click");
    EXPECT_FALSE(find("Panel_Lamp_Shadow")->isVisible());
    _harness.tap(centre(find("Panel_Lamp")));
    EXPECT_FALSE(contains(takeSounds(), SOUND_LAMP)) << "the lamp switches on once";
    // The hero is due half a second after the lamp is lit; the second, ignored tap does not
    // restart that wait.
    _harness.advance(0.45f);
    EXPECT_EQ(_form->hub().hero(), nullptr);
    _harness.advance(0.05f);
    RoleArmature* hero = _form->hub().hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getParent(), find("Panel_Location"));
    EXPECT_EQ(hero->getLocalZOrder(), 0);
    EXPECT_TRUE(contains(takeSounds(), SOUND_HERO_WALK));
    _harness.advance(1.0f);
    markTime();
    EXPECT_EQ(lampAnimation(), "deng_open") << "after its click, the lamp stays on";
    EXPECT_TRUE(_form->lampSkeleton()->getCurrent(0)->getLoop());
    EXPECT_EQ(hero->getPosition(), find("Img_Dot_Hero_To")->getPosition());
    expectPuffsThenReady(_form->hub());
    EXPECT_FALSE(loggedMissingNode());
}

TEST_F(KitchenHubTest, ReturningFromThePaintedChairFindsTheRoomLitAndCelebratesTheChairInItsColour) {
    // The stored colour counts from 0 and the skin names from 01, so "4" becomes skin "05" further
    // down.
    Player::getInstance()->addParameter(KitchenForm::CHAIR_PARAMETER, "4");
    returnFrom(WINDOW_ID_KITCHEN_CHAIR, {});
    open();
    markTime();
    EXPECT_FALSE(find("Panel_Lamp_Shadow")->isVisible());
    EXPECT_EQ(lampAnimation(), "deng_open");
    EXPECT_EQ(_form->hub().hubState(), 1);
    _harness.tap(centre(find("Panel_Lamp")));
    EXPECT_FALSE(contains(takeSounds(), SOUND_LAMP)) << "a lit room ignores the lamp";
    advanceTo(1.05f);
    std::vector<int> sounds = takeSounds();
    EXPECT_FALSE(contains(sounds, 17)) << "the repaired chair gets no puff";
    EXPECT_TRUE(contains(sounds, 18));
    // The skin is still empty just before 2.5 s and set just after, together with the fixed
    // animation. The sounds up to 1.05 s were taken out above, so the next batch holds the later
    // ones.
    advanceTo(2.45f);
    EXPECT_EQ(chair()->getSkin(), "");
    advanceTo(2.55f);
    EXPECT_EQ(chair()->getSkin(), "05");
    EXPECT_EQ(animationOf(chair()), "fixed");
    sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, SOUND_FIXED));
    EXPECT_TRUE(roomtest::cleanUpNarrator(sounds));
    EXPECT_EQ(_form->hub().hubState(), 2);
    EXPECT_FALSE(_services.has("click")) << "no lamp hint on a return";
}

TEST_F(KitchenHubTest, TappingAFixedClosetPlaysItsClickThenItsFixedLoopAndTakesTapsAtOnce) {
    returnFrom(WINDOW_ID_KITCHEN_CLOSET, {WINDOW_ID_KITCHEN_CLOSET}, false);
    open();
    _harness.advance(2.2f);
    ASSERT_EQ(_form->hub().hubState(), 2);
    // Drops the sounds of the opening, so the count of 2 below stands for the two taps alone.
    takeSounds();
    SkeletonNode* closet = _form->hub().skeleton(WINDOW_ID_KITCHEN_CLOSET);
    _harness.tap(centre(find("Panel_Closet")));
    EXPECT_EQ(animationOf(closet), "click");
    // Tapped again while the click animation still plays: it sounds a second time, so the
    // animation does not block input.
    _harness.tap(centre(find("Panel_Closet")));
    EXPECT_EQ(countOf(takeSounds(), SOUND_OBJECT), 2);
    _harness.advance(0.7f);
    EXPECT_EQ(animationOf(closet), "fixed");
    EXPECT_FALSE(_services.has("win 42"));
}

TEST_F(KitchenHubTest, TheThirdRepairMakesTheHeroClapWithoutANarratorAndHisTapSavesTheKitchen) {
    returnFrom(WINDOW_ID_KITCHEN_FRIDGE, {WINDOW_ID_KITCHEN_CHAIR, WINDOW_ID_KITCHEN_CLOSET});
    open();
    _harness.advance(1.55f);
    // Kept in a variable because a second takeSounds() would find the record empty and let the two
    // narrator checks pass without testing anything.
    std::vector<int> sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, SOUND_FIXED));
    EXPECT_FALSE(roomtest::moduleFinishNarrator(sounds));
    EXPECT_FALSE(roomtest::cleanUpNarrator(sounds));
    EXPECT_EQ(_form->hub().hubState(), 3);

    expectHeroTapFinishesTheRoom(_form->hub(), SAVE_ID_MODULE_KITCHEN_FINISH, 2.0f);
}

TEST_F(KitchenHubTest, WithoutTheLampRowTheRoomStillOpensAndTheTapLightsIt) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quillop_kitchen_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "config");
    std::ifstream in(QUILLOP_SOURCE_DIR "/res/config/Window.json");
    std::ofstream out(dir / "config/Window.json");
    // Copies the table without the lamp's row. The whole row goes only while it stands on one
    // line; the comma in the pattern keeps ids such as 450 from matching.
    for (std::string line; std::getline(in, line);)
        if (line.find("\"WindowID\": 45,") == std::string::npos)
            out << line << '\n';
    out.close();
    std::vector<std::string> paths = FileUtils::getInstance().getSearchPaths();
    // Placed in front of the other paths, so the filtered copy is found first while other
    // resources still come from the usual places.
    paths.insert(paths.begin(), dir.string());
    FileUtils::getInstance().setSearchPaths(paths);
    // Tables parsed earlier would hide the new file, so they are dropped before the item list is
    // built again; both calls must come before open().
    JsonReader::getInstance()->purgeAll();
    ItemList::getInstance()->initItemList();

    open();
    EXPECT_EQ(_form->lampSkeleton(), nullptr);
    EXPECT_TRUE(_log.contains("no Window row 45"));
    _harness.tap(centre(find("Panel_Lamp")));
    EXPECT_TRUE(contains(takeSounds(), SOUND_LAMP));
    EXPECT_FALSE(find("Panel_Lamp_Shadow")->isVisible());
    _harness.advance(0.6f);
    EXPECT_NE(_form->hub().hero(), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(KitchenHubTest, TheTableOfWindowIdsBuildsTheFourKitchenForms) {
    // Each id is paired with a cast test, as the factory hands back a plain Form pointer and the
    // real type has to be asked at run time.
    const std::vector<std::pair<int, std::function<bool(Form*)>>> cases = {
        {WINDOW_ID_KITCHEN, [](Form* f) { return dynamic_cast<KitchenForm*>(f) != nullptr; }},
        {WINDOW_ID_KITCHEN_CHAIR, [](Form* f) { return dynamic_cast<KitchenChairForm*>(f) != nullptr; }},
        {WINDOW_ID_KITCHEN_CLOSET, [](Form* f) { return dynamic_cast<KitchenClosetForm*>(f) != nullptr; }},
        {WINDOW_ID_KITCHEN_FRIDGE, [](Form* f) { return dynamic_cast<KitchenFridgeForm*>(f) != nullptr; }},
    };
    for (const auto& [id, isRight] : cases) {
        RefPtr<Form> form(WindowForms::createForm(id));
        ASSERT_NE(form.get(), nullptr) << id;
        EXPECT_TRUE(isRight(form.get())) << id;
        EXPECT_EQ(UIManager::getInstance()->findForm(static_cast<WINDOW_ID>(id)), form.get());
    }
    EXPECT_FALSE(loggedMissingNode());
}
