/*
 * Launches the application object and calls its configuration and pause hooks directly, then
 * checks what they leave behind in process-wide state: the director, the scale globals, the search
 * paths, the shared random generator and the save store. Because that state outlives a test, the
 * fixture installs its fakes before each one and undoes them afterwards. The save tests share one
 * pattern: put text in the save file, run initGameConfig, reload, and compare both the values and
 * the file itself. The last test stands outside the fixture and replaces the application object
 * instead.
 */
#include "App/AppDelegate.h"
#include "App/GlobalValues.h"
#include "Audio/AudioEngine.h"
#include "Audio/RecordingAudioBackend.h"
#include "Base/AutoreleasePool.h"
#include "Data/SaveManage.h"
#include "Platform/Clock.h"
#include "Platform/FileUtils.h"
#include "Platform/Random.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "game/data/DataTestSupport.h"
#include "game/save/TempSaveFile.h"

#include <gtest/gtest.h>

namespace {

// One launch against a temp save file, a fixed wall clock and a recording audio backend; the
// director, search paths, globals and hooks go back to how they were.
class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The raw pointer has to be taken before the move, because the audio engine owns the
        // backend afterwards. It must not be used once TearDown has set the backend to null.
        _recorder = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        // The odd 123 at the end is milliseconds: a seed taken in whole seconds must drop it,
        // which the random seed test relies on.
        engine::setWallClockHook([] { return int64_t{1700000000123}; });
    }
    void TearDown() override {
        director().end();
        engine::AutoreleasePool::getInstance().clear();
        // A test may end with the frame loop stopped, so it is started again here for whichever
        // test runs next in the process.
        director().startAnimation();
        director().setFrameSize({960, 640});
        engine::FileUtils::getInstance().setSearchPaths(_savedPaths);
        AppDelegate::setViewCreator(nullptr);
        engine::setWallClockHook(nullptr);
        engine::AudioEngine::getInstance().setBackend(nullptr);
        GAME_DESTINY_X = 0.0f;
        GAME_DESTINY_Y = 0.0f;
    }

    static engine::Director& director() { return *engine::Director::getInstance(); }

    // Members are built in this order and destroyed in reverse, so the temporary save file exists
    // before _app is constructed and until after it is gone.
    savetest::TempSaveFile _file;
    // Read while the fixture is being constructed, before SetUp or a test body can change the
    // paths.
    std::vector<std::string> _savedPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::RecordingAudioBackend* _recorder = nullptr;
    AppDelegate _app;
};

TEST_F(AppDelegateTest, AsksForRgba8Depth24Stencil8WithoutMultisampling) {
    engine::GLContextAttrs saved = engine::Application::getGLContextAttrs();
    // Each field starts with a value that differs from the expected one, so a field that
    // initGLContextAttrs leaves untouched fails its check.
    engine::Application::setGLContextAttrs({1, 1, 1, 1, 1, 1, 4});
    _app.initGLContextAttrs();
    const engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.red, 8);
    EXPECT_EQ(attrs.green, 8);
    EXPECT_EQ(attrs.blue, 8);
    EXPECT_EQ(attrs.alpha, 8);
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
    engine::Application::setGLContextAttrs(saved);
}

TEST_F(AppDelegateTest, LaunchScalesTheDesignSpaceOntoTheFrame) {
    std::vector<std::string> titles;
    // Stands in for the host making its window: the frame size changes inside the callback, so the
    // launch must call it before working out the scales. 1920 / 960 gives 2 and 1080 / 640 gives
    // 1.6875.
    AppDelegate::setViewCreator([&titles](const std::string& title) {
        titles.push_back(title);
        director().setFrameSize({1920, 1080});
    });
    // Both settings are deliberately wrong beforehand, so the checks below pass only if the launch
    // overwrites them.
    director().setAnimationInterval(0.5f);
    director().setDesignResolutionSize({100, 100});

    EXPECT_TRUE(_app.applicationDidFinishLaunching());
    EXPECT_EQ(titles, std::vector<std::string>{"Quillop"});
    EXPECT_FLOAT_EQ(GAME_DESTINY_X, 2.0f);
    EXPECT_FLOAT_EQ(GAME_DESTINY_Y, 1.6875f);
    EXPECT_EQ(GAME_DEFAULT_W, 960.0f);
    EXPECT_EQ(GAME_DEFAULT_H, 640.0f);
    // The launch fills in GAME_DESTINY_X and GAME_DESTINY_Y only; these two scales are expected to
    // stay at zero.
    EXPECT_EQ(GAME_SCALE_X, 0.0f);
    EXPECT_EQ(GAME_SCALE_Y, 0.0f);
    // This is 1/60 of a second as a float, compared exactly.
    EXPECT_EQ(director().getAnimationInterval(), 0.016666668f);
    EXPECT_EQ(director().getDesignResolutionSize(), engine::Size(960, 640));
    EXPECT_EQ(director().getWinSize(), engine::Size(960, 640));

    // The running scene is looked at after one pass of the main loop, not straight after the
    // launch.
    director().mainLoop(0.0f);
    EXPECT_NE(director().getRunningScene(), nullptr);
}

