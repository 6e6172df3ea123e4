#pragma once

#include "Audio/AudioEngine.h"
#include "Audio/RecordingAudioBackend.h"
#include "Common/GTools.h"
#include "Data/ConfigDataCenter.h"
#include "Data/JsonReader.h"
#include "Data/SaveManage.h"
#include "Entity/AniList.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "Entity/SoundList.h"
#include "GUI/Kit/HubCore.h"
#include "GUI/Kit/RoomServices.h"
#include "Platform/FileUtils.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Sound/SoundManage.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"
#include "UI/Layout.h"
#include "UI/Widget.h"
#include "game/save/TempSaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace roomtest {

inline bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
inline int countOf(const std::vector<int>& ids, int id) {
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}
inline bool anyNarrator(const std::vector<int>& ids, int first, int last) {
    return std::any_of(ids.begin(), ids.end(), [=](int id) { return id >= first && id <= last; });
}
// The hubs' narrator ranges.
inline bool terribleNarrator(const std::vector<int>& ids) {
    return anyNarrator(ids, 1006, 1008);
}
inline bool cleanUpNarrator(const std::vector<int>& ids) {
    return anyNarrator(ids, 1010, 1012);
}
inline bool moduleFinishNarrator(const std::vector<int>& ids) {
    return anyNarrator(ids, 1014, 1016);
}

// What the rooms asked of the screens around them, one line each: "win 70", "welldone",
// "slide", "click", "indicator", "hide".
struct ServiceLog {
    std::vector<std::string> calls;
    std::function<void()> closeWelldone;
    engine::Vec2 slideFrom, slideTo, lastPoint;

    void install() {
        RoomServices services;
        services.showWinForm = [this](int id) { calls.push_back("win " + std::to_string(id)); };
        services.showWelldone = [this](std::function<void()> onClose) {
            calls.push_back("welldone");
            closeWelldone = std::move(onClose);
        };
        services.showSlideGuide = [this](const engine::Vec2& from, const engine::Vec2& to) {
            calls.push_back("slide");
            slideFrom = from;
            slideTo = to;
        };
        services.showClick = [this](const engine::Vec2& point) {
            calls.push_back("click");
            lastPoint = point;
        };
        services.showIndicator = [this](const engine::Vec2& point) {
            calls.push_back("indicator");
            lastPoint = point;
        };
        services.hideTrack = [this] { calls.push_back("hideTrack"); };
        RoomServices::set(std::move(services));
    }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    bool has(const std::string& call) const { return count(call) > 0; }
};

// The game's own res folder (tool animations from tests/fixtures/rooms where res has none yet), a
// running scene, fresh catalogues and visit, a save file of the test's own, sounds recorded by id
// and the room services recorded.
class RoomTest : public ::testing::Test {
protected:
    static constexpr int HERO_TAP_SOUND = 23;
    static constexpr int ROOM_DONE_SOUND = 28;

    // A return to the hub from `object`, with `fixed` already repaired.
    static void returnFrom(int object, std::vector<int> fixed, bool repaired = true) {
        Player::getInstance()->fixedSubModules = std::move(fixed);
        Player::getInstance()->startFixSubModule(object);
        Player::getInstance()->justFinished = repaired;
    }
    // The hero's touch panel.
    static engine::ui::Widget* heroPanel(engine::Node* hero) {
        for (engine::Node* child : hero->getChildren())
            if (auto* panel = dynamic_cast<engine::ui::Layout*>(child))
                return panel;
        return nullptr;
    }
    // The done room's hero tapped: one tap sound, the finish key saved 1.0 s later with the room-done
    // sound, and the room-done popup `popupAfter` seconds after that.
    void expectHeroTapFinishesTheRoom(HubCore& hub, SAVE_ID finishKey, float popupAfter) {
        _harness.tap(centre(heroPanel(hub.hero())));
        EXPECT_EQ(countOf(takeSounds(), HERO_TAP_SOUND), 1);
        _harness.advance(0.95f);
        EXPECT_EQ(SaveManage::getInstance()->getIntSave(finishKey, 0), 0);
        _harness.advance(0.1f);
        EXPECT_EQ(SaveManage::getInstance()->getIntSave(finishKey, 0), 1);
        EXPECT_TRUE(contains(takeSounds(), ROOM_DONE_SOUND));
        _harness.advance(popupAfter - 0.1f);
        EXPECT_FALSE(_services.has("win 12"));
        _harness.advance(0.1f);
        EXPECT_EQ(_services.count("win 12"), 1) << popupAfter << " s after the result";
    }
    RoomTest() : _savedPaths(engine::FileUtils::getInstance().getSearchPaths()) {
        engine::FileUtils::getInstance().setSearchPaths(
            {QUILLOP_SOURCE_DIR "/res", QUILLOP_SOURCE_DIR "/tests/fixtures/rooms"});
        JsonReader::getInstance()->purgeAll();
        ItemList::getInstance()->initItemList();
        AniList::getInstance()->initAniList(ConfigDataCenter::getInstance()->animation());
        SoundList::getInstance()->initSoundList(ConfigDataCenter::getInstance()->sound());
        Player::getInstance()->reset();
        Player::getInstance()->roleId = 1;
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        _recorder = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        if (!SoundManage::getInstance()->isSoundOn())
            SoundManage::getInstance()->setSoundOn(true);
        _services.install();
        _scene = engine::Scene::create();
        _harness.director()->runWithScene(_scene);
        _harness.step();
        _recorder->clearCalls();
    }
    ~RoomTest() override {
        RoomServices::set({});
        engine::AudioEngine::getInstance().setBackend(nullptr);
        Player::getInstance()->reset();
        JsonReader::getInstance()->purgeAll();
        engine::FileUtils::getInstance().setSearchPaths(_savedPaths);
    }

