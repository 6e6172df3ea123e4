// The monkey: seeded random taps, drags, strokes, waits and back keys over whatever the running game
// shows, from the first scene on, headless. Half the taps aim at a touchable widget on screen, so
// the run walks through every screen the game has instead of tapping the sky. A crash or a
// sanitizer report ends the process; a frame that does not return within STUCK_SECONDS is a stuck
// loop. The seed is printed first: QUILLOP_MONKEY_SEED=<seed> replays the same run, and
// QUILLOP_MONKEY_EVENTS sets its length; QUILLOP_MONKEY_LOG=1 shows the game's log.
#include "App/AppDelegate.h"
#include "App/GlobalValues.h"
#include "Audio/AudioEngine.h"
#include "Audio/RecordingAudioBackend.h"
#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Data/SaveManage.h"
#include "GUI/Form.h"
#include "GUI/UIManager.h"
#include "Platform/FileUtils.h"
#include "Platform/Random.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Testing/TestHarness.h"
#include "UI/Widget.h"
#include "game/save/TempSaveFile.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Vec2;

constexpr unsigned long DEFAULT_SEED = 20261225;
constexpr unsigned long DEFAULT_EVENTS = 20000;
constexpr int STUCK_SECONDS = 60;

unsigned long fromEnvironment(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// Aborts the process, naming the seed and the event, when the frame loop stops coming back.
class Watchdog {
public:
    Watchdog(unsigned long seed) : _seed(seed), _thread([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _done = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    void progress(unsigned long event) {
        _event = event;
        ++_beats;
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(_mutex);
        unsigned long lastBeats = _beats;
        while (!_wake.wait_for(lock, std::chrono::seconds(STUCK_SECONDS), [this] { return _done; })) {
            if (_beats == lastBeats) {
                std::fprintf(stderr, "monkey: stuck frame loop at event %lu (seed %lu)\n", _event.load(),
                             _seed);
                std::abort();
            }
            lastBeats = _beats;
        }
    }

    unsigned long _seed;
    std::atomic<unsigned long> _event{0};
    std::atomic<unsigned long> _beats{0};
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _done = false;
    std::thread _thread;
};

class Monkey {
public:
    Monkey(engine::TestHarness& harness, unsigned long seed) : _harness(harness), _chance(seed) {}

    void playEvent() {
        const int kind = pick(100);
        if (kind < 45)
            tapWidget();
        else if (kind < 60)
            _harness.tap(randomPoint());
        else if (kind < 72)
            _harness.drag(randomPoint(), randomPoint(), 0.1f * unit(), 1 + pick(6));
        else if (kind < 82)
            stroke();
        else if (kind < 95)
            _harness.pressBack();
        else
            _harness.advance(0.1f + 1.0f * unit());
        noteScreens();
    }

    // Window id -> the event after which it was first on stage.
    const std::map<int, unsigned long>& screensSeen() const { return _seen; }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_chance); }
    float unit() { return std::uniform_real_distribution<float>(0, 1)(_chance); }
    Vec2 randomPoint() {
        const engine::Size window = _harness.director()->getWinSize();
        return {unit() * window.width, unit() * window.height};
    }

    // The centre of a widget a finger could press now, or a random point when there is none.
    void tapWidget() {
        std::vector<Vec2> targets;
        collectTargets(_harness.director()->getRunningScene(), targets);
        if (targets.empty()) {
            _harness.tap(randomPoint());
            return;
        }
        const Vec2 target = targets[static_cast<std::size_t>(pick(static_cast<int>(targets.size())))];
        // Some taps become drags from the widget, as a player moves tools onto things.
        if (pick(3) == 0)
            _harness.drag(target, randomPoint(), 0.1f * unit(), 2 + pick(6));
        else
            _harness.tap(target);
    }
    void collectTargets(engine::Node* node, std::vector<Vec2>& targets) {
        if (!node || !node->isVisible())
            return;
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(node); widget && widget->isTouchEnabled()) {
            const engine::Rect box = widget->getBoundingBoxInWorld();
            const Vec2 centre = box.origin + Vec2(box.size.width / 2, box.size.height / 2);
            if (widget->isTouchableAt(centre))
                targets.push_back(centre);
        }
        for (engine::Node* child : node->getChildren())
            collectTargets(child, targets);
    }

    // A finger that circles, zigzags or swipes, one move a frame.
    void stroke() {
        const Vec2 centre = randomPoint();
        const float radius = 30 + 150 * unit();
        const int moves = 8 + pick(12);
        const int shape = pick(3);
        auto at = [&](int i) {
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            if (shape == 0)
                return centre + Vec2(radius * std::cos(6.2832f * t), radius * std::sin(6.2832f * t));
            if (shape == 1)
                return centre + Vec2(radius * (2 * t - 1), (i % 2 ? radius : -radius) * 0.3f);
            return centre + Vec2(radius * (2 * t - 1), 0);
        };
        _harness.touchDown(0, at(0));
        for (int i = 1; i <= moves; ++i)
            _harness.touchMove(0, at(i));
        _harness.touchUp(0, at(moves));
    }

    void noteScreens() {
        for (int id = 0; id < WINDOW_ID_COUNT; ++id)
            if (UIManager::getInstance()->findForm(static_cast<WINDOW_ID>(id)))
                _seen.emplace(id, _events);
        ++_events;
    }

    engine::TestHarness& _harness;
    std::mt19937 _chance;
    std::map<int, unsigned long> _seen;
    unsigned long _events = 0;
};