TEST_F(AppDelegateTest, LaunchWithoutViewCreatorKeepsTheHostsFrame) {
    director().setFrameSize({1024, 768});
    EXPECT_TRUE(_app.applicationDidFinishLaunching());
    // With no creator to resize it, the frame stays 1024 x 768: the scales are 1024 / 960 and 768
    // / 640 = 1.2.
    EXPECT_FLOAT_EQ(GAME_DESTINY_X, 1024.0f / 960.0f);
    EXPECT_FLOAT_EQ(GAME_DESTINY_Y, 1.2f);
}

TEST_F(AppDelegateTest, FirstRunWritesDayOneAndLaterRunsWriteNothing) {
    SaveManage& save = *SaveManage::getInstance();
    _app.initGameConfig();
    // Reloading makes the checks read what reached the file, not what is still held in memory.
    _file.reload();
    EXPECT_TRUE(save.getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
    EXPECT_EQ(save.getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 1);

    // Day 5 differs from the first-run value, so a second run that wrongly took itself for the
    // first would show up as day 1.
    save.setIntSave(SAVE_ID_INT_GAME_DAYS, 5);
    _app.initGameConfig();
    EXPECT_EQ(save.getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 5);
    EXPECT_TRUE(save.getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
}

// A first run cut off between its two values by an older build left the flag without a day.
TEST_F(AppDelegateTest, AFirstInstallFlagWithoutADayGetsDayOne) {
    _file.write(R"({"SAVE_ID_BOOL_IS_FIRST_INSTALL": true})");
    _app.initGameConfig();
    _file.reload();
    EXPECT_EQ(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 1);
    EXPECT_TRUE(SaveManage::getInstance()->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
}

// The deep-nesting save file that used to crash every start: logged, kept aside, a clean day 1.
TEST_F(AppDelegateTest, ADamagedSaveFileIsKeptAndTheGameStartsFresh) {
    datatest::LogCapture log;
    _file.write(std::string(200000, '['));
    _app.initGameConfig();
    _file.reload();
    EXPECT_TRUE(log.contains("damaged"));
    // The copy must match byte for byte; the fresh save must not replace the only record of the
    // damaged text.
    EXPECT_EQ(_file.damagedCopy(), std::string(200000, '['));
    EXPECT_EQ(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 1);
}

// A saved day the game cannot use is named in the log and the store is kept as found before the
// day is mended; the other values stay.
TEST_F(AppDelegateTest, AnUnusableSavedDayIsLoggedKeptAndMended) {
    struct Case {
        const char* saved;
        int day;
        const char* logged; // as the store holds it: a float for 1e20
    };
    // Usable days run from 1 to 7. A whole number written as a float or as text keeps its value, a
    // number beyond the range goes to the nearer end, and anything else becomes 1, including 2.5,
    // which is not rounded.
    const Case cases[] = {{"3.0", 3, "3.0"},
                          {R"("3")", 3, R"("3")"},
                          {"1e20", 7, "100000002004087730000.0"},
                          {"-2147483648", 1, "-2147483648"},
                          {"2147483647", 7, "2147483647"},
                          {"0", 1, "0"},
                          {"true", 1, "true"},
                          {R"("three")", 1, R"("three")"},
                          {"2.5", 1, "2.5"}};
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.saved);
        const std::string text =
            std::string(R"({"SAVE_ID_BOOL_IS_FIRST_INSTALL": true, "SAVE_ID_INT_GAME_DAYS": )") + bad.saved +
            R"(, "SAVE_ID_MODULE_KITCHEN_FINISH": 1})";
        // Every pass compares the kept copy with its own text, so a copy left over from the
        // previous case has to be replaced.
        _file.write(text);
        // A new capture for each case keeps a log line of an earlier case from satisfying the
        // check.
        datatest::LogCapture log;
        _app.initGameConfig();
        EXPECT_TRUE(log.contains(std::string("SAVE_ID_INT_GAME_DAYS is ") + bad.logged));
        EXPECT_EQ(_file.damagedCopy(), text);
        _file.reload();
        EXPECT_EQ(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), bad.day);
        EXPECT_EQ(SaveManage::getInstance()->getIntSave(SAVE_ID_MODULE_KITCHEN_FINISH, 0), 1);
    }
}

