// The save store reads whatever file the player's machine holds: any text gives values, skipped
// entries or a damaged file kept aside, never a crash, and a flush after it writes a file that
// reads back.

#include "Base/Log.h"
#include "Platform/UserDefault.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("quillop_fuzz_save_" + std::to_string(::getpid()) + ".json"))
                                        .string();
    engine::setLogSink([](const std::string&) {});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setFilePath(path);
    store.getIntegerForKey("SAVE_ID_INT_GAME_DAYS", 0);
    store.getBoolForKey("IS_SOUND_ON", true);
    store.getFloatForKey("SAVE_ID_INT_COIN", 0.0f);
    store.getStringForKey("SAVE_ID_INT_GAME_DAYS", "");
    store.getValueText("SAVE_ID_INT_GAME_DAYS");
    store.setIntegerForKey("SAVE_ID_INT_GAME_DAYS", 2);
    store.flush();
    store.setFilePath(path);
    store.getIntegerForKey("SAVE_ID_INT_GAME_DAYS", 0);
    store.setFilePath("");
    std::remove(path.c_str());
    std::remove((path + ".damaged").c_str());
    return 0;
}
