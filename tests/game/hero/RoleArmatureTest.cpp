/*
 * Checks which animation a hero plays after each call, how its idle timer picks gestures, and when
 * taps reach its callback. The fixture points the file search at hero data, reloads the role list
 * and starts a scene, and tests then follow the name on track 0 frame by frame with watch. The
 * idle timer is random, so tests seed the engine's generator and work out the draws beforehand.
 * That holds only while the prediction draws numbers in the same order as the hero.
 */
#include "GUI/RoleArmature.h"
#include "Data/ConfigDataCenter.h"
#include "Data/JsonReader.h"
#include "Entity/RoleList.h"
#include "Platform/FileUtils.h"
#include "Platform/Random.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TestHarness;
using engine::Vec2;
using TouchType = engine::ui::Widget::TouchEventType;

const std::string FIXTURES = QUILLOP_SOURCE_DIR "/tests/fixtures/hero/";
const Vec2 FEET{480, 100};
// Inside the 120 x 260 panel of look 0, whose bottom centre is at the hero's feet.
const Vec2 ON_HERO{480, 200};
// The panel reaches 60 to each side of x 480, from 420 to 540, so x 600 misses it at the same
// height.
const Vec2 BESIDE_HERO{600, 200};

// A hero of the fixture looks, standing on the running scene.
class RoleArmatureTest : public ::testing::Test {
protected:
    // The old search paths are copied before the body replaces them, so the destructor can put
    // them back for other tests.
    RoleArmatureTest() : _savedPaths(engine::FileUtils::getInstance().getSearchPaths()) {
        engine::FileUtils::getInstance().setSearchPaths({FIXTURES});
        // Purged after the paths change, so that the roles are read from the fixture folder and
        // not from JSON parsed earlier.
        JsonReader::getInstance()->purgeAll();
        RoleList::getInstance()->initItemList(ConfigDataCenter::getInstance()->roles());
        scene = engine::Scene::create();
        harness.director()->runWithScene(scene);
        harness.step();
    }
    ~RoleArmatureTest() override {
        // Keeps the fixture's JSON from being served to tests that run later in the same process.
        JsonReader::getInstance()->purgeAll();
        engine::FileUtils::getInstance().setSearchPaths(_savedPaths);
    }

    // Returns null for a role id the list does not know. Otherwise the scene holds the hero and
    // the pointer is borrowed.
    RoleArmature* addHero(int roleId) {
        RoleArmature* hero = RoleArmature::create(roleId);
        if (hero) {
            hero->setPosition(FEET);
            scene->addChild(hero);
        }
        return hero;
    }

    static std::string playing(RoleArmature* hero) {
        engine::TrackEntry* entry = hero->getCurrent(0);
        // An empty track gives an empty name, so callers can compare without checking for null.
        return entry ? entry->getAnimationName() : "";
    }

    // The names track 0 plays, one per change, while `seconds` pass.
    std::vector<std::string> watch(RoleArmature* hero, float seconds) {
        // Starts with the name playing now, so the list is never empty and back() is valid. An
        // animation followed by itself shows as one entry.
        std::vector<std::string> seen{playing(hero)};
        // Time moves in whole frames, so the watch can run over by part of a frame. Tests
        // therefore keep 0.1 s clear of the moments they check.
        for (float t = 0; t < seconds; t += TestHarness::FRAME_TIME) {
            harness.step();
            if (playing(hero) != seen.back())
                seen.push_back(playing(hero));
        }
        return seen;
    }

    std::vector<std::string> _savedPaths;
    TestHarness harness;
    engine::Scene* scene = nullptr;
};

TEST_F(RoleArmatureTest, EachLookStandsWithItsOwnActions) {
    RoleArmature* blue = addHero(0);
    RoleArmature* red = addHero(1);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(playing(blue), "stand_0");
    EXPECT_TRUE(blue->getCurrent(0)->getLoop());
    EXPECT_EQ(playing(red), "stand_1");
    red->playIdleAnimation();
    // playIdleAnimation plays the default_ action. The idle_ action is a different one, which ends
    // the opening.
    EXPECT_EQ(playing(red), "default_1");
    EXPECT_EQ(playing(blue), "stand_0");
}

