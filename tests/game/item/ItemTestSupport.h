#pragma once

#include "Audio/AudioEngine.h"
#include "Audio/RecordingAudioBackend.h"
#include "Data/ConfigDataCenter.h"
#include "Entity/ItemList.h"
#include "Entity/SoundList.h"
#include "GUI/Item/ItemFactory.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Sound/SoundManage.h"
#include "Testing/TestHarness.h"
#include "UI/ImageView.h"
#include "UI/Layout.h"
#include "game/data/DataTestSupport.h"
#include "game/save/TempSaveFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace itemtest {

// A running scene holding a game panel with a 40 x 40 tool placeholder centred at (100, 100) and two
// 80 x 80 targets anchored at their lower-left corners: A at (500, 100) with tag 1, B at (700, 300)
// with tag 1 and scale 0.5. The catalogues read tests/fixtures/item; sounds go to a recorder.
class ItemTest : public ::testing::Test {
protected:
    static constexpr engine::Vec2 HOME{100, 100};

    ItemTest() {
        ItemList::getInstance()->initItemList();
        SoundList::getInstance()->initSoundList(ConfigDataCenter::getInstance()->sound());
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        _recorder = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        if (!SoundManage::getInstance()->isSoundOn())
            SoundManage::getInstance()->setSoundOn(true);

        _scene = engine::Scene::create();
        _harness.director()->runWithScene(_scene);
        _panel = engine::ui::Layout::create();
        _panel->setName("Panel_Game");
        _panel->setAnchorPoint(engine::Vec2(0, 0));
        _panel->setContentSize(engine::Size(960, 640));
        _scene->addChild(_panel);
        _placeholder = engine::ui::ImageView::create();
        _placeholder->setName("Img_Tool");
        _placeholder->ignoreContentAdaptWithSize(false);
        _placeholder->setContentSize(engine::Size(40, 40));
        _placeholder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        _placeholder->setPosition(HOME);
        _panel->addChild(_placeholder);
        _targetA = addTarget("Img_TargetA", engine::Vec2(500, 100), 1.0f);
        _targetB = addTarget("Img_TargetB", engine::Vec2(700, 300), 0.5f);
        _harness.step();
        _recorder->clearCalls();
    }
    ~ItemTest() override { engine::AudioEngine::getInstance().setBackend(nullptr); }

    engine::ui::Layout* addTarget(const std::string& name, const engine::Vec2& origin, float scale) {
        auto* target = engine::ui::Layout::create();
        target->setName(name);
        target->setAnchorPoint(engine::Vec2(0, 0));
        target->setContentSize(engine::Size(80, 80));
        target->setPosition(origin);
        target->setScale(scale);
        target->setTag(1);
        _panel->addChild(target);
        return target;
    }

    ItemWidget* makeTool(EGameItemType type, int itemId) {
        return ItemFactory::getInstance()->create(_placeholder, type, itemId);
    }

    // The sound files started since the last call, "+" marking a looping one, and "stop" for every
    // stop of all effects.
    std::vector<std::string> takeSounds() {
        std::vector<std::string> sounds;
        for (const auto& call : _recorder->getCalls()) {
            if (call.kind == engine::RecordingAudioBackend::Kind::PlayEffect)
                sounds.push_back(call.file + (call.loop ? "+" : ""));
            else if (call.kind == engine::RecordingAudioBackend::Kind::StopAllEffects)
                sounds.push_back("stop");
        }
        _recorder->clearCalls();
        return sounds;
    }

    static std::string sound(const std::string& name) { return "sound/" + name + ".ogg"; }

    datatest::ConfigFolder _folder{QUILLOP_SOURCE_DIR "/tests/fixtures/item"};
    savetest::TempSaveFile _save;
    engine::TestHarness _harness;
    engine::RecordingAudioBackend* _recorder = nullptr;
    engine::Scene* _scene = nullptr;
    engine::ui::Layout* _panel = nullptr;
    engine::ui::ImageView* _placeholder = nullptr;
    engine::ui::Layout* _targetA = nullptr;
    engine::ui::Layout* _targetB = nullptr;
};

// Counts the runs of each callback of a tool.
struct CallbackLog {
    std::vector<std::string> calls;

    void attach(ItemWidget* tool) {
        tool->setOnItemTouchCallback([this](ItemWidget*) { calls.push_back("touch"); });
        tool->setOnItemTriggerCallback([this](ItemWidget*) { calls.push_back("trigger"); });
        tool->setOnFinishTriggerAnimationCallback([this](ItemWidget*) { calls.push_back("finish"); });
        tool->setOnItemReleaseCallback([this](ItemWidget*) { calls.push_back("release"); });
        tool->setOnItemHitCallback([this](ItemWidget*) { calls.push_back("hit"); });
        tool->setOnItemHitBeganCallback([this](ItemWidget*) { calls.push_back("hitBegan"); });
        tool->setOnItemHitEndCallback([this](ItemWidget*) { calls.push_back("hitEnd"); });
        tool->setOnItemClickCallback([this](ItemWidget*) { calls.push_back("click"); });
    }
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

} // namespace itemtest