    // Sound ids of the effects started since the last call, in order.
    std::vector<int> takeSounds() {
        std::map<std::string, int> idOfFile;
        for (const Sound* sound : SoundList::getInstance()->getAllSounds())
            idOfFile.try_emplace(sound->soundFile(), sound->SoundID);
        std::vector<int> ids;
        for (const auto& call : _recorder->getCalls())
            if (call.kind == engine::RecordingAudioBackend::Kind::PlayEffect)
                ids.push_back(idOfFile.count(call.file) ? idOfFile[call.file] : -1);
        _recorder->clearCalls();
        return ids;
    }
    engine::Node* find(const std::string& name, engine::Node* under = nullptr) const {
        engine::Node* found = engine::TestHarness::findByName(under ? under : _scene, name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    engine::ui::Widget* widget(const std::string& name, engine::Node* under = nullptr) const {
        return dynamic_cast<engine::ui::Widget*>(find(name, under));
    }
    static engine::Vec2 centre(const engine::Node* node) {
        const engine::Rect box = GTools::getInstance()->toWorldRect(node);
        return engine::Vec2(box.getMidX(), box.getMidY());
    }
    void dragOnto(const engine::Node* from, const engine::Node* to, int moves = 8) {
        _harness.drag(centre(from), centre(to), 0.3f, moves);
    }
    // A dropped part flies onto its target (1000 units a second) and hides as it lands: frames up to
    // that one, or a second when it flies home.
    void dropOnto(const engine::Node* from, const engine::Node* to) {
        dragOnto(from, to);
        for (int frame = 0; frame < 60 && from->isVisible(); ++frame)
            _harness.step();
    }
    // Back and forth over `to` after arriving from `from`, `moves` moves in all.
    void rub(const engine::Node* from, const engine::Node* to, int moves) {
        const engine::Vec2 start = centre(from), target = centre(to);
        _harness.touchDown(0, start);
        _harness.touchMove(0, target);
        for (int i = 0; i < moves; ++i)
            _harness.touchMove(0, target + engine::Vec2(i % 2 == 0 ? 6.0f : -6.0f, 0));
        _harness.touchUp(0, target);
    }
    // Marks now as time 0 of advanceTo.
    void markTime() { _mark = _harness.framesStepped(); }
    // Frames up to `seconds` after the mark (whole frames, rounded up).
    void advanceTo(float seconds) {
        const auto target = static_cast<std::uint64_t>(std::ceil(seconds * 60.0f - 1e-3f));
        const std::uint64_t done = _harness.framesStepped() - _mark;
        if (target > done)
            _harness.step(static_cast<int>(target - done));
    }
    bool loggedMissingNode() const { return _log.contains("no node"); }
    // From the hero's arrival (the mark): the three puffs' sounds at 0.1, 0.6 and 1.1 s, then the hub
    // ready (state 2) between 1.55 and 1.65 s.
    template <typename Hub> void expectPuffsThenReady(const Hub& hub) {
        const std::vector<std::pair<float, int>> puffs = {{0.1f, 17}, {0.6f, 18}, {1.1f, 19}};
        for (const auto& [at, sound] : puffs) {
            advanceTo(at - 0.05f);
            EXPECT_FALSE(contains(takeSounds(), sound)) << sound;
            advanceTo(at + 0.05f);
            EXPECT_TRUE(contains(takeSounds(), sound)) << sound;
        }
        advanceTo(1.55f);
        EXPECT_EQ(hub.hubState(), 1);
        advanceTo(1.65f);
        EXPECT_EQ(hub.hubState(), 2);
    }

    std::vector<std::string> _savedPaths;
    savetest::TempSaveFile _save;
    engine::LogCapture _log;
    engine::TestHarness _harness;
    engine::RecordingAudioBackend* _recorder = nullptr;
    ServiceLog _services;
    std::uint64_t _mark = 0;
    engine::Scene* _scene = nullptr;
};

} // namespace roomtest
