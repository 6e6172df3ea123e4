/*
 * Checks SoundManage by the exact calls that reach a recording audio backend. Sound ids come from
 * a fixture table, and the on/off switch goes to a temporary save file. The manager is a single
 * instance that outlives each test, so SetUp() has to undo what the last test left in it before
 * the record is cleared. Many tests turn the switch off and on again to see which loops are
 * remembered and come back. The last test needs an instance that was not built before and runs in
 * a process of its own.
 */
#include "Sound/SoundManage.h"
#include "Audio/AudioEngine.h"
#include "Audio/RecordingAudioBackend.h"
#include "Data/ConfigDataCenter.h"
#include "Data/SaveManage.h"
#include "Entity/SoundList.h"
#include "game/data/DataTestSupport.h"
#include "game/save/TempSaveFile.h"

#include <gtest/gtest.h>

namespace {

using Call = engine::RecordingAudioBackend::Call;
using Kind = engine::RecordingAudioBackend::Kind;

// The music calls compared here all loop. Fields left out in this and the helpers below keep their
// defaults, which matters because whole calls are compared.
Call music(const char* file) {
    return {.kind = Kind::PlayMusic, .file = file, .loop = true};
}
Call stopMusic() {
    return {.kind = Kind::StopMusic};
}
Call effect(const char* file, unsigned int handle, bool loop) {
    return {.kind = Kind::PlayEffect, .file = file, .handle = handle, .loop = loop};
}
Call stopEffect(unsigned int handle) {
    return {.kind = Kind::StopEffect, .handle = handle};
}
Call stopAll() {
    return {.kind = Kind::StopAllEffects};
}

// The manager on the fixture's sound table, switched on with nothing remembered, playing into a
// recorder and saving into a file of its own.
class SoundManageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoundList::getInstance()->initSoundList(ConfigDataCenter::getInstance()->sound());
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The engine takes ownership of the backend, so this pointer is only good until TearDown()
        // replaces it.
        _recorder = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        // Setting the value it already has would also act on music and loops, so the switch is
        // turned on only when it is off.
        if (!_sound.isSoundOn())
            _sound.setSoundOn(true);
        // Comes after switching on, because stopSound() forgets the remembered loop only while
        // sound is on.
        _sound.stopSound();
        _sound.stopAllSound();
        _sound.stopMusic();
        _sound.setDefaultScene(0);
        _recorder->clearCalls();
    }
    void TearDown() override { engine::AudioEngine::getInstance().setBackend(nullptr); }

    const std::vector<Call>& calls() const { return _recorder->getCalls(); }
    std::vector<Call> takeCalls() {
        std::vector<Call> taken = calls();
        _recorder->clearCalls();
        return taken;
    }

    datatest::ConfigFolder _folder{QUILLOP_SOURCE_DIR "/tests/fixtures/sound"};
    savetest::TempSaveFile _file;
    SoundManage& _sound = *SoundManage::getInstance();
    engine::RecordingAudioBackend* _recorder = nullptr;
};

TEST_F(SoundManageTest, EffectsAndMusicPlayTheirTableFiles) {
    // The second argument makes the effect loop; the third has it remembered, to be resumed when
    // sound is switched on again.
    unsigned int handle = _sound.playSound(11, false, false);
    EXPECT_NE(handle, 0u);
    _sound.playMusic(2);
    EXPECT_EQ(takeCalls(),
              (std::vector<Call>{effect("sound/click.ogg", handle, false), music("sound/music/home.ogg")}));
}

TEST_F(SoundManageTest, MissingIdPlaysNothingAndNamesIt) {
    datatest::LogCapture log;
    EXPECT_EQ(_sound.playSound(999, true, true), 0u);
    _sound.playMusic(998);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(log.contains("SoundManage: no sound 999 in config/Sound.json"));
    EXPECT_TRUE(log.contains("SoundManage: no sound 998 in config/Sound.json"));
}

TEST_F(SoundManageTest, NullFileStillGivesAHandle) {
    EXPECT_NE(_sound.playSound(30, false, false), 0u);
}

