// The monkey: seeded random taps, drags, strokes, waits and back keys over whatever the running game
// shows, headless, mixed with spells of aimed play, as a child set on a repair: a tool on screen
// dragged onto or rubbed over a target with work left, taps and strokes for a tool settled on its
// target, the game's hint followed (the sliding hand, the click marker), a touchable thing rubbed
// over a picture (a paint bucket over the part), a touchable widget tapped; the menu's buttons, which
// lead away, only in random play. So the runs finish objects and rooms and walk through every form
// the game has. A run starts from each saved game (a first start, each room's day with the day's
// other room done, the last day with every room open), the events split between them; the test
// fails when a form of the table of window ids was never on stage. A crash or a sanitizer report
// ends the process; a frame that does not return within STUCK_SECONDS is a stuck loop.
//
// The seed is printed first: QUILLOP_MONKEY_SEED=<seed> replays the same runs, QUILLOP_MONKEY_EVENTS
// sets their length in all, QUILLOP_MONKEY_GAME=<n> plays only the run from saved game n,
// QUILLOP_MONKEY_LOG=1 shows the game's log and QUILLOP_MONKEY_TRACE=1 prints the forms on stage at
// each change. CTest plays each run as a test of its own with QUILLOP_MONKEY_RECORD naming a folder
// where the runs leave the forms they entered, and a last test checks them together.
#include "App/AppDelegate.h"
#include "App/GlobalValues.h"
#include "Audio/AudioEngine.h"
#include "Audio/RecordingAudioBackend.h"
#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Data/SaveManage.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Form.h"
#include "GUI/Item/ItemWidget.h"
#include "GUI/Kit/RoomServices.h"
#include "GUI/Screens/WindowForms.h"
#include "GUI/UIManager.h"
#include "Platform/FileUtils.h"
#include "Platform/Random.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Testing/TestHarness.h"
#include "UI/Widget.h"
#include "engine/gl/GLTestSupport.h"
#include "game/save/TempSaveFile.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The offscreen window for the whole program, when there is a GL driver.
::testing::Environment* const glEnvironment = ::testing::AddGlobalTestEnvironment(new GLEnvironment());

namespace {

using engine::Vec2;

constexpr unsigned long DEFAULT_SEED = 20261225;
constexpr unsigned long DEFAULT_EVENTS = 20000;
constexpr int STUCK_SECONDS = 60;
// Painting needs a GL context (a render texture is read back); drawing every frame would be slow.
constexpr int DRAW_EVERY = 1000;
// After any random event, one chance in FOCUS_CHANCE of a spell of aimed play, FOCUS_EVENTS / 2 to
// 3 / 2 FOCUS_EVENTS long: long enough for a room's three repairs in one visit.
constexpr int FOCUS_CHANCE = 40;
constexpr int FOCUS_EVENTS = 300;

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

// The hints the game shows (the sliding hand, the click marker, the indicator), as a child sees
// them: each is passed on to the game's overlay and remembered until the game withdraws it.
class HintWatcher {
public:
    struct Slide {
        Vec2 from, to;
    };

    HintWatcher() {
        const RoomServices game = RoomServices::defaults();
        RoomServices watched = game;
        watched.showSlideGuide = [this, game](const Vec2& from, const Vec2& to) {
            _slide = Slide{from, to};
            game.showSlideGuide(from, to);
        };
        watched.showClick = [this, game](const Vec2& point) {
            _click = point;
            game.showClick(point);
        };
        watched.showIndicator = [this, game](const Vec2& point) {
            _indicator = point;
            game.showIndicator(point);
        };
        watched.hideTrack = [this, game] {
            _slide.reset();
            game.hideTrack();
        };
        watched.hideClick = [this, game] {
            _click.reset();
            game.hideClick();
        };
        watched.hideIndicator = [this, game] {
            _indicator.reset();
            game.hideIndicator();
        };
        RoomServices::set(std::move(watched));
    }
    ~HintWatcher() { RoomServices::set({}); }
    HintWatcher(const HintWatcher&) = delete;
    HintWatcher& operator=(const HintWatcher&) = delete;

    const std::optional<Slide>& slide() const { return _slide; }
    const std::optional<Vec2>& click() const { return _click; }
    const std::optional<Vec2>& indicator() const { return _indicator; }

private:
    std::optional<Slide> _slide;
    std::optional<Vec2> _click;
    std::optional<Vec2> _indicator;
};

// What a run reached: each window id's first event and entries, and the repairs finished.
struct Tally {
    std::map<int, unsigned long> firstEntry;
    std::map<int, unsigned long> entries;
    unsigned long objectsFinished = 0;
    unsigned long roomsFinished = 0;