TEST_F(AppDelegateTest, AUsableSavedDayIsLeftAlone) {
    for (int day = 1; day <= 7; ++day) {
        const std::string text = R"({"SAVE_ID_BOOL_IS_FIRST_INSTALL": true, "SAVE_ID_INT_GAME_DAYS": )" +
                                 std::to_string(day) + "}";
        _file.write(text);
        _app.initGameConfig();
        // Comparing the whole text, not just the day, shows that a good store is neither rewritten
        // nor reformatted.
        EXPECT_EQ(_file.text(), text) << day;
        EXPECT_EQ(_file.damagedCopy(), "") << day;
    }
}

TEST_F(AppDelegateTest, ConfigPutsResFirstOnTheSearchPath) {
    engine::FileUtils::getInstance().setSearchPaths({"root/"});
    _app.initGameConfig();
    const std::vector<std::string>& paths = engine::FileUtils::getInstance().getSearchPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], "res/");
    EXPECT_EQ(paths[1], "root/");
}

TEST_F(AppDelegateTest, ConfigSeedsTheSharedRandomWithWholeSeconds) {
    _app.initGameConfig();
    // Braced initialisers are evaluated left to right, so the array holds the three draws in
    // order. Reseeding with 1700000000123 / 1000 = 1700000000 must then repeat them.
    int drawn[3] = {engine::random(), engine::random(), engine::random()};
    engine::seedRandom(1700000000u);
    EXPECT_EQ(drawn[0], engine::random());
    EXPECT_EQ(drawn[1], engine::random());
    EXPECT_EQ(drawn[2], engine::random());
}

TEST_F(AppDelegateTest, BackgroundAndForegroundOnlyStopAndStartTheFrameLoop) {
    ASSERT_TRUE(_app.applicationDidFinishLaunching());
    // One pass makes the launched scene the running one, so there is a scene and a frame count to
    // compare later.
    director().mainLoop(0.0f);
    engine::Scene* scene = director().getRunningScene();
    std::uint64_t frames = director().getTotalFrames();
    std::string savedText = _file.text();
    // Drops the calls made during launch, so that the empty list below speaks only for the two
    // switches.
    _recorder->clearCalls();

    _app.applicationDidEnterBackground();
    EXPECT_FALSE(director().isAnimating());
    // A pass while stopped must not count as a frame, even though the loop is called with time to
    // spend.
    director().mainLoop(1.0f / 60);
    EXPECT_EQ(director().getTotalFrames(), frames);

    _app.applicationWillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_TRUE(_recorder->getCalls().empty());
    EXPECT_EQ(_file.text(), savedText);
}

TEST(AppDelegateStart, NativeStartReplacesTheApplicationObject) {
    datatest::LogCapture log;
    AppDelegate* first = AppDelegate::nativeStart(nullptr);
    EXPECT_EQ(engine::Application::getInstance(), first);
    EXPECT_TRUE(log.contains("main"));
    AppDelegate* second = AppDelegate::nativeStart(nullptr);
    // The first pointer is compared by address only; it must not be dereferenced once a second
    // start has replaced the object.
    EXPECT_NE(second, first);
    EXPECT_EQ(engine::Application::getInstance(), second);
}

} // namespace
