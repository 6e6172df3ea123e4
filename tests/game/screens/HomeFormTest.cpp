/*
 * Runs the title screen as the director's scene and checks its entrance, its start button, the
 * sound switch and the calls it makes to the host. The entrance is timed, so the tests move the
 * clock before they look at positions or tap the start button. Starting the game replaces the
 * running scene, which is how the tests notice it.
 */
#include "GUI/Screens/HomeForm.h"
#include "GUI/RoleArmature.h"
#include "GUI/Screens/GameScene.h"
#include "game/screens/ScreenTestSupport.h"

namespace {

class HomeFormTest : public ScreenTest {
protected:
    void openHome() {
        _harness.director()->replaceScene(HomeForm::scene());
        _harness.step();
    }
    // In child order, which the walk test pairs with the dots numbered from 1. Empty when
    // Panel_Home is not on the running scene.
    std::vector<RoleArmature*> heroes() const {
        std::vector<RoleArmature*> found;
        if (engine::Node* root = find("Panel_Home"))
            for (engine::Node* child : root->getChildren())
                if (auto* hero = dynamic_cast<RoleArmature*>(child))
                    found.push_back(hero);
        return found;
    }
};

TEST_F(HomeFormTest, PlaysTheHomeMusicAndWalksTheFourHeroesToTheirDots) {
    openHome();
    EXPECT_EQ(played(2), 1);
    EXPECT_EQ(played(90), 1);
    ASSERT_EQ(heroes().size(), 4u);
    _harness.advance(1.6f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(heroes()[static_cast<std::size_t>(i)]->getPosition(),
                  find("Img_Dot_Hero_" + std::to_string(i + 1))->getPosition());
    EXPECT_EQ(played(1000), 1);
    EXPECT_FALSE(find("Btn_MoreGame")->isVisible());
    EXPECT_TRUE(find("Btn_Parent")->isVisible());
}

TEST_F(HomeFormTest, TheStartButtonSpinsInAndOpensTheGameScene1sAfterItsRelease) {
    openHome();
    _harness.advance(2.5f);
    tapNode("Btn_StartGame");
    // The tap at 2.5 s comes too early. Two seconds are twice the delay of an accepted tap, so the
    // game would be open by now.
    _harness.advance(2.0f);
    EXPECT_EQ(_harness.director()->getRunningSceneAs<GameScene>(), nullptr) << "pressed before 3.0 s";
    _harness.advance(0.6f);
    EXPECT_FLOAT_EQ(find("Btn_StartGame")->getScale(), 1.0f);
    tapNode("Btn_StartGame");
    _harness.advance(0.9f);
    EXPECT_EQ(_harness.director()->getRunningSceneAs<GameScene>(), nullptr);
    _harness.advance(0.2f);
    auto* game = _harness.director()->getRunningSceneAs<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getCurrentForm(), WINDOW_ID_HALL);
}

TEST_F(HomeFormTest, TheSoundSwitchSwapsItsButtonsAndRestartsTheHomeMusic) {
    SoundManage::getInstance()->setSoundOn(false);
    // Cleared before the screen opens, so that the 0 below covers its opening and the 1 after the
    // tap is the restart.
    _audio->clearCalls();
    openHome();
    EXPECT_FALSE(find("Btn_SoundOn")->isVisible());
    EXPECT_TRUE(find("Btn_SoundOff")->isVisible());
    EXPECT_EQ(played(2), 0);
    tapNode("Btn_SoundOff");
    EXPECT_TRUE(SoundManage::getInstance()->isSoundOn());
    EXPECT_TRUE(find("Btn_SoundOn")->isVisible());
    EXPECT_FALSE(find("Btn_SoundOff")->isVisible());
    EXPECT_EQ(played(2), 1);
    tapNode("Btn_SoundOn");
    EXPECT_FALSE(SoundManage::getInstance()->isSoundOn());
    EXPECT_TRUE(find("Btn_SoundOff")->isVisible());
}

TEST_F(HomeFormTest, TheParentsButtonAsksTheHostAndTheBackKeyItsExitAd) {
    // The host's methods are offered before the screen opens. "()V" is the JNI signature of a
    // method without arguments or result.
    _host->offer("showParentsMail", "()V");
    _host->offer("ExitAD", "()V");
    openHome();
    tapNode("Btn_Parent");
    EXPECT_EQ(hostCalls("showParentsMail"), 1);
    _harness.pressBack();
    EXPECT_EQ(hostCalls("ExitAD"), 1);
}

} // namespace
