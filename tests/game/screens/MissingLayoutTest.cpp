/*
 * Starts a table of game screens one by one against a resource folder in which a single layout is
 * absent or cut short. For each table row the test builds the folder, points the file search path
 * at it, empties the log, runs a blank scene for one frame and then calls the row's start
 * function. The start has to come through without its layout, and the log has to hold the layout's
 * path. The search path goes back to the real folder before the temporary one is deleted, so a
 * later row doesn't look files up in a folder that is gone.
 */
#include "Events/NotificationCenter.h"
#include "GUI/Screens/AlertDialog.h"
#include "GUI/Screens/GameForm.h"
#include "GUI/Screens/HomeForm.h"
#include "GUI/Screens/LoadingForm.h"
#include "GUI/Screens/NightSceneForm.h"
#include "GUI/Screens/PayCheckForm.h"
#include "GUI/Screens/PhotoForm.h"
#include "GUI/Screens/WelldoneForm.h"
#include "game/screens/ScreenTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The game's res/ seen through a folder of links, with one layout missing or broken.
class ResWithout {
public:
    // Leaves the layout out in both modes. In broken mode it then writes a new file in the gap,
    // whose JSON stops right after a key, so a parser runs out of input.
    ResWithout(const std::string& layout, bool broken) {
        const fs::path res = QUILLOP_SOURCE_DIR "/res";
        // A parameterised test's name holds a '/', which would leave its parent folder behind.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // For example "EveryScreenStartsWithoutItsLayout/Missing" becomes
        // "EveryScreenStartsWithoutItsLayout_Missing", a single folder name.
        std::replace(test.begin(), test.end(), '/', '_');
        _root = fs::temp_directory_path() / ("quillop_layouts_" + std::to_string(::getpid()) + "_" + test);
        // Entries left by an earlier process with the same id would make the creation of links
        // throw, so the folder starts empty.
        fs::remove_all(_root);
        fs::create_directories(_root);
        link(res, _root, res / layout);
        // The write can't reach the real res folder: link() makes real folders on the way to the
        // layout and puts no link in its place.
        if (broken)
            std::ofstream(_root / layout) << R"({"format": "layout/1", "root": {"kind": "panel", "id": )";
    }
    // remove_all deletes symbolic links without following them, so the real resources stay.
    ~ResWithout() { fs::remove_all(_root); }
    // A copy would delete the folder while the first object still uses it.
    ResWithout(const ResWithout&) = delete;
    ResWithout& operator=(const ResWithout&) = delete;
    std::string path() const { return _root.string(); }

private:
    // Links every entry of `from` into `to`, except the folders on the way to `left` (copied as folders
    // of links) and `left` itself.
    static void link(const fs::path& from, const fs::path& to, const fs::path& left) {
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const fs::path target = to / entry.path().filename();
            if (entry.path() == left)
                continue;
            // The closing slash makes the prefix test match whole folder names. With `left` at
            // "res/ui/UI_Hall.csb", the folder "res/ui" gives "res/ui/" and matches, while a
            // folder "res/u" would give "res/u/" and not match.
            const std::string leftText = left.string(), entryText = entry.path().string() + "/";
            if (entry.is_directory() && leftText.compare(0, entryText.size(), entryText) == 0) {
                fs::create_directory(target);
                link(entry.path(), target, left);
            } else {
                // A relative link target is resolved from the link's own folder, so the source
                // path has to be absolute.
                fs::create_symlink(entry.path(), target);
            }
        }
    }

    fs::path _root;
};

// `layout` is relative to res/ and does double duty: it names the file to leave out and the text
// expected in the log.
struct ScreenStart {
    const char* layout;
    std::function<void(engine::TestHarness&, engine::Scene*)> start;
};

void runGameScene(engine::TestHarness& harness, engine::Scene*) {
    harness.director()->replaceScene(GameScene::scene());
    harness.advance(3.0f);
}

// A failed ASSERT here returns from this helper alone; the calling test goes on to its log check.
void addToScene(engine::TestHarness& harness, engine::Scene* scene, engine::Node* screen) {
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen, 10);
    harness.advance(3.0f);
}

