/*
 * Steps particle systems through chosen frame times and checks how many particles they emit, how
 * these live and move, and when a finished system leaves its parent; the last tests feed good and
 * bad text to the config parser. A test builds a ParticleConfig or loads a fixture file, adds the
 * system to _scene and calls step, then reads the result through getters. The order matters,
 * because a system does nothing until it is on the running scene. Log output is checked through
 * _logLines.
 */
#include "engine/RunningSceneTest.h"

#include "Base/Log.h"
#include "Effects/ParticleSystem.h"
#include "Platform/Random.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ParticleConfig;
using engine::ParticleSystem;

// File names are appended directly, so the slash at the end is needed.
const std::string FIXTURES = std::string(QUILLOP_SOURCE_DIR) + "/tests/fixtures/effects/";

class ParticleSystemTest : public RunningSceneTest {
protected:
    // Sets the four values that decide how many particles are alive; the other fields keep their
    // defaults.
    static ParticleConfig config(float duration, int maxParticles, float rate, float life) {
        ParticleConfig c;
        c.duration = duration;
        c.maxParticles = maxParticles;
        c.emissionRate = rate;
        c.life = life;
        return c;
    }
    // The returned pointer does not own the system. A test that still reads it after it has left
    // the scene must hold a RefPtr.
    ParticleSystem* addSystem(const ParticleConfig& c) {
        ParticleSystem* system = ParticleSystem::createWithConfig(c);
        _scene->addChild(system);
        return system;
    }
};

TEST_F(ParticleSystemTest, FiniteSystemRemovesItselfWhenTheLastParticleDies) {
    ParticleSystem* system = addSystem(config(0.5f, 100, 8, 0.5f));
    system->setAutoRemoveOnFinish(true);
    // The system removes itself below and is read afterwards; without this reference it could be
    // gone by then.
    engine::RefPtr<ParticleSystem> held(system);
    step(0.25f, 2);
    EXPECT_FALSE(system->isActive());
    // 8 a second for 0.5 s makes 4, two in each frame of 0.25 s. At 0.75 s the first two have
    // lived out their 0.5 s, and at 1 s the other two as well, which is when the system may go.
    EXPECT_EQ(system->getParticleCount(), 4u);
    step(0.25f);
    EXPECT_EQ(system->getParent(), _scene) << "particles emitted in the last frame still live";
    step(0.25f);
    EXPECT_TRUE(system->isFinished());
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_FALSE(system->isRunning());
}

TEST_F(ParticleSystemTest, FiniteSystemWithoutAutoRemoveStaysFinished) {
    ParticleSystem* system = addSystem(config(0.25f, 10, 8, 0.25f));
    // 0.25 s of emission and 0.25 s of life are over after 0.5 s, so the third frame is beyond the
    // end.
    step(0.25f, 3);
    EXPECT_TRUE(system->isFinished());
    EXPECT_EQ(system->getParent(), _scene);
}

TEST_F(ParticleSystemTest, EndlessSystemStaysUntilItsOwnerRemovesIt) {
    ParticleSystem* system = ParticleSystem::create(FIXTURES + "spark.plist");
    ASSERT_NE(system, nullptr);
    // Has no effect here: an endless system does not finish, so the 10 seconds below must not
    // remove it.
    system->setAutoRemoveOnFinish(true);
    _scene->addChild(system);
    step(1.0f / 60, 600);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParent(), _scene);
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_LE(system->getParticleCount(), 40u);
    // No reference is held, so the pointer is not used again; the step after it checks that the
    // scene carries on without the system.
    system->removeFromParent();
    step(1.0f / 60);
}

struct EmissionCase {
    float dt;
    float rate;
    float duration;
    int maxParticles;
    // The smaller of rate x duration and maxParticles.
    std::size_t expected;
};

class ParticleEmissionTest : public ParticleSystemTest, public ::testing::WithParamInterface<EmissionCase> {};

