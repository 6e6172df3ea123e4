/*
 * Opens the basement's windows through the running game scene instead of adding a form to a bare
 * scene. The tests check that each window id has a form, that the scissors hint reaches the guide
 * overlay, and that closing the done popup leads back to the hub. Each window is opened by id, and
 * the clock then runs past the switch before the current form is read.
 */
#include "GUI/Kit/RoomServices.h"
#include "GUI/Rooms/Basement/BasementForm.h"
#include "GUI/Rooms/Basement/BasementWallForm.h"
#include "GUI/UIManager.h"
#include "game/screens/ScreensTestSupport.h"

using namespace engine;

// The basement's forms as the game scene builds them, with the real popup, hint overlay and switches.
class BasementInGameSceneTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Emptied before the game scene starts, so no services set by an earlier test stay in use.
        RoomServices::set({});
        runGameScene();
    }
    void open(int id) {
        _gameScene->showWinForm(id);
        _harness.advance(3.1f);
    }
};

TEST_F(BasementInGameSceneTest, TheTableBuildsTheFourFormsOfTheBasement) {
    for (int id :
         {WINDOW_ID_BASEMENT, WINDOW_ID_BASEMENT_SOFA, WINDOW_ID_BASEMENT_WALL, WINDOW_ID_BASEMENT_STAIRS})
        EXPECT_TRUE(WindowForms::hasForm(id)) << id;
    open(WINDOW_ID_BASEMENT);
    EXPECT_NE(dynamic_cast<BasementForm*>(currentForm()), nullptr);
}

TEST_F(BasementInGameSceneTest, TheScissorsHintShowsOnTheOverlay) {
    open(WINDOW_ID_BASEMENT);
    EXPECT_FALSE(_gameScene->getGuideForm()->isGuideActive());
    _harness.advance(1.1f);
    EXPECT_TRUE(_gameScene->getGuideForm()->isGuideActive());
}

TEST_F(BasementInGameSceneTest, TheObjectDonePopupLeadsBackToTheHub) {
    Player::getInstance()->startFixSubModule(WINDOW_ID_BASEMENT_WALL);
    open(WINDOW_ID_BASEMENT_WALL);
    auto* wall = dynamic_cast<BasementWallForm*>(currentForm());
    ASSERT_NE(wall, nullptr);
    // Asks for the result directly, which skips the wall's three steps and tests only the popup
    // and the way back.
    wall->kit().showGameResult();
    _harness.advance(1.5f);
    ASSERT_NE(UIManager::getInstance()->findForm(WINDOW_ID_WELLDONE), nullptr);
    tapNode("Node_Welldone/Btn_Close");
    _harness.advance(3.1f);
    EXPECT_NE(dynamic_cast<BasementForm*>(currentForm()), nullptr);
    EXPECT_TRUE(Player::getInstance()->justFinished);
}