    void add(const Tally& run, unsigned long firstEvent) {
        for (auto [id, event] : run.firstEntry)
            firstEntry.emplace(id, firstEvent + event);
        for (auto [id, count] : run.entries)
            entries[id] += count;
        objectsFinished += run.objectsFinished;
        roomsFinished += run.roomsFinished;
    }
    std::string describe() const {
        std::string text = std::to_string(objectsFinished) + " objects and " + std::to_string(roomsFinished) +
                           " rooms finished; forms entered (id@first event x entries):";
        for (auto [id, event] : firstEntry)
            text +=
                " " + std::to_string(id) + "@" + std::to_string(event) + "x" + std::to_string(entries.at(id));
        return text;
    }
};

class Monkey {
public:
    Monkey(engine::TestHarness& harness, const HintWatcher& hints, unsigned long seed)
        : _harness(harness), _hints(hints), _chance(seed) {}

    void playEvent() {
        if (_focus > 0) {
            --_focus;
            playFocused();
        } else {
            playRandom();
            if (pick(FOCUS_CHANCE) == 0)
                _focus = FOCUS_EVENTS / 2 + static_cast<unsigned long>(pick(FOCUS_EVENTS));
        }
        noteScreens();
    }

    // Random play: any kind of input anywhere, the back key and the menu's buttons included.
    void playRandom() {
        const int kind = pick(100);
        if (kind < 45)
            useTool();
        else if (kind < 75)
            tapWidget(pick(10) == 0);
        else if (kind < 80)
            _harness.tap(randomPoint());
        else if (kind < 85)
            _harness.drag(randomPoint(), randomPoint(), 0.1f * unit(), 1 + pick(6));
        else if (kind < 90)
            stroke(randomPoint(), 30 + 150 * unit());
        else if (kind < 92)
            _harness.pressBack();
        else
            _harness.advance(0.1f + 0.5f * unit());
    }
    // A child set on a repair: only moves aimed at what the screen offers, never away from it.
    void playFocused() {
        const int kind = pick(100);
        if (kind < 35)
            useTool();
        else if (kind < 55)
            followHint();
        else if (kind < 70)
            rubOverPicture();
        else if (kind < 95)
            tapWidget(false);
        else
            _harness.advance(0.1f + 0.5f * unit());
    }

    // Does what the hint shows: the hand's slide as a drag or a rub at its end, a tap on the click
    // marker, a rub on the indicator. Without a hint, waits long enough for the idle hint to come.
    void followHint() {
        const int way = pick(2);
        if (const auto& slide = _hints.slide()) {
            if (way == 0)
                _harness.drag(slide->from, slide->to, 0.3f, 8);
            else
                rubAround(slide->from, slide->to, 20 + 130 * unit());
        } else if (const auto& click = _hints.click()) {
            _harness.tap(*click);
        } else if (const auto& indicator = _hints.indicator()) {
            stroke(*indicator, 20);
        } else {
            _harness.advance(1.6f + 0.3f * unit());
        }
    }

