#pragma once

#include "Audio/AudioEngine.h"
#include "Audio/RecordingAudioBackend.h"
#include "Data/ConfigDataCenter.h"
#include "Data/SaveManage.h"
#include "Entity/AniList.h"
#include "Entity/ItemList.h"
#include "Entity/MessageList.h"
#include "Entity/Player.h"
#include "Entity/RoleList.h"
#include "Entity/SoundList.h"
#include "GUI/Screens/GameScene.h"
#include "GUI/Screens/NavMenuForm.h"
#include "GUI/Screens/UIGuideForm.h"
#include "GUI/Screens/WindowForms.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"
#include "UI/Widget.h"
#include "game/data/DataTestSupport.h"
#include "game/save/TempSaveFile.h"
#include "game/sdk/RecordingHost.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

// A form of any id that counts how often it was built.
class StubForm : public Form {
public:
    StubForm(int id, bool initSucceeds) : Form(static_cast<WINDOW_ID>(id)), _initSucceeds(initSucceeds) {
        setName("Form_Stub_" + std::to_string(id));
        ++built()[id];
    }
    bool init() override { return Form::init() && _initSucceeds; }
    static std::map<int, int>& built() {
        static std::map<int, int> counts;
        return counts;
    }

private:
    bool _initSucceeds;
};

// Stands a stub form in for an id's entry of the table of window ids while it lives.
class StubWindowForm {
public:
    explicit StubWindowForm(int id, bool initSucceeds = true)
        : _id(id), _previous(WindowForms::replaceForm(id, [id, initSucceeds]() -> Form* {
              return Form::initOrRelease(new StubForm(id, initSucceeds));
          })) {}
    ~StubWindowForm() { WindowForms::replaceForm(_id, _previous); }
    StubWindowForm(const StubWindowForm&) = delete;
    StubWindowForm& operator=(const StubWindowForm&) = delete;

private:
    int _id;
    WindowForms::FormFactory _previous;
};

// A title screen of its own ("Scene_Home") while it lives.
class StubHomeScene {
public:
    StubHomeScene()
        : _previous(WindowForms::replaceScene(WINDOW_ID_HOME, [] {
              engine::Scene* scene = engine::Scene::create();
              scene->setName("Scene_Home");
              return scene;
          })) {}
    ~StubHomeScene() { WindowForms::replaceScene(WINDOW_ID_HOME, _previous); }
    StubHomeScene(const StubHomeScene&) = delete;
    StubHomeScene& operator=(const StubHomeScene&) = delete;

private:
    WindowForms::SceneFactory _previous;
};

// The game's own data (res/) and catalogues, a host that records its calls (with or without a native
// advertisement ready), sounds played into a recorder, a save file of the test's own, and a game
// scene running under the harness when the test asks for one.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigDataCenter* config = ConfigDataCenter::getInstance();
        ItemList::getInstance()->initItemList();
        AniList::getInstance()->initAniList(config->animation());
        MessageList::getInstance()->initMessageList(config->message());
        RoleList::getInstance()->initItemList(config->roles());
        SoundList::getInstance()->initSoundList(config->sound());
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        _audio = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        if (!SoundManage::getInstance()->isSoundOn())
            SoundManage::getInstance()->setSoundOn(true);
        offerHost(false);
        Player::getInstance()->reset();
        StubForm::built().clear();
    }
    void TearDown() override {
        _harness.director()->end();
        _harness.step();
        KivSDK::getInstance()->setHostBridge(nullptr);
        engine::AudioEngine::getInstance().setBackend(nullptr);
    }

    // A new host; `nativeAd` is its answer to "a native advertisement is loaded" and "place it over
    // boards".
    void offerHost(bool nativeAd) {
        _host = std::make_shared<RecordingHost>();
        for (const char* method : {"hideBannerAD", "showPopAD", "ExitAD", "showNativeAdForLoading",
                                   "hideNativeAd", "showNativeAd", "comment"})
            _host->offer(method, "()V");
        _host->offer("showNativeAdWithRect", "(IIIII)V");
        _host->offer("isNativeLoaded", "()Z", nativeAd);
        _host->offer("isNativeWithPop", "()Z", nativeAd);
        KivSDK::getInstance()->setHostBridge(_host);
    }
    int hostCalls(const std::string& method) const {
        return static_cast<int>(
            std::count_if(_host->calls.begin(), _host->calls.end(),
                          [&method](const RecordingHost::Call& call) { return call.name == method; }));
    }
    void clearHostCalls() { _host->calls.clear(); }

    // Effects and music started with the file of a sound id.
    int played(int soundId) const {
        const Sound* sound = SoundList::getInstance()->getSoundByID(soundId);
        const std::string file = sound ? sound->soundFile() : std::string("?");
        return static_cast<int>(
            std::count_if(_audio->getCalls().begin(), _audio->getCalls().end(),
                          [&file](const engine::RecordingAudioBackend::Call& call) {
                              return (call.kind == engine::RecordingAudioBackend::Kind::PlayEffect ||
                                      call.kind == engine::RecordingAudioBackend::Kind::PlayMusic) &&
                                     call.file == file;
                          }));
    }

    bool isRunningScene(const std::string& name) const {
        engine::Scene* scene = _harness.director()->getRunningScene();
        return scene && scene->getName() == name;
    }
    engine::Node* currentForm() const { return _gameScene ? _gameScene->getCurrentFormNode() : nullptr; }
    std::string currentFormName() const { return currentForm() ? currentForm()->getName() : std::string(); }

    GameScene* runGameScene() {
        _gameScene = GameScene::scene();
        _harness.director()->runWithScene(_gameScene);
        _harness.step();
        return _gameScene;
    }

    // The visible node of a path in the running scene; fails the test when there is none.
    engine::Node* visible(const std::string& path) {
        engine::Node* node = _harness.findVisibleByPath(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    bool isShown(const std::string& path) { return _harness.findVisibleByPath(path) != nullptr; }
    void tapNode(const std::string& path) {
        if (engine::Node* node = visible(path))
            _harness.tap(engine::TestHarness::centreOf(node));
    }

    static void setDay(int day) { SaveManage::getInstance()->setIntSave(SAVE_ID_INT_GAME_DAYS, day); }
    static void finishRoom(int moduleId) {
        SaveManage::getInstance()->setIntSave(static_cast<SAVE_ID>(moduleId + 4), 1);
    }

    datatest::ConfigFolder _folder{QUILLOP_SOURCE_DIR "/res"};
    savetest::TempSaveFile _save;
    std::shared_ptr<RecordingHost> _host;
    engine::RecordingAudioBackend* _audio = nullptr;
    engine::TestHarness _harness;
    GameScene* _gameScene = nullptr;
};
