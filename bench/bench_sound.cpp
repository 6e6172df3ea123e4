// A room's effects preloaded the way a room would on entry: the basement's rows (SceneID is the room's
// window id) decoded from res/ by the game's mixer on the dummy audio driver. Target: at most 20 ms.
// The counter sound_bytes is the size of every file the sound table names (budget: 3 MB).
#include "Data/ConfigDataCenter.h"
#include "Data/JsonReader.h"
#include "Entity/SoundList.h"
#include "GUI/WindowId.h"
#include "Platform/FileUtils.h"
#include "Sound/SoundManage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

double soundBytes() {
    std::uintmax_t bytes = 0;
    for (const Sound* sound : SoundList::getInstance()->getAllSounds())
        if (!sound->soundFile().empty())
            bytes += std::filesystem::file_size(QUILLOP_SOURCE_DIR "/res/" + sound->soundFile());
    return static_cast<double>(bytes);
}

} // namespace

static void BM_PreloadBasementEffects(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({QUILLOP_SOURCE_DIR "/res/"});
    files.setWritablePath((std::filesystem::temp_directory_path() / "quillop_bench_sound").string());
    JsonReader::getInstance()->purgeAll();
    SoundList::getInstance()->initSoundList(ConfigDataCenter::getInstance()->sound());
    SoundManage* sound = SoundManage::getInstance();
    // The device opens once, at the game's first sound, not on a room's entry.
    sound->preLoadByScene(WINDOW_ID_BASEMENT);
    sound->unLoadByScene(WINDOW_ID_BASEMENT);
    for (auto _ : state) {
        sound->preLoadByScene(WINDOW_ID_BASEMENT);
        state.PauseTiming();
        sound->unLoadByScene(WINDOW_ID_BASEMENT);
        state.ResumeTiming();
    }
    state.counters["effects"] =
        static_cast<double>(SoundList::getInstance()->getSoundListByScene(WINDOW_ID_BASEMENT).size());
    state.counters["sound_bytes"] = soundBytes();
}
BENCHMARK(BM_PreloadBasementEffects)->Unit(benchmark::kMillisecond);