    const Tally& tally() const { return _tally; }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_chance); }
    float unit() { return std::uniform_real_distribution<float>(0, 1)(_chance); }
    Vec2 randomPoint() {
        const engine::Size window = _harness.director()->getWinSize();
        return {unit() * window.width, unit() * window.height};
    }

    // The menu's own buttons (the day's board, also the menu's, is not among them).
    static bool isMenuButton(const std::string& name) {
        for (const char* button :
             {"Btn_Back", "Btn_Home", "Btn_Open", "Btn_Close", "Btn_Capture", "Btn_SoundOn", "Btn_SoundOff"})
            if (name == button)
                return true;
        return false;
    }

    // What a finger could use on screen now: the boxes of the widgets that take a touch (the menu's
    // buttons apart) and of the pictures the game shows.
    struct Screen {
        std::vector<engine::Rect> touchable;
        std::vector<engine::Rect> menu;
        std::vector<engine::Rect> pictures;
    };
    Screen look() {
        Screen screen;
        lookAt(_harness.director()->getRunningScene(), false, screen);
        return screen;
    }
    void lookAt(engine::Node* node, bool inMenu, Screen& screen) {
        if (!node || !node->isVisible())
            return;
        // A popup the menu holds (the object-done board) is a form of its own, not the menu.
        if (dynamic_cast<Form*>(node))
            inMenu = node == UIManager::getInstance()->findForm(WINDOW_ID_NAV_MENU);
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(node); widget && onScreen(centreOf(widget))) {
            const engine::Rect box = widget->getBoundingBoxInWorld();
            const bool leads = inMenu && isMenuButton(widget->getName());
            if (widget->isTouchEnabled() && widget->isTouchableAt(centreOf(box)))
                (leads ? screen.menu : screen.touchable).push_back(box);
            if (!inMenu && box.size.width > 0 && box.size.height > 0)
                screen.pictures.push_back(box);
        }
        for (engine::Node* child : node->getChildren())
            lookAt(child, inMenu, screen);
    }
    template <typename T> const T& any(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))];
    }

    // A tap on a widget that takes it; now and then a drag from it. The menu's buttons lead away
    // (home, back, a photo): they are candidates only `withMenu`.
    void tapWidget(bool withMenu) {
        Screen screen = look();
        if (withMenu)
            screen.touchable.insert(screen.touchable.end(), screen.menu.begin(), screen.menu.end());
        if (screen.touchable.empty()) {
            // Nothing takes a touch now: the game is busy, so wait for it.
            _harness.advance(0.2f + 0.3f * unit());
            return;
        }
        const Vec2 target = centreOf(any(screen.touchable));
        if (pick(3) == 0)
            _harness.drag(target, randomPoint(), 0.1f * unit(), 2 + pick(6));
        else
            _harness.tap(target);
    }

    // Something that takes a touch (a paint bucket, a part) rubbed over a picture on screen, the
    // rubbed area widened by the thing's own size so that every point of it passes over the picture.
    void rubOverPicture() {
        const Screen screen = look();
        if (screen.touchable.empty() || screen.pictures.empty()) {
            _harness.advance(0.2f + 0.3f * unit());
            return;
        }
        const engine::Rect held = any(screen.touchable);
        const engine::Rect picture = any(screen.pictures);
        const engine::Rect area(
            picture.origin - Vec2(held.size.width / 2, held.size.height / 2),
            engine::Size(picture.size.width + held.size.width, picture.size.height + held.size.height));
        _harness.rub(centreOf(held), area, 0.4f + 1.2f * unit());
    }

    static Vec2 centreOf(const engine::Rect& box) {
        return box.origin + Vec2(box.size.width / 2, box.size.height / 2);
    }
    static Vec2 centreOf(const engine::Node* node) { return centreOf(node->getBoundingBoxInWorld()); }
    static bool shown(const engine::Node* node) {
        for (; node; node = node->getParent())
            if (!node->isVisible())
                return false;
        return true;
    }

    // A tool on screen with work left on its targets. A tool whose own touch is off is waiting: to
    // slide in, or settled on its target for the gestures it takes there.
    struct Aim {
        engine::Node* grip;
        bool settled;
        std::vector<engine::ui::Widget*> targets;
    };
    void collectAims(engine::Node* node, std::vector<Aim>& aims) {
        if (!node || !node->isVisible())
            return;
        if (auto* tool = dynamic_cast<ItemWidget*>(node);
            tool && !tool->_isFinished && tool->_placeholder && onScreen(centreOf(tool->_placeholder))) {
            // Targets on screen first; a hidden one (a place the tool fills, say) when none shows.
            Aim aim{tool->_placeholder, !tool->isEnabled(), {}};
            for (bool visible : {true, false}) {
                for (engine::ui::Widget* target : tool->_targets)
                    if (target && target->getTag() > 0 && shown(target) == visible)
                        aim.targets.push_back(target);
                if (!aim.targets.empty())
                    break;
            }
            if (!aim.targets.empty())
                aims.push_back(std::move(aim));
        }
        for (engine::Node* child : node->getChildren())
            collectAims(child, aims);
    }
    bool onScreen(Vec2 point) const {
        const engine::Size window = _harness.director()->getWinSize();
        return point.x >= 0 && point.y >= 0 && point.x <= window.width && point.y <= window.height;
    }

    // A tool taken to one of its targets, dropped there or rubbed over it in the same touch; taps
    // and strokes on the target for a settled tool; a button tapped when no tool waits.
    void useTool() {
        std::vector<Aim> aims;
        collectAims(_harness.director()->getRunningScene(), aims);
        if (aims.empty()) {
            tapWidget(false);
            return;
        }
        const Aim& aim = aims[static_cast<std::size_t>(pick(static_cast<int>(aims.size())))];
        engine::ui::Widget* target =
            aim.targets[static_cast<std::size_t>(pick(static_cast<int>(aim.targets.size())))];
        const engine::Rect box = target->getBoundingBoxInWorld();
        const int way = aim.settled ? pick(2) : pick(6);
        if (way == 0)
            _harness.tap(centreOf(target));
        else if (way == 1)
            stroke(centreOf(target), 40 + 100 * unit());
        else if (way < 4)
            _harness.drag(centreOf(aim.grip), centreOf(target), 0.1f + 0.3f * unit(), 6);
        else
            _harness.rub(centreOf(aim.grip), box, 0.2f + 0.8f * unit());
    }

    // Down at `from`, then rubbing a square of half side `reach` around `centre`.
    void rubAround(Vec2 from, Vec2 centre, float reach) {
        _harness.rub(from, engine::Rect(centre - Vec2(reach, reach), engine::Size(2 * reach, 2 * reach)),
                     0.3f + 0.7f * unit());
    }

    // A finger that circles, zigzags or swipes, held long enough to count as a stroke.
    void stroke(Vec2 centre, float radius) {
        const int moves = 15 + pick(15);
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
        for (int i = 1; i <= moves; ++i) {
            _harness.step();
            _harness.touchMove(0, at(i));
        }
        _harness.touchUp(0, at(moves));
    }

    void noteScreens() {
        std::vector<bool> live(WINDOW_ID_COUNT);
        for (int id = 0; id < WINDOW_ID_COUNT; ++id)
            live[static_cast<std::size_t>(id)] =
                UIManager::getInstance()->findForm(static_cast<WINDOW_ID>(id));
        for (int id = 0; id < WINDOW_ID_COUNT; ++id)
            if (live[static_cast<std::size_t>(id)] && !_live[static_cast<std::size_t>(id)]) {
                _tally.firstEntry.emplace(id, _events);
                ++_tally.entries[id];
            }
        if (_trace && live != _live) {
            std::string text;
            for (int id = 0; id < WINDOW_ID_COUNT; ++id)
                if (live[static_cast<std::size_t>(id)])
                    text += " " + std::to_string(id);
            std::printf("trace %lu:%s\n", _events, text.c_str());
        }
        _live = std::move(live);
        // A visit keeps its repaired objects until the hall starts the next one.
        const std::size_t fixed = Player::getInstance()->fixedSubModules.size();
        if (fixed > _fixed) {
            _tally.objectsFinished += fixed - _fixed;
            if (Player::getInstance()->isFinishModule())
                ++_tally.roomsFinished;
        }
        _fixed = fixed;
        ++_events;
    }

    engine::TestHarness& _harness;
    const HintWatcher& _hints;
    std::mt19937 _chance;
    Tally _tally;
    std::vector<bool> _live = std::vector<bool>(WINDOW_ID_COUNT);
    std::size_t _fixed = 0;
    unsigned long _focus = 0;
    unsigned long _events = 0;
    const bool _trace = std::getenv("QUILLOP_MONKEY_TRACE") != nullptr;
};