// Where the run starts: a first install, a day whose rooms are all done (so the night comes soon),
// or the last day with some rooms done. The seed picks one.
void prepareStore(unsigned long seed) {
    SaveManage* save = SaveManage::getInstance();
    switch (seed % 3) {
    case 0:
        break;
    case 1:
        save->setBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, true);
        save->setIntSave(SAVE_ID_INT_GAME_DAYS, 1);
        save->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, true);
        save->setIntSave(SAVE_ID_MODULE_RESTROOM_FINISH, 1);
        break;
    default:
        save->setBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, true);
        save->setIntSave(SAVE_ID_INT_GAME_DAYS, 7);
        for (int room = SAVE_ID_MODULE_SALOON_FINISH; room <= SAVE_ID_MODULE_RESTROOM_FINISH; ++room)
            save->setIntSave(static_cast<SAVE_ID>(room), static_cast<int>((seed >> room) & 1));
        break;
    }
}

TEST(Monkey, RandomInputOverTheWholeGameNeverBreaksIt) {
    const unsigned long seed = fromEnvironment("QUILLOP_MONKEY_SEED", DEFAULT_SEED);
    const unsigned long events = fromEnvironment("QUILLOP_MONKEY_EVENTS", DEFAULT_EVENTS);
    std::printf("monkey: seed %lu, %lu events (QUILLOP_MONKEY_SEED=%lu replays this run)\n", seed, events,
                seed);
    std::fflush(stdout);

    savetest::TempSaveFile save;
    prepareStore(seed);
    const std::vector<std::string> savedPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({QUILLOP_SOURCE_DIR "/res"});
    engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    // The game's log is quiet unless QUILLOP_MONKEY_LOG is set, for replaying a failure.
    const bool showLog = std::getenv("QUILLOP_MONKEY_LOG") != nullptr;
    engine::setLogSink([showLog](const std::string& line) {
        if (showLog)
            std::fprintf(stderr, "%s\n", line.c_str());
    });
    {
        engine::TestHarness harness(static_cast<unsigned int>(seed));
        AppDelegate* app = AppDelegate::nativeStart(nullptr);
        app->applicationDidFinishLaunching();
        engine::seedRandom(static_cast<unsigned int>(seed));
        Monkey monkey(harness, seed);
        Watchdog watchdog(seed);
        for (unsigned long event = 0; event < events; ++event) {
            watchdog.progress(event);
            monkey.playEvent();
            ASSERT_NE(harness.director()->getRunningScene(), nullptr)
                << "event " << event << ", seed " << seed;
        }
        std::string seen;
        for (auto [id, event] : monkey.screensSeen())
            seen += " " + std::to_string(id) + "@" + std::to_string(event);
        std::printf("monkey: %lu events, %llu frames; forms seen (id@first event):%s\n", events,
                    static_cast<unsigned long long>(harness.framesStepped()), seen.c_str());
    }
    engine::setLogSink(nullptr);
    engine::AutoreleasePool::getInstance().clear();
    engine::AudioEngine::getInstance().setBackend(nullptr);
    engine::FileUtils::getInstance().setSearchPaths(savedPaths);
}

} // namespace
