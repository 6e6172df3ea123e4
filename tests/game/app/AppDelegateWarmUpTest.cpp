#include "App/AppDelegate.h"
#include "Base/AutoreleasePool.h"
#include "GUI/Rooms/Basement/BasementWallForm.h"
#include "Render/TextureCache.h"
#include "game/screens/ScreensTestSupport.h"

namespace {

constexpr const char* WALL = "<drawing imgs/basement/wall/bg.png 960x640>";
constexpr const char* ROOM_DONE = "<drawing imgs/result/celebrate_bg.png 960x640>";
constexpr const char* RATING_BOARD = "<drawing imgs/dialog/dialog_board.png 560x340>";

// The launched game under the harness, with the game scene running.
class AppDelegateWarmUpTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        ASSERT_TRUE(_app.applicationDidFinishLaunching());
        runGameScene();
        _harness.advance(1.0f);
    }
    void TearDown() override {
        ScreensTest::TearDown();
        engine::AutoreleasePool::getInstance().clear();
        _cache.removeAllTextures();
    }

    AppDelegate _app;
    engine::TextureCache& _cache = engine::TextureCache::getInstance();
};

// While the loading overlay shows, the form behind it is made ahead, but not in the frame that
// switches; the form then shows what was made.
TEST_F(AppDelegateWarmUpTest, TheFormBehindTheLoadingOverlayIsMadeAhead) {
    EXPECT_EQ(_cache.getTextureForKey(WALL), nullptr);
    _gameScene->showWinForm(WINDOW_ID_BASEMENT_WALL);
    _harness.step();
    EXPECT_EQ(_cache.getTextureForKey(WALL), nullptr);
    _harness.advance(2.0f);
    engine::Texture* made = _cache.getTextureForKey(WALL);
    ASSERT_NE(made, nullptr);

    _harness.advance(1.5f);
    ASSERT_NE(dynamic_cast<BasementWallForm*>(currentForm()), nullptr);
    EXPECT_EQ(_cache.getTextureForKey("imgs/basement/wall/bg.png"), made);
}

// A room's hub ends in the room-done popup, built without an overlay: its drawing is made with the
// hub and stays over the switches until the popup shows it.
TEST_F(AppDelegateWarmUpTest, TheRoomDonePopupIsMadeWithTheHubAndKept) {
    _gameScene->showWinForm(WINDOW_ID_BASEMENT);
    _harness.advance(3.5f);
    ASSERT_NE(_cache.getTextureForKey(ROOM_DONE), nullptr);
    _gameScene->showWinForm(WINDOW_ID_BASEMENT_WALL);
    _harness.advance(3.5f);
    EXPECT_NE(_cache.getTextureForKey(ROOM_DONE), nullptr);
}

// From the third day the hall asks for a rating a second after it opens: by then the dialog's board
// is made.
TEST_F(AppDelegateWarmUpTest, TheHallMakesItsRatingDialogAhead) {
    ASSERT_EQ(_gameScene->getCurrentForm(), WINDOW_ID_HALL);
    EXPECT_NE(_cache.getTextureForKey(RATING_BOARD), nullptr);
}

} // namespace
