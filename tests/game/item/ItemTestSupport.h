#pragma once

#include "Audio/AudioEngine.h"
#include "Audio/RecordingAudioBackend.h"
#include "Data/ConfigDataCenter.h"
#include "Entity/AniList.h"
#include "Entity/ItemList.h"
#include "Entity/SoundList.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Stroke/CTouchManager.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Sound/SoundManage.h"
#include "Testing/TestHarness.h"
#include "UI/ImageView.h"
#include "UI/Layout.h"
#include "UI/LayoutLoader.h"
#include "UI/Timeline.h"
#include "game/data/DataTestSupport.h"
#include "game/save/TempSaveFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace itemtest {

using Sounds = std::vector<std::string>;
using Calls = std::vector<std::string>;

inline void expectNear(const engine::Vec2& actual, const engine::Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// A running scene holding the game panel of ui/UI_Bench.csb: a 40 x 40 tool placeholder centred at
// (100, 100) and two 80 x 80 targets anchored at their lower-left corners, A at (500, 100) with tag 1
// and B at (700, 300) with tag 1 and scale 0.5. The catalogues read tests/fixtures/item; sounds go
// to a recorder.
class ItemTest : public ::testing::Test {
protected:
    static constexpr engine::Vec2 HOME{100, 100};

    ItemTest() {
        ItemList::getInstance()->initItemList();
        AniList::getInstance()->initAniList(ConfigDataCenter::getInstance()->animation());
        SoundList::getInstance()->initSoundList(ConfigDataCenter::getInstance()->sound());
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        _recorder = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        if (!SoundManage::getInstance()->isSoundOn())
            SoundManage::getInstance()->setSoundOn(true);

        _scene = engine::Scene::create();
        _harness.director()->runWithScene(_scene);
        _panel = engine::ui::LayoutLoader::createNode("ui/UI_Bench.csb");
        _scene->addChild(_panel);
        _placeholder = findWidget<engine::ui::ImageView>("Img_Tool");
        _targetA = findWidget<engine::ui::Layout>("Img_TargetA");
        _targetB = findWidget<engine::ui::Layout>("Img_TargetB");
        _harness.step();
        _recorder->clearCalls();
    }
    ~ItemTest() override { engine::AudioEngine::getInstance().setBackend(nullptr); }

    // An extra 80 x 80 target of tag 1 anchored at its lower-left corner.
    engine::ui::Layout* addTarget(const std::string& name, const engine::Vec2& origin) {
        auto* target = engine::ui::Layout::create();
        target->setName(name);
        target->setContentSize(engine::Size(80, 80));
        target->setPosition(origin);
        target->setTag(1);
        _panel->addChild(target);
        return target;
    }

    template <typename Kind> Kind* findWidget(const std::string& name) const {
        auto* widget = dynamic_cast<Kind*>(engine::TestHarness::findByName(_panel, name));
        EXPECT_NE(widget, nullptr) << name << " in ui/UI_Bench.csb";
        return widget;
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
    engine::Node* _panel = nullptr;
    engine::ui::ImageView* _placeholder = nullptr;
    engine::ui::Layout* _targetA = nullptr;
    engine::ui::Layout* _targetB = nullptr;
};

// The timeline a tool runs on its render (action tag 10000), or null.
inline engine::ui::Timeline* timelineOf(const ItemWidget* tool) {
    engine::Node* render = tool->getRender();
    return render ? dynamic_cast<engine::ui::Timeline*>(render->getActionByTag(10000)) : nullptr;
}

// The tool animation whose frames the timeline is on, with " playing" while it plays
// ("aniHit playing", "aniRelease").
inline std::string animationOf(const ItemWidget* tool) {
    static const char* const names[] = {"aniStand",   "aniTouch",        "aniDraging", "aniRelease",
                                        "aniTrigger", "aniTriggerStand", "aniHit"};
    const engine::ui::Timeline* timeline = timelineOf(tool);
    if (!timeline)
        return "no timeline";
    for (const char* name : names) {
        const engine::ui::AnimationInfo info = timeline->getAnimationInfo(name);
        if (timeline->IsAnimationInfoExists(name) && info.startIndex == timeline->getStartFrame() &&
            info.endIndex == timeline->getEndFrame())
            return std::string(name) + (timeline->isPlaying() ? " playing" : "");
    }
    return "other frames";
}

// The gesture input layer among the tool's children, or null.
inline CTouchManager* touchManagerOf(const ItemWidget* tool) {
    for (engine::Node* child : tool->getChildren()) {
        if (auto* layer = dynamic_cast<CTouchManager*>(child))
            return layer;
    }
    return nullptr;
}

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