// Long lives, so the count after the duration is everything ever emitted.
TEST_P(ParticleEmissionTest, EmitsRateTimesDurationWhateverTheFrameTime) {
    const EmissionCase& c = GetParam();
    ParticleSystem* system = addSystem(config(c.duration, c.maxParticles, c.rate, 100));
    // The division is cut to whole frames, so three more make sure the end of the duration is
    // passed: for 0.3 s frames and 1 s that is 3 + 3 = 6.
    step(c.dt, static_cast<int>(c.duration / c.dt) + 3);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), c.expected);
}

// In the second case the fourth frame runs past the end, and only its first 0.1 s may emit: 7.2 +
// 0.8 = 8. In the fourth, one frame is twenty times the duration and must still give 1000 x 0.05 =
// 50, not a full second's worth. The last asks for 100 and is held at its pool of 20.
INSTANTIATE_TEST_SUITE_P(FixedFrameTimes, ParticleEmissionTest,
                         ::testing::Values(EmissionCase{0.25f, 8, 1, 100, 8},
                                           EmissionCase{0.3f, 8, 1, 100, 8},
                                           EmissionCase{1.0f / 60, 30, 2, 100, 60},
                                           EmissionCase{1.0f, 1000, 0.05f, 100, 50},
                                           EmissionCase{0.1f, 100, 1, 20, 20}));

TEST_F(ParticleSystemTest, FullPoolDropsEmissionsInsteadOfBuildingABacklog) {
    ParticleSystem* system = addSystem(config(ParticleConfig::ENDLESS, 5, 10, 1));
    // 10 a second for 0.5 s is exactly the pool of 5. The later steps ask for more, and the count
    // must stay at 5.
    step(0.5f);
    EXPECT_EQ(system->getParticleCount(), 5u);
    step(0.5f);
    EXPECT_EQ(system->getParticleCount(), 5u) << "the five died and five new ones were born";
    step(0.05f);
    EXPECT_EQ(system->getParticleCount(), 5u);
}