// The game's own four looks from res/: each plays its actions and wears its own colour.
class ShippedHeroes : public RoleArmatureTest {
protected:
    // The base constructor has already loaded the fixture roles and saved the original paths. This
    // replaces only the data, and the base destructor still restores those paths.
    ShippedHeroes() {
        engine::FileUtils::getInstance().setSearchPaths({QUILLOP_SOURCE_DIR "/res"});
        JsonReader::getInstance()->purgeAll();
        RoleList::getInstance()->initItemList(ConfigDataCenter::getInstance()->roles());
    }
    static engine::Color4F bodyColour(RoleArmature* hero) {
        for (const engine::SkeletonPartState& part : hero->getParts())
            if (part.name == "body")
                return part.pose.color;
        // A hero without a body part gets the default colour. Two such heroes would compare equal
        // and fail the test.
        return {};
    }
};

TEST_F(ShippedHeroes, FourLooksPlayTheirActionsInTheirOwnColours) {
    engine::LogCapture log;
    std::vector<engine::Color4F> colours;
    for (int look = 0; look <= 3; ++look) {
        SCOPED_TRACE(look);
        RoleArmature* hero = addHero(look);
        ASSERT_NE(hero, nullptr);
        hero->playOpenAnimation();
        const std::string n = std::to_string(look);
        // Four seconds are enough for the three single actions to end. The looping idle action
        // then stays as the last name.
        EXPECT_EQ(watch(hero, 4.0f),
                  (std::vector<std::string>{"sorry_" + n, "power_" + n, "strong_" + n, "idle_" + n}));
        hero->playClapAnimation();
        harness.step();
        EXPECT_EQ(playing(hero), "clap_" + n);
        colours.push_back(bodyColour(hero));
        // Stops before the newest entry so that a colour is not compared with itself. Look 0
        // compares with nothing, look 3 with looks 0, 1 and 2.
        for (std::size_t other = 0; other + 1 < colours.size(); ++other)
            EXPECT_NE(colours[other], colours.back()) << "looks " << other << " and " << look;
    }
    // The message after << is evaluated only when the check fails, and then the list has a first
    // line to read.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(RoleArmatureTest, UnknownLookGivesNoHero) {
    engine::LogCapture log;
    EXPECT_EQ(RoleArmature::create(7), nullptr);
    EXPECT_TRUE(log.contains("no role 7"));
}

TEST_F(RoleArmatureTest, OpeningPlaysSorryPowerStrongThenLoopsIdle) {
    RoleArmature* hero = addHero(0);
    hero->playOpenAnimation();
    EXPECT_EQ(watch(hero, 3.0f), (std::vector<std::string>{"sorry_0", "power_0", "strong_0", "idle_0"}));
    EXPECT_TRUE(hero->getCurrent(0)->getLoop());
}

TEST_F(RoleArmatureTest, ClapAndDefaultLoop) {
    RoleArmature* hero = addHero(0);
    hero->playClapAnimation();
    // A looping action keeps its name when it starts over, so one entry for the whole time means
    // nothing else cut in.
    EXPECT_EQ(watch(hero, 2.0f), (std::vector<std::string>{"clap_0"}));
    hero->playIdleAnimation();
    EXPECT_EQ(watch(hero, 2.0f), (std::vector<std::string>{"default_0"}));
}

// The timer draws its period once, then one gesture roll per period.
struct IdleDraws {
    float period;
    std::vector<std::string> gestures;
};

// Foretells what the idle timer will do for a seed by making the same draws in the same order: the
// period first, then one roll per gesture.
IdleDraws drawIdle(unsigned int seed, int gestures) {
    engine::seedRandom(seed);
    // The remainder is 0, 1 or 2, so the period is 3, 4 or 5 seconds.
    IdleDraws draws{static_cast<float>(engine::random() % 3 + 3), {}};
    for (int i = 0; i < gestures; ++i) {
        const int roll = engine::random() % 100;
        // Rolls 0 to 29 give power, 30 to 59 strong and 60 to 99 idle, so a roll of 45 gives
        // strong_0.
        draws.gestures.push_back(roll < 30 ? "power_0" : roll < 60 ? "strong_0" : "idle_0");
    }
    // Seeds again so that the hero draws the numbers just foretold. Any other draw in between
    // would shift the sequence.
    engine::seedRandom(seed);
    return draws;
}

