/*
 * Gives form tests a running scene, a form that records what reaches it, and recorders in place of
 * the audio output and the host. Set-up loads the sound table, installs both recorders and then
 * starts the scene. Tests add forms with addForm and afterwards read the form's lists, hostCalls
 * or popupSounds. The recorders are hung on singletons that outlive a test, so tear-down has to
 * take them off again.
 */
#pragma once

#include "Audio/AudioEngine.h"
#include "Audio/RecordingAudioBackend.h"
#include "Base/Ref.h"
#include "Data/ConfigDataCenter.h"
#include "Entity/SoundList.h"
#include "GUI/Form.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Sound/SoundManage.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"
#include "game/data/DataTestSupport.h"
#include "game/save/TempSaveFile.h"
#include "game/sdk/RecordingHost.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A form that records what the base class does to it.
class TestForm : public Form {
public:
    // Returns null when init fails. The caller does not own the result: a form that stays off the
    // scene must be held in a RefPtr to live past the next step.
    static TestForm* create(WINDOW_ID id, bool backKeyEnabled = true) {
        return initOrRelease(new TestForm(id, backKeyEnabled, true));
    }
    // Goes through the three moves with an initialisation that fails.
    static TestForm* createFailing(WINDOW_ID id) { return initOrRelease(new TestForm(id, true, false)); }

    // The base init runs in full before the failure is reported, so a failing form has done all
    // its set-up work by then.
    bool init() override { return Form::init() && _initSucceeds; }
    bool onKeyReleased(engine::KeyCode keyCode) override {
        keys.push_back(keyCode);
        return Form::onKeyReleased(keyCode);
    }
    void closeForm(engine::Ref* object) override {
        // Recorded before the base call, so the form is not touched again once the base has closed
        // it.
        closedBy.push_back(object);
        Form::closeForm(object);
    }
    void onPressed() { ++presses; }

    std::vector<engine::KeyCode> keys;
    std::vector<engine::Ref*> closedBy;
    int presses = 0;

private:
    TestForm(WINDOW_ID id, bool backKeyEnabled, bool initSucceeds) : Form(id), _initSucceeds(initSucceeds) {
        // Set in the constructor so that the flag already has its value when create runs init.
        _isBackKeyEnabled = backKeyEnabled;
    }
    bool _initSucceeds;
};

// A running scene under the harness, a host that records its calls, the sound table of
// tests/fixtures/form played into a recorder, and a save file of the test's own.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The _folder member is constructed before SetUp runs, so the sound table is read from the
        // fixture folder.
        SoundList::getInstance()->initSoundList(ConfigDataCenter::getInstance()->sound());
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The engine takes ownership in the next statement. This plain pointer is good only until
        // TearDown replaces the backend.
        _audio = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        if (!SoundManage::getInstance()->isSoundOn())
            SoundManage::getInstance()->setSoundOn(true);
        // Drops whatever the set-up made the backend record, so each test counts from zero.
        _audio->clearCalls();

        // "()V" is the JNI signature of a method that takes nothing and returns nothing.
        for (const char* method : {"hideBannerAD", "ExitAD", "showPopAD"})
            _host->offer(method, "()V");
        KivSDK::getInstance()->setHostBridge(_host);

        _scene = engine::Scene::create();
        _harness.director()->runWithScene(_scene);
        _harness.step();
    }
    void TearDown() override {
        KivSDK::getInstance()->setHostBridge(nullptr);
        engine::AudioEngine::getInstance().setBackend(nullptr);
    }

    // Counts exact name matches since SetUp. Nothing resets the list, so a test must allow for
    // calls made by constructing a form.
    int hostCalls(const std::string& method) const {
        return static_cast<int>(
            std::count_if(_host->calls.begin(), _host->calls.end(),
                          [&method](const RecordingHost::Call& call) { return call.name == method; }));
    }
    // Effects played with sound 20's file, none of them remembered or looping.
    int popupSounds() const {
        return static_cast<int>(
            std::count_if(_audio->getCalls().begin(), _audio->getCalls().end(),
                          [](const engine::RecordingAudioBackend::Call& call) {
                              return call.kind == engine::RecordingAudioBackend::Kind::PlayEffect &&
                                     call.file == "sound/popup.ogg" && !call.loop;
                          }));
    }

    // A form of `id` on the running scene.
    TestForm* addForm(WINDOW_ID id, bool backKeyEnabled = true, int zOrder = 0) {
        // The scene keeps the form alive after this. The returned pointer is borrowed and ends
        // with the form's removal unless the test holds a reference.
        TestForm* form = TestForm::create(id, backKeyEnabled);
        _scene->addChild(form, zOrder);
        return form;
    }

    // Members are built in this order and destroyed in reverse, so the data folder and the save
    // file exist before the harness and outlast it.
    datatest::ConfigFolder _folder{QUILLOP_SOURCE_DIR "/tests/fixtures/form"};
    savetest::TempSaveFile _save;
    std::shared_ptr<RecordingHost> _host = std::make_shared<RecordingHost>();
    engine::RecordingAudioBackend* _audio = nullptr;
    engine::TestHarness _harness;
    engine::Scene* _scene = nullptr;
};
