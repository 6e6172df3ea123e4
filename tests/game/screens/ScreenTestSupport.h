#pragma once

#include "Audio/AudioEngine.h"
#include "Audio/RecordingAudioBackend.h"
#include "Base/AutoreleasePool.h"
#include "Data/ConfigDataCenter.h"
#include "Data/JsonReader.h"
#include "Entity/ItemList.h"
#include "Entity/MessageList.h"
#include "Entity/RoleList.h"
#include "Entity/SoundList.h"
#include "Platform/FileUtils.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Sound/SoundManage.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"
#include "UI/Text.h"
#include "UI/Widget.h"
#include "game/save/TempSaveFile.h"
#include "game/sdk/RecordingHost.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The game's own data (res/), a save file of the test's own, a host that records its calls, sound
// played into a recorder, and a running scene under the harness. Screens are played on it through
// injected touches, so each test also proves that the layouts hold the nodes the screens use.
class ScreenTest : public ::testing::Test {
protected:
    static inline const std::string RES = QUILLOP_SOURCE_DIR "/res";

    ScreenTest() : _savedPaths(engine::FileUtils::getInstance().getSearchPaths()) {
        engine::FileUtils::getInstance().setSearchPaths({RES});
        JsonReader::getInstance()->purgeAll();
        ConfigDataCenter* data = ConfigDataCenter::getInstance();
        ItemList::getInstance()->initItemList();
        MessageList::getInstance()->initMessageList(data->message());
        RoleList::getInstance()->initItemList(data->roles());
        SoundList::getInstance()->initSoundList(data->sound());
    }
    ~ScreenTest() override {
        engine::AutoreleasePool::getInstance().clear();
        JsonReader::getInstance()->purgeAll();
        engine::FileUtils::getInstance().setSearchPaths(_savedPaths);
    }

    void SetUp() override {
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        _audio = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        if (!SoundManage::getInstance()->isSoundOn())
            SoundManage::getInstance()->setSoundOn(true);
        _audio->clearCalls();
        KivSDK::getInstance()->setHostBridge(_host);
        _scene = engine::Scene::create();
        _harness.director()->runWithScene(_scene);
        _harness.step();
    }
    void TearDown() override {
        KivSDK::getInstance()->setHostBridge(nullptr);
        engine::AudioEngine::getInstance().setBackend(nullptr);
    }

    engine::Node* find(const std::string& name) const { return _harness.findByName(name); }
    template <typename T> T* findAs(const std::string& name) const { return dynamic_cast<T*>(find(name)); }
    std::string textOf(const std::string& name) const {
        auto* text = findAs<engine::ui::Text>(name);
        return text ? text->getString() : "<no text " + name + ">";
    }
    engine::Vec2 centreOf(const engine::Node* node) const {
        return node ? node->getBoundingBoxInWorld().origin +
                          engine::Vec2(node->getBoundingBoxInWorld().size.width / 2,
                                       node->getBoundingBoxInWorld().size.height / 2)
                    : engine::Vec2();
    }
    void tapNode(const std::string& name) { _harness.tap(centreOf(find(name))); }

    int hostCalls(const std::string& method) const {
        return static_cast<int>(
            std::count_if(_host->calls.begin(), _host->calls.end(),
                          [&](const RecordingHost::Call& call) { return call.name == method; }));
    }
    // Effects and music started with the sound row's file, by sound key.
    int played(const std::string& file) const {
        return static_cast<int>(
            std::count_if(_audio->getCalls().begin(), _audio->getCalls().end(),
                          [&](const engine::RecordingAudioBackend::Call& call) {
                              return (call.kind == engine::RecordingAudioBackend::Kind::PlayEffect ||
                                      call.kind == engine::RecordingAudioBackend::Kind::PlayMusic) &&
                                     call.file.find(file) != std::string::npos;
                          }));
    }

    savetest::TempSaveFile _save;
    std::vector<std::string> _savedPaths;
    std::shared_ptr<RecordingHost> _host = std::make_shared<RecordingHost>();
    engine::RecordingAudioBackend* _audio = nullptr;
    engine::LogCapture _log;
    engine::TestHarness _harness;
    engine::Scene* _scene = nullptr;
};