TEST_F(RoleArmatureTest, IdleTimerFidgetsEveryPeriodAndReturnsToStanding) {
    for (unsigned int seed : {3u, 11u, 2024u}) {
        SCOPED_TRACE(seed);
        RoleArmature* hero = addHero(0);
        const IdleDraws draws = drawIdle(seed, 2);
        hero->playStandAnimation();
        // With a period of 3 s the watches end at 2.9, 3.1, 5.9 and 6.1 s: still standing, first
        // gesture, standing again, second gesture.
        EXPECT_EQ(watch(hero, draws.period - 0.1f), (std::vector<std::string>{"stand_0"}));
        EXPECT_EQ(watch(hero, 0.2f), (std::vector<std::string>{"stand_0", draws.gestures[0]}));
        const std::vector<std::string> rest = watch(hero, draws.period - 0.2f);
        EXPECT_EQ(rest.back(), "stand_0");
        EXPECT_TRUE(hero->getCurrent(0)->getLoop());
        EXPECT_EQ(watch(hero, 0.2f).back(), draws.gestures[1]);
        // A hero left on the scene would keep its timer running and draw numbers that the next
        // seed's prediction does not count.
        hero->removeFromParent();
    }
}

TEST_F(RoleArmatureTest, RestartingTheStandTimerKeepsOneTimerWithANewPeriod) {
    // A seed whose two period draws differ; the gesture roll follows them.
    unsigned int seed = 1;
    float first = 0, second = 0;
    for (;; ++seed) {
        engine::seedRandom(seed);
        first = static_cast<float>(engine::random() % 3 + 3);
        second = static_cast<float>(engine::random() % 3 + 3);
        // With equal periods the test could not tell which of the two timers is running.
        if (first != second)
            break;
    }
    RoleArmature* hero = addHero(0);
    // The search has used up the seed's first draws, so the generator is set back before the hero
    // makes them.
    engine::seedRandom(seed);
    hero->playStandAnimation();
    hero->playStandAnimation();
    // The second call replaces the first timer and does not add another beside it.
    EXPECT_EQ(hero->getNumberOfRunningActions(), 1u);
    ASSERT_NE(hero->getActionByTag(RoleArmature::IDLE_TIMER_TAG), nullptr);
    SCOPED_TRACE(::testing::Message() << "periods " << first << " then " << second);
    // With periods 3 then 5, a leftover first timer would show at 3 s, inside this watch. With 5
    // then 3, the gesture has to come by 3.1 s.
    EXPECT_EQ(watch(hero, second - 0.1f), (std::vector<std::string>{"stand_0"}));
    EXPECT_EQ(watch(hero, 0.2f).size(), 2u);
}

TEST_F(RoleArmatureTest, ClapAndDefaultStopTheIdleTimer) {
    RoleArmature* hero = addHero(0);
    hero->playStandAnimation();
    hero->playClapAnimation();
    EXPECT_EQ(hero->getActionByTag(RoleArmature::IDLE_TIMER_TAG), nullptr);
    // Six seconds is longer than the longest period of 5, so a timer still running would have
    // changed the name.
    EXPECT_EQ(watch(hero, 6.0f), (std::vector<std::string>{"clap_0"}));
    hero->playStandAnimation();
    hero->playIdleAnimation();
    EXPECT_EQ(watch(hero, 6.0f), (std::vector<std::string>{"default_0"}));
}

