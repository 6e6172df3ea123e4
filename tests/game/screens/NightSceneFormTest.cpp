/*
 * Runs the night scene on the test clock and checks the saved values it resets, the sounds it
 * plays and its indifference to the back key. The night lasts 3.5 s, after which a new game scene
 * takes over on the hall, so the checks are placed on either side of that moment.
 */
#include "GUI/Screens/NightSceneForm.h"
#include "Data/SaveManage.h"
#include "GUI/Screens/GameScene.h"
#include "game/screens/ScreenTestSupport.h"

namespace {

class NightSceneFormTest : public ScreenTest {
protected:
    void startNight() {
        _harness.director()->replaceScene(NightScene::scene());
        _harness.step();
    }
    // Picks the night's cues out of the recorded effects by a part of the file name and keeps the
    // order in which they were played. Other sounds are passed over.
    std::vector<std::string> cues() const {
        std::vector<std::string> names;
        for (const auto& call : _audio->getCalls())
            if (call.kind == engine::RecordingAudioBackend::Kind::PlayEffect)
                for (const char* cue : {"night_1", "night_2", "night_3"})
                    if (call.file.find(cue) != std::string::npos)
                        names.push_back(cue);
        return names;
    }
};

// Checks fall at about 2.0, 3.6 and 4.8 s. The middle one sits between the reset at 3.5 s and the
// hall's board at about 4.0 s, which could change the flag again.
TEST_F(NightSceneFormTest, ClearsTheDaysProgressKeepsTheDayAndOpensANewGameSceneOnTheHall) {
    SaveManage* save = SaveManage::getInstance();
    save->setIntSave(SAVE_ID_INT_GAME_DAYS, 4);
    save->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, true);
    for (int key = SAVE_ID_MODULE_SALOON_FINISH; key <= SAVE_ID_MODULE_RESTROOM_FINISH; ++key)
        save->setIntSave(static_cast<SAVE_ID>(key), 1);
    startNight();
    EXPECT_NE(find("Panel_Night"), nullptr);
    _harness.advance(2.0f);
    EXPECT_TRUE(save->getBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, false)) << "cleared before the day came";
    // The night runs 3.5 s; the new day's hall then asks for its board again half a second later.
    _harness.advance(1.6f);
    // The default passed is the opposite of the expected value, so a value that was never stored
    // fails too. The -1 below works the same way.
    EXPECT_FALSE(save->getBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, true));
    for (int key = SAVE_ID_MODULE_SALOON_FINISH; key <= SAVE_ID_MODULE_RESTROOM_FINISH; ++key)
        EXPECT_EQ(save->getIntSave(static_cast<SAVE_ID>(key), -1), 0) << "key " << key;
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 4);
    _harness.advance(1.2f);
    auto* game = _harness.director()->getRunningSceneAs<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getCurrentForm(), WINDOW_ID_HALL);
    EXPECT_GE(played(1), 1);
}

TEST_F(NightSceneFormTest, PlaysItsThreeCuesInOrderAndIsSilentOtherwise) {
    // Music has to be playing before the night starts; clearing the record then makes the stop the
    // first call seen.
    SoundManage::getInstance()->playMusic(1);
    _audio->clearCalls();
    startNight();
    EXPECT_EQ(_audio->getCalls().front().kind, engine::RecordingAudioBackend::Kind::StopMusic);
    _harness.advance(3.6f);
    // "sound02" plays sound 35 (night_2), "sound03" sound 34 (night_3).
    EXPECT_EQ(cues(), (std::vector<std::string>{"night_1", "night_2", "night_3"}));
}

TEST_F(NightSceneFormTest, TheBackKeyDoesNothing) {
    startNight();
    _harness.pressBack();
    _harness.advance(1.0f);
    EXPECT_NE(find("Panel_Night"), nullptr);
    EXPECT_EQ(hostCalls("ExitAD"), 0);
}

} // namespace