// The saved games the runs start from: a first start; each room's day (its other rooms done, so the
// hall leads to the new one); the last day with every room still to do.
struct SavedGame {
    int day = 0;
    std::vector<int> roomsDone;
};

std::vector<SavedGame> savedGames() {
    std::vector<SavedGame> games{{}};
    for (int day = 1;; ++day) {
        const DailyTask* task = ItemList::getInstance()->getDailyTaskByID(day);
        if (!task)
            break;
        SavedGame game{day, {}};
        for (int room : task->Tasks)
            if (room != task->NewUnlockID && task->NewUnlockID != 0)
                game.roomsDone.push_back(room);
        games.push_back(game);
    }
    return games;
}

void prepareStore(const SavedGame& game) {
    if (game.day == 0)
        return;
    SaveManage* save = SaveManage::getInstance();
    save->setBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, true);
    save->setIntSave(SAVE_ID_INT_GAME_DAYS, game.day);
    save->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, true);
    for (int room : game.roomsDone)
        save->setIntSave(static_cast<SAVE_ID>(room + SAVE_ID_MODULE_SALOON_FINISH - 1), 1);
}

// One run from a saved game, added to `total` as events from `firstEvent` on.
void playFrom(const SavedGame& game, unsigned long seed, unsigned long events, unsigned long firstEvent,
              Tally& total) {
    savetest::TempSaveFile save;
    prepareStore(game);
    engine::TestHarness harness(static_cast<unsigned int>(seed));
    if (testWindow()) {
        testWindow()->setSize(960, 640);
        engine::Renderer::getInstance().install();
        harness.setDrawEvery(DRAW_EVERY);
    }
    AppDelegate* app = AppDelegate::nativeStart(nullptr);
    app->applicationDidFinishLaunching();
    engine::seedRandom(static_cast<unsigned int>(seed));
    HintWatcher hints;
    Monkey monkey(harness, hints, seed);
    Watchdog watchdog(seed);
    for (unsigned long event = 0; event < events; ++event) {
        watchdog.progress(event);
        monkey.playEvent();
        ASSERT_NE(harness.director()->getRunningScene(), nullptr) << "event " << event << ", seed " << seed;
    }
    total.add(monkey.tally(), firstEvent);
    std::printf("monkey: day %d, seed %lu, %lu events, %llu frames; %s\n", game.day, seed, events,
                static_cast<unsigned long long>(harness.framesStepped()), monkey.tally().describe().c_str());
    std::fflush(stdout);
}

