// The sound files under res/ as the generator left them: a row for every sound the game plays, each
// file within its budget, and the game's mixer playing them with no audio hardware.
#include "Audio/MixerAudioBackend.h"
#include "Data/ConfigRow.h"
#include "SoundDecoder.h"
#include "SoundFileCheck.h"
#include "Testing/LogCapture.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <rapidjson/document.h>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path RES = QUILLOP_SOURCE_DIR "/res";

rapidjson::Document readTable(const char* name) {
    std::ifstream in(RES / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    EXPECT_FALSE(document.HasParseError()) << name;
    return document;
}

// Sound id -> file, the first row of each id.
std::map<int, std::string> soundFiles() {
    std::vector<std::string> errors;
    std::map<int, std::string> files;
    for (const SoundFileCheck::NamedFile& named : SoundFileCheck(RES).namedFiles(errors))
        files.try_emplace(named.soundId, named.file);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return files;
}

// The ids the game's code plays by number.
const std::set<int> PLAYED_IDS = {
    1,    2,    11,   12,   14,   15,   16,   17,   18,   19,   20,   21,   23,   24,   25,   27,   28,
    29,   30,   33,   34,   35,   36,   90,   101,  201,  204,  205,  206,  207,  208,  209,  211,  212,
    302,  304,  306,  401,  402,  403,  405,  501,  507,  508,  509,  604,  605,  1000, 1001, 1002, 1003,
    1004, 1005, 1006, 1007, 1008, 1010, 1011, 1012, 1014, 1015, 1016, 1017, 1018, 1019,
};

std::set<int> toolSoundIds() {
    std::set<int> ids;
    rapidjson::Document items = readTable("config/Item.json");
    ConfigRow::forEachRow(items, "config/Item.json", [&ids](const ConfigRow& row) {
        for (int id : row.getIntList("SoundID"))
            if (id > 0)
                ids.insert(id);
    });
    return ids;
}

TEST(GeneratedSounds, EverySoundTheGamePlaysHasAFile) {
    std::map<int, std::string> files = soundFiles();
    std::set<int> ids = PLAYED_IDS;
    std::set<int> tools = toolSoundIds();
    EXPECT_FALSE(tools.empty());
    ids.insert(tools.begin(), tools.end());
    for (int id : ids)
        EXPECT_TRUE(files.contains(id)) << "no row with a file for sound " << id;
}

// Narrator lines are short, music loops stay small, nothing clips, and all of it fits the budget.
TEST(GeneratedSounds, StayWithinTheirBudgets) {
    SoundDecoder decoder;
    ASSERT_EQ(decoder.openError(), "");
    std::uintmax_t totalBytes = 0;
    for (const auto& [id, file] : soundFiles()) {
        SCOPED_TRACE(file);
        std::string error;
        std::optional<SoundDecoder::Decoded> decoded = decoder.decode(RES / file, &error);
        ASSERT_TRUE(decoded) << error;
        std::uintmax_t bytes = fs::file_size(RES / file);
        totalBytes += bytes;
        EXPECT_LT(decoded->peak, 32767);
        EXPECT_GT(decoded->peak, 1000) << "all but silent";
        if (file.starts_with("sound/voice/")) {
            EXPECT_LT(decoded->seconds, 2.0);
        }
        if (file.starts_with("sound/music/")) {
            EXPECT_LE(decoded->seconds, 30.0);
            EXPECT_LE(bytes, 500u * 1024);
        }
    }
    EXPECT_LE(totalBytes, 3u * 1024 * 1024);
}

// Music streams and an effect plays from its decoded chunk; a leak in either path fails the leak
// checker at exit.
TEST(GeneratedSounds, MixerPlaysThemOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::LogCapture capture;
    {
        engine::MixerAudioBackend mixer;
        mixer.playMusic((RES / "sound/music/music_hall.ogg").string(), true);
        mixer.playEffect(1, (RES / "sound/effect/water_loop.ogg").string(), true, 1.0f, 0.0f, 1.0f);
        mixer.playEffect(2, (RES / "sound/voice/voice_step_finish_1.ogg").string(), false, 1.0f, 0.0f, 1.0f);
        SDL_Delay(200); // the device pulls a few buffers meanwhile
        EXPECT_TRUE(mixer.isMusicPlaying());
        EXPECT_EQ(Mix_Playing(-1), 2);
        mixer.stopAllEffects();
        mixer.stopMusic();
    }
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
}

} // namespace
