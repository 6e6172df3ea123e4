/*
 * Runs the SDL_mixer backend against SDL's dummy audio driver, so no sound hardware is needed.
 * Each test writes its own small WAV file, plays it through a local backend and judges the outcome
 * by the log lines and the music state. The cases cover normal play, files that are absent or
 * damaged, the effect cache, and a device that cannot be opened. The driver is chosen through an
 * environment variable, which has to be set before the backend is created.
 */
#include "Audio/MixerAudioBackend.h"
#include "Base/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// WAV stores numbers with the lowest byte first. Shifting gives that order on any machine: 0x2000
// in two bytes is written as 0x00, 0x20.
void writeLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A tenth of a second of 16-bit mono square wave.
void writeTinyWav(const fs::path& path) {
    const uint32_t rate = 22050;
    // 22050 / 10 = 2205 samples, and at two bytes each that makes 4410 bytes of data.
    const uint32_t samples = rate / 10;
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size counts everything after this field: 36 bytes of headers plus the samples, here
    // 4446.
    writeLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    writeLittleEndian(out, 16, 4);
    writeLittleEndian(out, 1, 2); // PCM
    writeLittleEndian(out, 1, 2); // mono
    writeLittleEndian(out, rate, 4);
    // Bytes per second: the rate times one channel of two bytes. The next two fields are the size
    // of one sample frame in bytes and the bits per sample.
    writeLittleEndian(out, rate * 2, 4);
    writeLittleEndian(out, 2, 2);
    writeLittleEndian(out, 16, 2);
    out << "data";
    writeLittleEndian(out, dataBytes, 4);
    // The level changes every 50 samples, so a full wave takes 100 and the tone is 22050 / 100 =
    // 220.5 Hz. As signed 16-bit values, 0xe000 is -8192 and 0x2000 is +8192.
    for (uint32_t i = 0; i < samples; ++i)
        writeLittleEndian(out, (i / 50) % 2 ? 0x2000 : 0xe000, 2);
}

class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders.
        _folder =
            fs::temp_directory_path() / ("quillop_mixer_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_folder);
        _wav = (_folder / "tone.wav").string();
        writeTinyWav(_wav);
        engine::setLogSink([this](const std::string& line) { _logs.push_back(line); });
    }
    // Backends are local to the test bodies and so are already destroyed here, before their files
    // are deleted. The sink goes first because it captures this fixture.
    void TearDown() override {
        engine::setLogSink(nullptr);
        fs::remove_all(_folder);
    }

    fs::path _folder;
    std::string _wav;
    std::vector<std::string> _logs;
};

TEST_F(MixerAudioBackendTest, PlaysAndStopsOnTheDummyDevice) {
    engine::MixerAudioBackend backend;
    backend.setEffectsVolume(0.5f);
    backend.playEffect(1, _wav, false, 1.0f, -0.5f, 0.8f);
    // More looping effects than SDL_mixer's default channel count.
    for (unsigned int handle = 2; handle < 20; ++handle)
        backend.playEffect(handle, _wav, true, 1.0f, 1.0f, 1.0f);
    // Handle 5 belongs to one of the looping effects, which would not end by itself.
    backend.stopEffect(5);
    backend.stopEffect(12345); // unknown handles are ignored
    backend.stopAllEffects();

    backend.playMusic(_wav, true);
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.stopMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.playMusic(_wav, true); // again from the kept data
    EXPECT_TRUE(backend.isMusicPlaying());
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(_logs.empty()) << _logs.front();
}

TEST_F(MixerAudioBackendTest, MissingOrDamagedFilePlaysSilenceWithOneLogLine) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // backend reads it.
    std::ofstream(_folder / "damaged.wav") << "not a sound";
    engine::MixerAudioBackend backend;
    // One path does not exist and the other holds text that is no sound. Both must give one log
    // line per play, for effects as well as for music, and the line has to name the file.
    for (std::string file : {std::string("absent.ogg"), (_folder / "damaged.wav").string()}) {
        SCOPED_TRACE(file);
        _logs.clear();
        backend.playEffect(1, file, false, 1.0f, 0.0f, 1.0f);
        ASSERT_EQ(_logs.size(), 1u);
        EXPECT_NE(_logs[0].find(file), std::string::npos);

        _logs.clear();
        backend.playMusic(file, true);
        EXPECT_EQ(_logs.size(), 1u);
        EXPECT_FALSE(backend.isMusicPlaying());
    }
}

// The file is damaged after loading: only a play from the cache stays quiet.
TEST_F(MixerAudioBackendTest, PreloadedEffectPlaysFromTheCacheUntilUncached) {
    engine::MixerAudioBackend backend;
    backend.preload(_wav);
    // Replaces the sound with text, so any play that went back to the disk would fail to load and
    // leave a log line.
    std::ofstream(_wav, std::ios::trunc) << "not a sound";
    backend.playEffect(1, _wav, true, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(_logs.empty()) << _logs.front();

    backend.uncache(_wav); // while effect 1 still loops on it
    backend.stopEffect(1);
    // With the cache entry gone, this play has to load the file again and meets the damaged
    // content. That proves the uncache took effect even though the sound was in use at the time.
    backend.playEffect(3, _wav, false, 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(_logs.size(), 1u);
    EXPECT_NE(_logs[0].find("cannot load sound"), std::string::npos);
    // Uncaching a name that was not loaded must do nothing.
    backend.uncache("never_loaded.ogg");
}

// Preloading reports the problem at once, without waiting for the first play.
TEST_F(MixerAudioBackendTest, PreloadOfAMissingFileLogsOneLine) {
    engine::MixerAudioBackend backend;
    backend.preload("absent.ogg");
    ASSERT_EQ(_logs.size(), 1u);
    EXPECT_NE(_logs[0].find("absent.ogg"), std::string::npos);
}

TEST_F(MixerAudioBackendTest, NoDeviceFallsBackToSilenceWithOneLogLine) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // Opening the device fails with this driver name. Each call after that must return quietly,
    // and all of them together may leave only one log line, not one per call. The next test's
    // SetUp puts the dummy driver back.
    engine::MixerAudioBackend backend;
    backend.playMusic(_wav, true);
    backend.playEffect(1, _wav, true, 1.0f, 0.0f, 1.0f);
    backend.preload(_wav);
    backend.uncache(_wav);
    backend.stopEffect(1);
    backend.stopAllEffects();
    EXPECT_FALSE(backend.isMusicPlaying());
    EXPECT_EQ(_logs.size(), 1u);
}

} // namespace