TEST_F(RoleArmatureTest, IdleGestureCanCutIntoTheOpening) {
    unsigned int seed = 1;
    // Skips seeds whose first gesture is idle_0. The opening already ends in that action, so watch
    // could not see the gesture begin.
    while (drawIdle(seed, 1).gestures[0] == "idle_0")
        ++seed;
    const IdleDraws draws = drawIdle(seed, 1);
    RoleArmature* hero = addHero(0);
    hero->playStandAnimation();
    // Unlike the clap, the opening leaves the idle timer running. The shortest period is 3 s, by
    // which time the opening has reached its idle loop.
    hero->playOpenAnimation();
    EXPECT_EQ(watch(hero, draws.period + 0.1f),
              (std::vector<std::string>{"sorry_0", "power_0", "strong_0", "idle_0", draws.gestures[0]}));
    // After the gesture the hero goes back to standing, not to the idle loop that the gesture
    // interrupted.
    EXPECT_EQ(watch(hero, 1.0f).back(), "stand_0");
}

// A hero of look 0 whose callback notes each call. It does not clap yet, so a test that wants taps
// to arrive has to start the clap itself.
class HeroTaps : public RoleArmatureTest {
protected:
    HeroTaps() {
        hero = addHero(0);
        hero->setTouchCallback([this](engine::Ref* sender, TouchType type) {
            calls.push_back({sender, type});
        });
    }
    struct Call {
        engine::Ref* sender;
        TouchType type;
    };
    RoleArmature* hero = nullptr;
    std::vector<Call> calls;
};

TEST_F(HeroTaps, TapsReachTheCallbackOnlyAfterTheClap) {
    harness.tap(ON_HERO);
    EXPECT_TRUE(calls.empty());
    hero->playClapAnimation();
    harness.tap(ON_HERO);
    harness.tap(ON_HERO);
    // Each tap gives one call, of type ENDED. The start of the touch is not reported.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].sender, hero);
    EXPECT_EQ(calls[0].type, TouchType::ENDED);
    harness.tap(BESIDE_HERO);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(HeroTaps, TheRoleSizeMakesThePanel) {
    hero->playClapAnimation();
    // Each press squashes the panel for 0.3 s: let it settle between the taps.
    for (const Vec2& at : {Vec2(480 + 59, 100 + 259), Vec2(480 - 61, 200), Vec2(480, 99)}) {
        harness.tap(at);
        harness.advance(0.5f);
    }
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HeroTaps, PressSquashesThePanelAndReleaseRestoresIt) {
    hero->playClapAnimation();
    harness.touchDown(0, ON_HERO);
    harness.step(5);
    // The panel is the hero's first child, and the scale is read from it, not from the hero.
    auto* panel = hero->getChildren().front();
    EXPECT_NE(panel->getScaleX(), 1.0f);
    harness.touchUp(0, ON_HERO);
    harness.advance(0.5f);
    // The comparison is exact, so the release has to end on a scale of 1 and not merely near it.
    EXPECT_EQ(panel->getScaleX(), 1.0f);
    EXPECT_EQ(panel->getScaleY(), 1.0f);
}

// Covers two ways for a touch to end without a tap: released beside the panel, and cancelled while
// still on it.
TEST_F(HeroTaps, TouchThatLeavesThePanelCallsNothing) {
    hero->playClapAnimation();
    harness.touchDown(0, ON_HERO);
    harness.touchMove(0, BESIDE_HERO);
    harness.touchUp(0, BESIDE_HERO);
    harness.touchDown(1, ON_HERO);
    harness.touchCancel(1, ON_HERO);
    EXPECT_TRUE(calls.empty());
}

TEST_F(HeroTaps, CallbackMayRemoveTheHero) {
    hero->playClapAnimation();
    hero->setTouchCallback([this](engine::Ref*, TouchType) {
        hero->removeFromParent();
        // The scene held the hero, so the fixture's pointer must not be used after the removal.
        hero = nullptr;
    });
    harness.tap(ON_HERO);
    EXPECT_EQ(hero, nullptr);
    EXPECT_TRUE(scene->getChildren().empty());
    // Runs two more frames, so that anything still pending for the removed hero would come up
    // within the test.
    harness.step(2);
}

TEST_F(HeroTaps, ANewCallbackReplacesTheOld) {
    hero->playClapAnimation();
    int second = 0;
    hero->setTouchCallback([&second](engine::Ref*, TouchType) { ++second; });
    harness.tap(ON_HERO);
    // Only the callback set in the constructor fills this list, so it stays empty once that
    // callback has been replaced.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(second, 1);
}

} // namespace
