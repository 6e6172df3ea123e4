#include "App/AppDelegate.h"

#include "App/GlobalValues.h"
#include "Base/Log.h"
#include "Data/SaveManage.h"
#include "GUI/Screens/LoadingForm.h"
#include "Platform/Clock.h"
#include "Platform/FileUtils.h"
#include "Platform/Random.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "UI/PictureWarmUp.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
std::unique_ptr<AppDelegate> g_application;
AppDelegate::ViewCreator g_viewCreator;

constexpr float FRAME_INTERVAL = 1.0f / 60.0f;

// The first screen's glyph pictures, and with them the text library and the placeholder table, need
// no window: a helper thread makes them while the window opens, which touches none of them.
void openViewPreparingTheFirstScreen() {
    std::thread preparing(&LoadingForm::preparePictures);
    g_viewCreator(AppDelegate::WINDOW_TITLE);
    preparing.join();
}
} // namespace

AppDelegate* AppDelegate::nativeStart(void* /*nativeEnvironment*/) {
    engine::logDebug("main: native start, creating the application");
    g_application = std::make_unique<AppDelegate>();
    return g_application.get();
}

void AppDelegate::setViewCreator(ViewCreator creator) {
    g_viewCreator = std::move(creator);
}

void AppDelegate::initGLContextAttrs() {
    setGLContextAttrs({8, 8, 8, 8, 24, 8, 0});
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // Before the view: the first screen is prepared on the final search paths.
    initGameConfig();
    if (g_viewCreator)
        openViewPreparingTheFirstScreen();
    engine::Size frame = director->getFrameSize();
    director->setDisplayStats(false);
    director->setAnimationInterval(FRAME_INTERVAL);
    director->setDesignResolutionSize({GAME_DEFAULT_W, GAME_DEFAULT_H});
    GAME_DESTINY_X = frame.width / GAME_DEFAULT_W;
    GAME_DESTINY_Y = frame.height / GAME_DEFAULT_H;
    director->runWithScene(createFirstScene());
    warmPicturesAfterFirstFrame();
    return true;
}

AppDelegate::~AppDelegate() {
    stopWarmingPictures();
}

namespace {
// The screens after the title come first, then every other layout and skeleton.
std::vector<std::string> filesToWarm() {
    std::vector<std::string> files = {"ui/UI_Home.csb",           "skeleton/home/fengmian.json",
                                      "skeleton/hero/hero.json",  "ui/UI_Hall.csb",
                                      "skeleton/boys/juese.json", "ui/UI_NavMenu.csb",
                                      "ui/UI_Guide.csb"};
    for (const auto& [folder, extension] :
         {std::pair{"skeleton/rooms", ".json"}, {"ui", ".csb"}, {"skeleton", ".json"}})
        for (std::string& file : engine::ui::PictureWarmUp::filesIn(folder, extension))
            if (std::find(files.begin(), files.end(), file) == files.end())
                files.push_back(std::move(file));
    return files;
}
} // namespace

void AppDelegate::warmPicturesAfterFirstFrame() {
    stopWarmingPictures();
    engine::Director* director = engine::Director::getInstance();
    // The folders are read after the first frame too.
    auto warmUp = std::make_shared<std::optional<engine::ui::PictureWarmUp>>();
    auto updater = std::make_shared<int>(0);
    const std::uint64_t firstFrame = director->getTotalFrames();
    *updater = director->addFrameUpdater([warmUp, updater, firstFrame](float) {
        engine::Director* running = engine::Director::getInstance();
        if (running->getTotalFrames() == firstFrame)
            return;
        if (!*warmUp)
            warmUp->emplace(filesToWarm());
        (*warmUp)->step(PICTURES_WARMED_PER_FRAME);
        if ((*warmUp)->isDone())
            running->removeFrameUpdater(*updater);
    });
    _warmUpdater = *updater;
}

void AppDelegate::stopWarmingPictures() {
    engine::Director* director = engine::Director::peekInstance();
    if (_warmUpdater && director)
        director->removeFrameUpdater(_warmUpdater);
    _warmUpdater = 0;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

void AppDelegate::initGameConfig() {
    engine::seedRandom(static_cast<unsigned int>(engine::wallClockMillis() / 1000));
    engine::FileUtils::getInstance().addSearchPath("res", true);
    SaveManage* save = SaveManage::getInstance();
    save->mendGameDay();
    // A store whose first run was cut between its two values (older builds flushed them apart) has
    // the flag but no day: it gets its day 1 now.
    bool dayMissing = save->getIntSave(SAVE_ID_INT_GAME_DAYS, 0) < 1;
    if (save->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false) && !dayMissing)
        return;
    SaveManage::Batch firstRun;
    save->setBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, true);
    save->setIntSave(SAVE_ID_INT_GAME_DAYS, 1);
}

engine::Scene* AppDelegate::createFirstScene() {
    return LoadingForm::scene();
}