TEST_F(ParticleSystemTest, OffStageSystemIsPaused) {
    ParticleSystem* system = ParticleSystem::createWithConfig(config(1, 100, 10, 10));
    // The system has no parent at the start and again at the end, so this reference keeps it alive
    // through those steps.
    engine::RefPtr<ParticleSystem> held(system);
    step(0.5f);
    // Time off stage is not counted against the duration of 1 s either, or the next half second
    // could not yield its 5 particles.
    EXPECT_EQ(system->getParticleCount(), 0u);
    _scene->addChild(system);
    step(0.5f);
    EXPECT_EQ(system->getParticleCount(), 5u);
    // Taken off stage halfway through its duration, the system must keep its particles and stay
    // active, ready to continue.
    system->removeFromParentAndCleanup(false);
    step(0.5f);
    EXPECT_EQ(system->getParticleCount(), 5u);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, OwnGeneratorLeavesTheSharedSequenceAlone) {
    // The first five numbers after this seed are the reference. The same seed is set again below
    // and a system runs before the next five are drawn, so a single number taken by it from the
    // shared generator would shift the sequence.
    engine::seedRandom(42);
    std::vector<int> expected;
    for (int i = 0; i < 5; ++i)
        expected.push_back(engine::random());

    engine::seedRandom(42);
    ParticleSystem* system = ParticleSystem::create(FIXTURES + "burst.plist");
    _scene->addChild(system);
    step(0.25f, 4);
    // Without particles the comparison would pass without having tested anything.
    ASSERT_GT(system->getParticleCount(), 0u);
    std::vector<int> after;
    for (int i = 0; i < 5; ++i)
        after.push_back(engine::random());
    EXPECT_EQ(after, expected);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    ParticleSystem* first = ParticleSystem::create(FIXTURES + "burst.plist");
    ParticleSystem* second = ParticleSystem::create(FIXTURES + "burst.plist");
    // The seeds are set before the first step, so the first particles already depend on them.
    first->setRandomSeed(7);
    second->setRandomSeed(7);
    _scene->addChild(first);
    _scene->addChild(second);
    step(0.25f);
    ASSERT_EQ(first->getParticleCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Compared exactly, without a tolerance: equal seeds and equal steps must give equal
        // values.
        EXPECT_EQ(first->getParticles()[i].position, second->getParticles()[i].position);
        EXPECT_EQ(first->getParticles()[i].size, second->getParticles()[i].size);
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveAgeAndFadeTowardsTheirEndValues) {
    ParticleConfig c = config(0.1f, 1, 10, 1);
    c.angle = 0;
    c.speed = 100;
    c.startSize = 20;
    c.endSize = 0;
    c.startColor = {1, 1, 1, 1};
    c.endColor = {1, 1, 1, 0};
    ParticleSystem* system = addSystem(c);
    // 10 a second for 0.1 s gives the single particle, born at the end of this step with its whole
    // life ahead.
    step(0.1f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // Half of its life of 1 s: angle 0 points along x, so it has moved 100 x 0.5 = 50, its size is
    // halfway from 20 to 0, and its alpha halfway from 1 to 0.
    step(0.5f);
    const engine::Particle& particle = system->getParticles()[0];
    EXPECT_NEAR(particle.position.x, 50, 1e-3);
    EXPECT_NEAR(particle.position.y, 0, 1e-3);
    EXPECT_NEAR(particle.size, 10, 1e-3);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-3);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindAMovingEmitterRelativeOnesDoNot) {
    for (auto type : {engine::ParticlePositionType::Free, engine::ParticlePositionType::Relative}) {
        engine::Node* parent = engine::Node::create();
        _scene->addChild(parent);
        // A pool of one and a life of 10 s make sure that particle 0 is still the one born before
        // the move.
        ParticleConfig c = config(ParticleConfig::ENDLESS, 1, 10, 10);
        c.positionType = type;
        ParticleSystem* system = ParticleSystem::createWithConfig(c);
        parent->addChild(system);
        step(0.1f);
        ASSERT_EQ(system->getParticleCount(), 1u);
        // Both the system and its parent move, because only the parent's move tells the two types
        // apart.
        system->setPosition(30, 0);
        parent->setPosition(0, 40);
        step(0.1f);
        // Positions are relative to the system. A Free particle stays in the world, so both moves
        // show up reversed: (-30, -40). A Relative one goes along with the parent and is left
        // behind only by the system's own move: (-30, 0).
        engine::Vec2 position = system->getParticles()[0].position;
        if (type == engine::ParticlePositionType::Free)
            EXPECT_EQ(position, engine::Vec2(-30, -40));
        else
            EXPECT_EQ(position, engine::Vec2(-30, 0));
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, NodeColourTintsOnlyWhenAsked) {
    ParticleSystem* system = ParticleSystem::create(FIXTURES + "spark.plist");
    _scene->addChild(system);
    system->setColor(engine::Color3B::BLUE);
    step(0.1f);
    ASSERT_GT(system->getParticleCount(), 0u);
    const engine::Particle& particle = system->getParticles()[0];
    EXPECT_EQ(system->getParticleDrawColor(particle), engine::Color4F(1, 0, 0, 1)) << "a red spark stays red";
    system->setTintedByNodeColor(true);
    // The tint multiplies channel by channel: red (1, 0, 0) times blue (0, 0, 1) is black, and
    // alpha stays 1.
    EXPECT_EQ(system->getParticleDrawColor(particle), engine::Color4F(0, 0, 0, 1));
}

TEST_F(ParticleSystemTest, FileFieldsAreRead) {
    ParticleSystem* system = ParticleSystem::create(FIXTURES + "burst.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getBlendMode(), engine::ParticleBlendMode::Additive);
    // The picture is looked up beside the effect file, so the path comes back with the fixture
    // folder in front.
    EXPECT_EQ(system->getPicture(), FIXTURES + "star.png");
    EXPECT_EQ(system->getConfig().gravity, engine::Vec2(0, -200));
    EXPECT_FLOAT_EQ(system->getConfig().endSize, 4);
    EXPECT_TRUE(_logLines.empty());
}

TEST_F(ParticleSystemTest, MissingFileGivesAnEmptySystemThatRemovesItselfAtOnce) {
    ParticleSystem* system = ParticleSystem::create("effect/none/missing.plist");
    // A missing file still yields a usable object, so callers can add it without a null check; the
    // fault shows only in the log.
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(_logLines.size(), 1u);
    EXPECT_NE(_logLines[0].find("effect/none/missing.plist"), std::string::npos);
    system->setAutoRemoveOnFinish(true);
    _scene->addChild(system);
    step(1.0f / 60);
    // The scene is asked instead of the system, which may no longer exist after removing itself.
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
}

struct MalformedCase {
    const char* text;
    // A piece of text that the log line must contain: the key at fault, or the kind of error when
    // the text as a whole is unusable.
    const char* namedInLog;
};

class ParticleConfigMalformedTest : public ParticleSystemTest,
                                    public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(ParticleConfigMalformedTest, IsRefusedWithOneLineNamingFileAndKey) {
    EXPECT_FALSE(ParticleConfig::parse(GetParam().text, "effect/bad.plist").has_value());
    ASSERT_EQ(_logLines.size(), 1u);
    EXPECT_NE(_logLines[0].find("effect/bad.plist"), std::string::npos) << _logLines[0];
    EXPECT_NE(_logLines[0].find(GetParam().namedInLog), std::string::npos) << _logLines[0];
}

// The content is JSON despite the file name, and strict: a trailing comma is refused, and so is an
// unknown key, which makes a misspelt name show up instead of being ignored. The others are a
// missing key, values out of range, a list of the wrong length, an unknown blend name and a string
// in place of a number.
INSTANTIATE_TEST_SUITE_P(
    Faults, ParticleConfigMalformedTest,
    ::testing::Values(
        MalformedCase{"", "not valid JSON"}, MalformedCase{"[1, 2]", "expected a JSON object"},
        MalformedCase{R"({"duration": 1, "maxParticles": 5, "life": 1,})", "not valid JSON"},
        MalformedCase{R"({"maxParticles": 5, "life": 1})", "duration"},
        MalformedCase{R"({"duration": -2, "maxParticles": 5, "life": 1})", "duration"},
        MalformedCase{R"({"duration": 1, "maxParticles": 5, "life": 0})", "life"},
        MalformedCase{R"({"duration": 1, "maxParticles": 1e9, "life": 1})", "maxParticles"},
        MalformedCase{R"({"duration": 1, "maxParticles": 5, "life": 1, "lif": 2})", "lif"},
        MalformedCase{R"({"duration": 1, "maxParticles": 5, "life": 1, "startColor": [2, 0, 0, 1]})",
                      "startColor"},
        MalformedCase{R"({"duration": 1, "maxParticles": 5, "life": 1, "gravity": [0]})", "gravity"},
        MalformedCase{R"({"duration": 1, "maxParticles": 5, "life": 1, "blend": "screen"})", "blend"},
        MalformedCase{R"({"duration": 1, "maxParticles": 5, "life": 1, "speed": "fast"})", "speed"}));

TEST_F(ParticleSystemTest, DefaultsKeepShortFilesShort) {
    std::optional<ParticleConfig> c =
        ParticleConfig::parse(R"({"duration": 2, "maxParticles": 30, "life": 3})", "x");
    ASSERT_TRUE(c.has_value());
    // Without a rate in the file it is maxParticles / life, here 30 / 3 = 10, so new particles
    // replace those that die.
    EXPECT_FLOAT_EQ(c->emissionRate, 10) << "keeps the pool full";
    EXPECT_EQ(c->blendMode, engine::ParticleBlendMode::Normal);
    EXPECT_EQ(c->positionType, engine::ParticlePositionType::Free);
}

} // namespace
