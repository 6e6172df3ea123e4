#include "App/AppDelegate.h"

#include "App/GlobalValues.h"
#include "Base/Log.h"
#include "Data/SaveManage.h"
#include "Drawing/Renderer.h"
#include "GUI/Screens/AlertDialog.h"
#include "GUI/Screens/GameScene.h"
#include "GUI/Screens/LoadingForm.h"
#include "GUI/Screens/NavMenuForm.h"
#include "GUI/Screens/WindowForms.h"
#include "Platform/Clock.h"
#include "Platform/FileUtils.h"
#include "Platform/Random.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "UI/PictureWarmUp.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
std::unique_ptr<AppDelegate> g_application;
AppDelegate::ViewCreator g_viewCreator;

constexpr float FRAME_INTERVAL = 1.0f / 60.0f;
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
    if (g_viewCreator)
        g_viewCreator(WINDOW_TITLE);
    engine::Size frame = director->getFrameSize();
    director->setDisplayStats(false);
    director->setAnimationInterval(FRAME_INTERVAL);
    director->setDesignResolutionSize({GAME_DEFAULT_W, GAME_DEFAULT_H});
    GAME_DESTINY_X = frame.width / GAME_DEFAULT_W;
    GAME_DESTINY_Y = frame.height / GAME_DEFAULT_H;
    initGameConfig();
    director->runWithScene(createFirstScene());
    warmPicturesAfterFirstFrame();
    return true;
}

AppDelegate::~AppDelegate() {
    stopWarmingPictures();
}

namespace {
// The screens after the title, the hall's rooms among them: made and uploaded first.
std::vector<std::string> hallFiles() {
    std::vector<std::string> files = {WindowForms::layoutOf(WINDOW_ID_HALL)};
    for (std::string& room : engine::ui::PictureWarmUp::filesIn("skeleton/rooms", ".json"))
        files.push_back(std::move(room));
    return files;
}

std::vector<std::string> firstScreensFiles() {
    std::vector<std::string> files = {"ui/UI_Home.csb", "skeleton/home/fengmian.json",
                                      "skeleton/hero/hero.json"};
    for (std::string& file : hallFiles())
        files.push_back(std::move(file));
    for (const char* file : {"skeleton/boys/juese.json", "ui/UI_NavMenu.csb", "ui/UI_Guide.csb"})
        files.emplace_back(file);
    return files;
}

// Every other layout and skeleton.
std::vector<std::string> otherFiles(const std::vector<std::string>& first) {
    std::vector<std::string> files;
    for (const auto& [folder, extension] : {std::pair{"ui", ".csb"}, {"skeleton", ".json"}})
        for (std::string& file : engine::ui::PictureWarmUp::filesIn(folder, extension))
            if (std::find(first.begin(), first.end(), file) == first.end() &&
                std::find(files.begin(), files.end(), file) == files.end())
                files.push_back(std::move(file));
    return files;
}

// The rooms' hubs: each ends in the room-done popup, built at once, as the hall after it is.
constexpr std::array ROOM_HUBS = {WINDOW_ID_PARLOUR,     WINDOW_ID_TOILET,   WINDOW_ID_KITCHEN,
                                  WINDOW_ID_LIVING_ROOM, WINDOW_ID_BATHROOM, WINDOW_ID_BASEMENT};

// The game scene's form `form` is about to show (while the loading overlay shows) or shows: its
// layout, and the layout of what follows it without an overlay.
std::vector<std::string> nextScreensFiles(int form) {
    std::vector<std::string> files;
    if (std::string layout = WindowForms::layoutOf(form); !layout.empty())
        files.push_back(std::move(layout));
    if (std::find(ROOM_HUBS.begin(), ROOM_HUBS.end(), form) != ROOM_HUBS.end())
        files.push_back(WindowForms::layoutOf(WINDOW_ID_CELEBRATE));
    if (form == WINDOW_ID_HALL)
        files.emplace_back(AlertDialog::LAYOUT); // the rating dialog, a second after the hall opens
    if (form == WINDOW_ID_CELEBRATE) {
        for (std::string& file : hallFiles())
            files.push_back(std::move(file));
        files.emplace_back(NavMenuForm::TASK_BOARD_LAYOUT); // the hall shows the day's board again
    }
    return files;
}
} // namespace

void AppDelegate::warmPicturesAfterFirstFrame() {
    stopWarmingPictures();
    engine::Director* director = engine::Director::getInstance();
    // The first frame, a frame that switches screens and the first frame drawn after it are costly
    // enough: they warm nothing. The folders are read after the first frame too.
    auto warmUp = std::make_shared<std::optional<engine::ui::PictureWarmUp>>();
    _warmUpdater = director->addFrameUpdater([warmUp, shown = static_cast<const engine::Node*>(nullptr),
                                              loadingForm = -1, settled = false](float) mutable {
        GameScene* game = GameScene::running();
        engine::Director* running = engine::Director::getInstance();
        const engine::Node* showing = game ? game->getCurrentFormNode() : running->getRunningScene();
        if (showing != shown) {
            shown = showing;
            settled = false;
            return;
        }
        if (!settled) {
            settled = running->isDrawing();
            if (settled)
                return;
        }
        if (!*warmUp)
            warmUp->emplace(
                firstScreensFiles(), otherFiles(firstScreensFiles()),
                [](engine::Texture* picture) { return engine::Renderer::getInstance().upload(picture); });
        if (game && game->getCurrentForm() != loadingForm) {
            loadingForm = game->getCurrentForm();
            (*warmUp)->prefer(nextScreensFiles(loadingForm));
        }
        (*warmUp)->step(PICTURES_WARMED_PER_FRAME);
    });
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