// Rows that share runGameScene differ just in the layout taken away, since starting the game scene
// is enough to have those layouts asked for.
const ScreenStart SCREENS[] = {
    {"ui/UI_Hall.csb", runGameScene},
    {"ui/UI_NavMenu.csb", runGameScene},
    {"ui/UI_Guide.csb", runGameScene},
    {"ui/UI_Task.csb", runGameScene},
    {"ui/UI_Loading.csb",
     [](engine::TestHarness& harness, engine::Scene*) {
         harness.director()->replaceScene(LoadingForm::scene());
         harness.advance(2.5f);
         auto* game = GameScene::scene();
         harness.director()->replaceScene(game);
         harness.step();
         game->showWinForm(76); // the overlay, then no form
         harness.advance(3.5f);
     }},
    {"ui/UI_Celebrate.csb",
     [](engine::TestHarness& harness, engine::Scene*) {
         auto* game = GameScene::scene();
         harness.director()->replaceScene(game);
         harness.step();
         game->showWinForm(WINDOW_ID_CELEBRATE);
         harness.advance(5.0f);
     }},
    {"ui/UI_Home.csb",
     [](engine::TestHarness& harness, engine::Scene*) {
         harness.director()->replaceScene(HomeForm::scene());
         harness.advance(3.0f);
     }},
    {"ui/UI_Night.csb",
     [](engine::TestHarness& harness, engine::Scene*) {
         harness.director()->replaceScene(NightScene::scene());
         harness.advance(3.0f);
     }},
    {"ui/UI_Welldone.csb", [](engine::TestHarness& harness,
                              engine::Scene* scene) { addToScene(harness, scene, WelldoneForm::create()); }},
    {"ui/UI_MessageBox.csb",
     [](engine::TestHarness& harness, engine::Scene*) {
         // The back key is pressed as well, so the dialog's closing path also runs without its
         // layout.
         AlertDialog* dialog = AlertDialog::createDialog(22, true, nullptr);
         ASSERT_NE(dialog, nullptr);
         dialog->show();
         harness.advance(1.0f);
         harness.pressBack();
         harness.advance(1.0f);
     }},
    {"ui/UI_PayCheck.csb",
     [](engine::TestHarness& harness, engine::Scene* scene) {
         addToScene(harness, scene, PayCheckForm::create(nullptr));
     }},
    {"ui/UI_Capture.csb",
     [](engine::TestHarness& harness, engine::Scene*) {
         // Built by hand with new, so autorelease() has to hand over the creation reference. The
         // form to capture is set before show().
         auto* photo = new PhotoForm();
         photo->init();
         photo->autorelease();
         photo->setCapturedForm(WINDOW_ID_HALL);
         photo->show();
         harness.advance(1.0f);
     }},
    {GameForm::LAYOUT_FILE,
     [](engine::TestHarness& harness, engine::Scene*) {
         harness.director()->replaceScene(GameForm::scene());
         harness.advance(1.0f);
     }},
};

class MissingLayoutTest : public ScreenTest, public ::testing::WithParamInterface<bool> {};

// A screen without its layout (or with a broken one) shows what it can and names the file.
TEST_P(MissingLayoutTest, EveryScreenStartsWithoutItsLayout) {
    const bool broken = GetParam();
    StubHomeScene home;
    for (const ScreenStart& screen : SCREENS) {
        SCOPED_TRACE(screen.layout);
        // Lives for one pass of the loop. Its folder name depends on process and test, not on the
        // screen, so the passes reuse the same path one after another.
        ResWithout res(screen.layout, broken);
        engine::FileUtils::getInstance().setSearchPaths({res.path()});
        // Without this, a name logged by an earlier screen could satisfy the check below.
        _log.clear();
        // Set again in each pass, because a screen started earlier may have changed the saved
        // flag.
        SaveManage::getInstance()->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, false); // the board opens
        _scene = engine::Scene::create();
        _harness.director()->replaceScene(_scene);
        _harness.step();
        screen.start(_harness, _scene);
        EXPECT_TRUE(_log.contains(screen.layout));
        engine::NotificationCenter::getInstance()->removeAllObservers(_scene);
        engine::FileUtils::getInstance().setSearchPaths({QUILLOP_SOURCE_DIR "/res"});
    }
}

// Bool() yields false and true, so the whole table runs twice, under the names Missing and Broken.
INSTANTIATE_TEST_SUITE_P(MissingOrBroken, MissingLayoutTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& broken) {
                             return broken.param ? "Broken" : "Missing";
                         });

} // namespace
