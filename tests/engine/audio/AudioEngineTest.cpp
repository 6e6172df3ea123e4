/*
 * Checks what the audio engine passes on to its backend, using a recording backend in place of
 * real sound. SetUp hands a fresh recorder to the engine and clears it, each test calls the
 * engine, and the recorded calls are then compared as whole records. Log lines are collected as
 * well, since empty file names are answered with a message instead of a sound. The engine is one
 * shared instance, so state such as the volumes lasts from one test to the next.
 */
#include "Audio/AudioEngine.h"
#include "Audio/RecordingAudioBackend.h"
#include "Base/Log.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Kind = engine::RecordingAudioBackend::Kind;
using Call = engine::RecordingAudioBackend::Call;

class AudioEngineTest : public ::testing::Test {
protected:
    // The engine takes over the backend, and the raw pointer stays usable only until another one
    // is set. Installing a backend makes the engine send it the current volumes, so the calls are
    // cleared afterwards to let each test start from an empty list.
    void SetUp() override {
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        _recorder = backend.get();
        audio().setBackend(std::move(backend));
        _recorder->clearCalls();
        engine::setLogSink([this](const std::string& line) { _logs.push_back(line); });
    }
    // The sink captures this fixture, so it has to be taken out before the fixture is destroyed.
    void TearDown() override { engine::setLogSink(nullptr); }

    static engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }
    const std::vector<Call>& calls() const { return _recorder->getCalls(); }

    engine::RecordingAudioBackend* _recorder = nullptr;
    std::vector<std::string> _logs;
};

// Zero is kept free so that it cannot be mistaken for a real handle. The same file played twice
// gets two handles, and the empty name gets one too, which makes four.
TEST_F(AudioEngineTest, EffectHandlesAreNeverZeroAndDistinct) {
    std::set<unsigned int> handles;
    for (const char* file : {"sound/click.ogg", "", "sound/click.ogg", "sound/drill.ogg"}) {
        unsigned int handle = audio().playEffect(file);
        EXPECT_NE(handle, 0u) << file;
        handles.insert(handle);
    }
    EXPECT_EQ(handles.size(), 4u);
}

TEST_F(AudioEngineTest, EffectArgumentsReachTheBackend) {
    // None of the values match each other, so swapped arguments would be noticed.
    unsigned int handle = audio().playEffect("sound/wire.ogg", true, 1.5f, -0.25f, 0.5f);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], (Call{.kind = Kind::PlayEffect,
                                .file = "sound/wire.ogg",
                                .handle = handle,
                                .loop = true,
                                .pitch = 1.5f,
                                .pan = -0.25f,
                                .gain = 0.5f}));
}

// The four records are two plays, one stop and one stop of all. The single stop must carry the
// first handle, not the latest one.
TEST_F(AudioEngineTest, StopOneEffectThenAll) {
    unsigned int first = audio().playEffect("a.ogg", true);
    unsigned int second = audio().playEffect("b.ogg", true);
    audio().stopEffect(first);
    audio().stopAllEffects();
    ASSERT_EQ(calls().size(), 4u);
    EXPECT_EQ(calls()[1].handle, second);
    EXPECT_EQ(calls()[2], (Call{.kind = Kind::StopEffect, .handle = first}));
    EXPECT_EQ(calls()[3], (Call{.kind = Kind::StopAllEffects}));
}

TEST_F(AudioEngineTest, MusicKeepsItsLoopFlag) {
    for (bool loop : {true, false}) {
        // Clears the records of the first pass, so that each pass compares exactly one play and
        // one stop.
        _recorder->clearCalls();
        audio().playBackgroundMusic("music/hall.ogg", loop);
        EXPECT_TRUE(audio().isBackgroundMusicPlaying());
        audio().stopBackgroundMusic();
        EXPECT_FALSE(audio().isBackgroundMusicPlaying());
        EXPECT_EQ(calls(),
                  (std::vector<Call>{{.kind = Kind::PlayMusic, .file = "music/hall.ogg", .loop = loop},
                                     {.kind = Kind::StopMusic}}));
    }
}

// An empty effect name still gives a usable handle, but no play reaches the backend. The later
// stop is passed on all the same, as the first expected record shows. Empty music is ignored in
// the same way and does not interrupt what is playing. The music started without a loop argument
// is recorded as looping, which is the default.
TEST_F(AudioEngineTest, EmptyNamePlaysSilenceWithOneLogLine) {
    unsigned int handle = audio().playEffect("", true);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(_logs.size(), 1u);
    audio().stopEffect(handle); // harmless: the effect never started

    audio().playBackgroundMusic("music/home.ogg");
    _logs.clear();
    audio().playBackgroundMusic("");
    EXPECT_EQ(_logs.size(), 1u);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "the current music goes on";
    EXPECT_EQ(calls(),
              (std::vector<Call>{{.kind = Kind::StopEffect, .handle = handle},
                                 {.kind = Kind::PlayMusic, .file = "music/home.ogg", .loop = true}}));
}

TEST_F(AudioEngineTest, PreloadAndUncacheReachTheBackendExceptForEmptyNames) {
    audio().preload("sound/click.ogg");
    audio().uncache("sound/click.ogg");
    audio().preload("");
    audio().uncache("");
    EXPECT_EQ(calls(), (std::vector<Call>{{.kind = Kind::Preload, .file = "sound/click.ogg"},
                                          {.kind = Kind::Uncache, .file = "sound/click.ogg"}}));
    // Only the preload leaves a message. Uncaching an empty name is ignored without one.
    EXPECT_EQ(_logs, std::vector<std::string>{"AudioEngine: empty effect file name, nothing to preload"});
}

// The engine keeps the volumes itself and repeats them to a new backend, music first and then
// effects. Otherwise a change of backend would lose the user's settings.
TEST_F(AudioEngineTest, VolumesAreForwardedAndCarriedToANewBackend) {
    audio().setBackgroundMusicVolume(0.25f);
    audio().setEffectsVolume(0.75f);
    // A copy, because the recorder that owns the list does not outlive the change of backend
    // below.
    std::vector<Call> volumeCalls = calls();
    EXPECT_EQ(volumeCalls, (std::vector<Call>{{.kind = Kind::SetMusicVolume, .volume = 0.25f},
                                              {.kind = Kind::SetEffectsVolume, .volume = 0.75f}}));

    auto replacement = std::make_unique<engine::RecordingAudioBackend>();
    engine::RecordingAudioBackend* recorder = replacement.get();
    audio().setBackend(std::move(replacement));
    EXPECT_EQ(recorder->getCalls(), volumeCalls); // the old recorder is gone with its backend slot
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.25f);
    EXPECT_EQ(audio().getEffectsVolume(), 0.75f);

    // Sets full volume again, since the shared engine would carry 0.25 and 0.75 into the tests
    // that follow.
    audio().setBackgroundMusicVolume(1.0f);
    audio().setEffectsVolume(1.0f);
}

} // namespace