TEST_F(SoundManageTest, SwitchOffStartsNothing) {
    _sound.setSoundOn(false);
    _recorder->clearCalls();
    EXPECT_EQ(_sound.playSound(11, false, false), 0u);
    EXPECT_EQ(_sound.playSound(306, true, true), 0u);
    _sound.playMusic(1);
    EXPECT_TRUE(calls().empty());
}

TEST_F(SoundManageTest, SwitchIsSavedAtOnce) {
    _sound.setSoundOn(false);
    _file.reload();
    // The default is the opposite of the expected value, so an entry missing from the file would
    // fail the check.
    EXPECT_FALSE(SaveManage::getInstance()->getBoolSave(IS_SOUND_ON, true));
    _sound.setSoundOn(true);
    _file.reload();
    EXPECT_TRUE(SaveManage::getInstance()->getBoolSave(IS_SOUND_ON, false));
}

TEST_F(SoundManageTest, RememberedLoopStopsWithTheSwitchAndResumesUnderANewHandle) {
    _sound.playMusic(2);
    unsigned int first = _sound.playSound(306, true, true);
    _recorder->clearCalls();

    _sound.setSoundOn(false);
    EXPECT_EQ(takeCalls(), (std::vector<Call>{stopMusic(), stopEffect(first)}));

    _sound.setSoundOn(true);
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0], music("sound/music/home.ogg"));
    // The resumed loop's handle is read from the recorded call, as the test did not start that
    // effect itself.
    unsigned int second = calls()[1].handle;
    EXPECT_NE(second, first);
    EXPECT_EQ(calls()[1], effect("sound/wire_drag.ogg", second, true));
}

TEST_F(SoundManageTest, StopSoundWhileOnForgetsTheRememberedLoop) {
    unsigned int handle = _sound.playSound(306, true, true);
    _recorder->clearCalls();
    _sound.stopSound();
    EXPECT_EQ(takeCalls(), (std::vector<Call>{stopEffect(handle), stopAll()}));

    _sound.setSoundOn(false);
    _sound.setSoundOn(true);
    // Music is restarted before the loop, so music as the last call means that no loop followed.
    EXPECT_EQ(calls().back(), music("sound/music/home.ogg")) << "nothing remembered resumes";
}

TEST_F(SoundManageTest, StopSoundWhileOffKeepsTheRememberedLoop) {
    _sound.playSound(306, true, true);
    _sound.setSoundOn(false);
    _recorder->clearCalls();
    _sound.stopSound();
    // The switch already stopped the loop's handle, so no single stop is left to make, and the
    // loop is still remembered.
    EXPECT_EQ(takeCalls(), (std::vector<Call>{stopAll()}));

    _sound.setSoundOn(true);
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls().back().file, "sound/wire_drag.ogg");
    EXPECT_TRUE(calls().back().loop);
}

TEST_F(SoundManageTest, RememberingWhileOffNeedsAnEarlierHandleToResume) {
    _sound.setSoundOn(false);
    _sound.playSound(306, true, true);
    _recorder->clearCalls();
    _sound.setSoundOn(true);
    // The loop was asked for while off and got the handle 0, and no handle came before it, so only
    // the music returns.
    EXPECT_EQ(takeCalls(), (std::vector<Call>{music("sound/music/home.ogg")}));
}

TEST_F(SoundManageTest, RememberingWhileOffChangesWhatResumes) {
    _sound.playSound(306, true, true);
    _sound.setSoundOn(false);
    _sound.playSound(501, true, true);
    _recorder->clearCalls();
    _sound.setSoundOn(true);
    ASSERT_EQ(calls().size(), 2u);
    // The earlier loop 306 left a handle behind, which lets a loop resume, and the id remembered
    // last, 501, decides which.
    EXPECT_EQ(calls()[1].file, "sound/switch.ogg");
}

TEST_F(SoundManageTest, PlainEffectIsNotResumed) {
    _sound.playSound(306, true, false);
    _sound.setSoundOn(false);
    _recorder->clearCalls();
    _sound.setSoundOn(true);
    EXPECT_EQ(takeCalls(), (std::vector<Call>{music("sound/music/home.ogg")}));
}

