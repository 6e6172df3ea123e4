/*
 * Checks that animation ids from the configuration turn into node trees and timelines. The fixture
 * fills the AniList singleton from a test folder and runs an empty scene. Tests then ask for a
 * node, a timeline or both in one load, and some attach the node to the scene, run the timeline on
 * it and step the harness to see the wheel turn. An id that cannot be loaded must give null
 * instead of a partial result.
 */
#include "Entity/AniList.h"
#include "Data/ConfigDataCenter.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Testing/TestHarness.h"
#include "UI/Timeline.h"
#include "game/data/DataTestSupport.h"

#include <gtest/gtest.h>

namespace {

// tests/fixtures/data/ani: id 1 plays "aniSpin" (frames 20 to 80, a full turn of "Node_Wheel"),
// id 2 names no animation, id 3 names a layout file that does not exist.
class AniListAnimations : public ::testing::Test {
protected:
    // Members are built before this body runs, in the order of their declaration, so the search
    // path already points at the test folder when the animation table is read.
    AniListAnimations() {
        AniList::getInstance()->initAniList(ConfigDataCenter::getInstance()->animation());
        _harness.director()->runWithScene(_scene);
    }

    datatest::ConfigFolder _folder{datatest::FIXTURES + "ani"};
    engine::TestHarness _harness;
    engine::Scene* _scene = engine::Scene::create();
    AniList& _animations = *AniList::getInstance();
};

TEST_F(AniListAnimations, EachCallBuildsANewTreeOfTheLayout) {
    engine::Node* first = _animations.getAnimationByID(1);
    engine::Node* second = _animations.getAnimationByID(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getName(), "Node_Spin");
    EXPECT_NE(first->getChildByName("Node_Wheel"), nullptr);
}

TEST_F(AniListAnimations, UnknownIdOrMissingLayoutGivesNull) {
    EXPECT_EQ(_animations.getAnimationByID(4), nullptr);
    EXPECT_EQ(_animations.getActionTimeByID(4, true, true), nullptr);
    // Capturing starts here so that the line naming the missing layout can come only from the
    // calls for id 3.
    datatest::LogCapture log;
    EXPECT_EQ(_animations.getAnimationByID(3), nullptr);
    EXPECT_EQ(_animations.getActionTimeByID(3, false, false), nullptr);
    EXPECT_TRUE(log.contains("ui/Ani_Missing.csb"));
    for (int id : {3, 4}) {
        const engine::ui::LoadedLayout both = _animations.loadAnimationByID(id, true, true);
        EXPECT_EQ(both.node, nullptr) << id;
        EXPECT_EQ(both.timeline, nullptr) << id;
    }
}

struct TimelineCase {
    const char* name;
    int id;
    bool play;
    bool loop;
    // The expected state, kept apart from play because a request to play has no effect on a row
    // without an animation name, as id 2 shows.
    bool playing;
    int startFrame;
};

class AniListTimelines : public AniListAnimations, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(AniListTimelines, TimelineStartsAtFrameZeroAndPlaysTheNamedAnimationOnlyWhenAsked) {
    const TimelineCase& c = GetParam();
    engine::ui::Timeline* timeline = _animations.getActionTimeByID(c.id, c.play, c.loop);
    ASSERT_NE(timeline, nullptr);
    EXPECT_NE(timeline, _animations.getActionTimeByID(c.id, c.play, c.loop));
    EXPECT_EQ(timeline->isPlaying(), c.playing);
    // A played "aniSpin" begins at its own first frame, 20, while a timeline that is not playing
    // stays at 0.
    EXPECT_EQ(timeline->getStartFrame(), c.startFrame);
    EXPECT_EQ(timeline->getCurrentFrame(), c.startFrame);
    // The loop flag counts only together with playing: asking for a loop without play must leave
    // isLooping() false.
    EXPECT_EQ(timeline->isLooping(), c.playing && c.loop);
}

INSTANTIATE_TEST_SUITE_P(Flags, AniListTimelines,
                         ::testing::Values(TimelineCase{"Stopped", 1, false, false, false, 0},
                                           TimelineCase{"StoppedEvenWithLoop", 1, false, true, false, 0},
                                           TimelineCase{"PlayedOnce", 1, true, false, true, 20},
                                           TimelineCase{"Looping", 1, true, true, true, 20},
                                           TimelineCase{"NoAnimationName", 2, true, true, false, 0}),
                         [](const ::testing::TestParamInfo<TimelineCase>& test) {
                             // GoogleTest appends this to the test's name, so it must be unique
                             // within the suite and hold just letters, digits and underscores.
                             return std::string(test.param.name);
                         });

TEST_F(AniListAnimations, TimelineRunOnTheNodeOfTheSameIdAnimatesIt) {
    engine::Node* node = _animations.getAnimationByID(1);
    ASSERT_NE(node, nullptr);
    _scene->addChild(node);
    node->runAction(_animations.getActionTimeByID(1, true, true));
    // Half of the 60 frames of "aniSpin" is half a turn.
    _harness.step(30);
    // A full turn over 60 frames averages 6 degrees a frame, so the tolerance of 0.5 is well below
    // one frame's step.
    EXPECT_NEAR(node->getChildByName("Node_Wheel")->getRotation(), 180.0f, 0.5f);
}

TEST_F(AniListAnimations, OneLoadGivesTheNodeAndItsPlayingTimeline) {
    const engine::ui::LoadedLayout loaded = _animations.loadAnimationByID(1, true, false);
    ASSERT_NE(loaded.node, nullptr);
    ASSERT_NE(loaded.timeline, nullptr);
    EXPECT_TRUE(loaded.timeline->isPlaying());
    EXPECT_FALSE(loaded.timeline->isLooping());
    // The scene is already running from the fixture's constructor, so the node joins it before its
    // timeline starts.
    _scene->addChild(loaded.node);
    loaded.node->runAction(loaded.timeline);
    _harness.step(30);
    EXPECT_NEAR(loaded.node->getChildByName("Node_Wheel")->getRotation(), 180.0f, 0.5f);
}

} // namespace
