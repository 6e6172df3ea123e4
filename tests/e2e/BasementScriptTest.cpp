#include "Data/SaveMapping.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The desktop program of this build (CTest runs the tests in the build folder), headless, with a
// save folder of the test's own. Its leak check is off: at exit the program unloads the GL driver,
// whose own blocks the checker can then no longer name (nor the suppressions match); the game's
// code is leak-checked in process by the room tests.
int playScript(const std::string& script, const fs::path& data) {
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ./quillop --res " QUILLOP_SOURCE_DIR "/res --data " +
        data.string() + " --script " QUILLOP_SOURCE_DIR "/tests/e2e/" + script + " --shots " +
        (data / "shots").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int savedInt(const fs::path& data, SAVE_ID id) {
    std::ifstream file(data / "UserDefault.json");
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document saved;
    saved.Parse(text.str().c_str());
    const char* key = SaveMapping::getSaveKey(id);
    if (saved.HasParseError() || !saved.IsObject() || !saved.HasMember(key) || !saved[key].IsInt())
        return 0;
    return saved[key].GetInt();
}
} // namespace

TEST(BasementScript, PlaysFromTheHallThroughTheThreeRepairsToTheRoomDonePopupAndBack) {
    const fs::path data = fs::temp_directory_path() / ("quillop_e2e_basement_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data / "shots");
    EXPECT_EQ(playScript("basement.txt", data), 0) << "every line of the script played";
    EXPECT_EQ(savedInt(data, SAVE_ID_MODULE_RESTROOM_FINISH), 1) << "the basement is saved as finished";
    fs::remove_all(data);
}