TEST_F(SoundManageTest, TurningOnRestartsTheDefaultScenesMusic) {
    struct Case {
        int scene;
        const char* file;
    };
    for (const Case& c : {Case{0, "sound/music/home.ogg"}, Case{1, "sound/music/hall.ogg"},
                          Case{7, "sound/music/hall.ogg"}}) {
        // Off first, so that setting it to true is a real change. Scene 7 gets the hall's music
        // just as scene 1 does.
        _sound.setSoundOn(false);
        _sound.setDefaultScene(c.scene);
        _recorder->clearCalls();
        _sound.setSoundOn(true);
        EXPECT_EQ(takeCalls(), (std::vector<Call>{music(c.file)})) << c.scene;
    }
}

TEST_F(SoundManageTest, SettingTheSameValueActsOnTheOldOne) {
    _sound.playMusic(1);
    unsigned int handle = _sound.playSound(306, true, true);
    _recorder->clearCalls();
    _sound.setSoundOn(true);
    // Although the switch stays on, setting true again stops the music and the remembered loop.
    // Setting false while off makes no call.
    EXPECT_EQ(takeCalls(), (std::vector<Call>{stopMusic(), stopEffect(handle)}));
    EXPECT_TRUE(_sound.isSoundOn());

    _sound.setSoundOn(false);
    _recorder->clearCalls();
    _sound.setSoundOn(false);
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(_sound.isSoundOn());
}

TEST_F(SoundManageTest, LoopsKeptByIdKeepTheirFirstHandle) {
    unsigned int first = _sound.playSound(306, true, true);
    // This second handle is not kept for the id, so stopSound(306) stops the first by its handle
    // and leaves this one to the general stop.
    _sound.playSound(306, true, true);
    unsigned int other = _sound.playSound(501, true, true);
    _recorder->clearCalls();

    _sound.stopSound(306);
    EXPECT_EQ(takeCalls(), (std::vector<Call>{stopEffect(first), stopAll()}));
    _sound.stopSound(306);
    EXPECT_EQ(takeCalls(), (std::vector<Call>{stopAll()}));
    _sound.stopAllSound();
    EXPECT_EQ(takeCalls(), (std::vector<Call>{stopEffect(other), stopAll()}));
}

TEST_F(SoundManageTest, SceneLoadingTouchesOnlyThatScenesEffects) {
    using Calls = std::vector<Call>;
    auto load = [](Kind kind, const char* file) { return Call{.kind = kind, .file = file}; };
    struct Case {
        int scene;
        Calls preloaded;
    };
    // Scene 1 also holds music 1 and the "null" row 30; scene 0 only music 2.
    for (const Case& c :
         {Case{1, {load(Kind::Preload, "sound/click.ogg")}},
          Case{2, {load(Kind::Preload, "sound/wire_drag.ogg"), load(Kind::Preload, "sound/switch.ogg")}},
          Case{0, {}}, Case{9, {}}}) {
        SCOPED_TRACE(c.scene);
        _sound.preLoadByScene(c.scene);
        EXPECT_EQ(takeCalls(), c.preloaded);
        _sound.unLoadByScene(c.scene);
        Calls uncached = c.preloaded;
        for (Call& call : uncached)
            call.kind = Kind::Uncache;
        EXPECT_EQ(takeCalls(), uncached);
    }
}

TEST_F(SoundManageTest, VolumesPassToTheAudioEngine) {
    _sound.setBackgroundMusicVolume(0.25f);
    _sound.setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(_sound.getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(_sound.getEffectsVolume(), 0.5f);
    // The volumes would otherwise carry over into later tests.
    _sound.setBackgroundMusicVolume(1.0f);
    _sound.setEffectsVolume(1.0f);
}

// A fresh process, so the manager is built here from the saved switch.
TEST(SoundManageStart, SwitchStartsAsSaved) {
    // This style runs the test program anew for the child, where no earlier test has built the
    // manager.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The inner block ends before std::exit(), which does not run the destructors of local
    // objects, so the save file object is destroyed first. The switch is saved before SoundManage
    // is first asked for, and exit code 0 means the manager began switched off.
    EXPECT_EXIT(
        {
            int code = 0;
            {
                savetest::TempSaveFile file;
                SaveManage::getInstance()->setBoolSave(IS_SOUND_ON, false);
                code = SoundManage::getInstance()->isSoundOn() ? 1 : 0;
            }
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