// The game's data, search paths, a silent audio backend and a quiet log for the runs.
class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({QUILLOP_SOURCE_DIR "/res"});
        engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        // The game's log is quiet unless QUILLOP_MONKEY_LOG is set, for replaying a failure.
        const bool showLog = std::getenv("QUILLOP_MONKEY_LOG") != nullptr;
        engine::setLogSink([showLog](const std::string& line) {
            if (showLog)
                std::fprintf(stderr, "%s\n", line.c_str());
        });
        ItemList::getInstance()->initItemList();
        _games = savedGames();
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::Director::getInstance()->setDrawHook({});
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        engine::AudioEngine::getInstance().setBackend(nullptr);
        engine::FileUtils::getInstance().setSearchPaths(_savedPaths);
    }

    // Where the runs CTest makes leave the forms they entered, one file per saved game.
    static const char* recordFolder() { return std::getenv("QUILLOP_MONKEY_RECORD"); }
    static std::filesystem::path recordOf(std::size_t game) {
        return std::filesystem::path(recordFolder()) / ("game-" + std::to_string(game) + ".txt");
    }

    std::vector<SavedGame> _games;

private:
    std::vector<std::string> _savedPaths;
};

TEST_F(MonkeyTest, RandomInputFromTheSavedGamesEntersEveryFormAndNeverBreaksIt) {
    const unsigned long seed = fromEnvironment("QUILLOP_MONKEY_SEED", DEFAULT_SEED);
    const unsigned long events = fromEnvironment("QUILLOP_MONKEY_EVENTS", DEFAULT_EVENTS);
    const unsigned long only = fromEnvironment("QUILLOP_MONKEY_GAME", _games.size());
    std::printf("monkey: seed %lu, %lu events (QUILLOP_MONKEY_SEED=%lu replays this run)\n", seed, events,
                seed);
    std::fflush(stdout);
    const unsigned long share = events / _games.size();
    Tally total;
    for (std::size_t i = 0; i < _games.size() && !HasFatalFailure(); ++i) {
        if (only < _games.size() && i != only)
            continue;
        if (recordFolder())
            std::filesystem::remove(recordOf(i));
        Tally run;
        playFrom(_games[i], seed + i, share, i * share, run);
        if (recordFolder() && !HasFatalFailure()) {
            std::filesystem::create_directories(recordFolder());
            std::ofstream record(recordOf(i));
            for (const auto& entry : run.firstEntry)
                record << entry.first << "\n";
        }
        total.add(run, 0);
    }
    if (only < _games.size())
        return; // one run of the set: the check over all of them is the next test's
    std::printf("monkey: all runs, %lu events; %s\n", events, total.describe().c_str());
    for (int id : WindowForms::formIds())
        EXPECT_TRUE(total.firstEntry.count(id)) << "window id " << id << " was never entered";
}

// CTest makes one run per saved game, side by side, each recording the forms it entered; this test
// then checks them together.
TEST_F(MonkeyTest, TheRecordedRunsTogetherEnteredEveryForm) {
    if (!recordFolder())
        GTEST_SKIP() << "QUILLOP_MONKEY_RECORD names no folder of recorded runs";
    std::set<int> entered;
    for (std::size_t i = 0; i < _games.size(); ++i) {
        std::ifstream record(recordOf(i));
        ASSERT_TRUE(record) << "no record of the run from saved game " << i << " in " << recordFolder();
        for (int id; record >> id;)
            entered.insert(id);
    }
    for (int id : WindowForms::formIds())
        EXPECT_TRUE(entered.count(id)) << "window id " << id << " was never entered";
}

} // namespace
