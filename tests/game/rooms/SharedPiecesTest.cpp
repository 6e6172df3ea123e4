/*
 * Checks the pieces that the rooms' mini games share: rub reactions, the sliding tool tray and the
 * way back from a finished repair. The fixture puts a bare form with a MiniGameKit into the
 * running scene and steps one frame, so nodes are found by name as in a real room. Window calls
 * are only recorded by the room services, which is why a test closes the popup itself.
 */
#include "Common/KivUtils.h"
#include "GUI/Form.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/RubReactions.h"
#include "GUI/Kit/TraySlide.h"
#include "UI/ImageView.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;

namespace {
// A form holding only the kit on the pieces' test layout.
class PiecesForm : public Form {
public:
    static PiecesForm* create() { return initOrRelease(new PiecesForm()); }
    bool init() override {
        if (!Form::init())
            return false;
        // The kit is built only once Form::init has succeeded, so kit() may be used only on a form
        // whose init returned true.
        kit = std::make_unique<MiniGameKit>(this, "ui/UI_TestPieces.csb");
        return true;
    }
    std::unique_ptr<MiniGameKit> kit;

private:
    PiecesForm() : Form(WINDOW_ID_PARLOUR_FISH_BOWL) {}
};
} // namespace

class SharedPiecesTest : public roomtest::RoomTest {
protected:
    SharedPiecesTest() {
        _form = PiecesForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    MiniGameKit& kit() { return *_form->kit; }
    PiecesForm* _form = nullptr;
};

TEST_F(SharedPiecesTest, SealsComeOutUnseenAndShowMoreWithEachRub) {
    std::vector<ui::Widget*> seals = RubReaction::unseenTargets(find("Panel_Water"), 255);
    ASSERT_EQ(seals.size(), 3u);
    for (ui::Widget* seal : seals) {
        EXPECT_TRUE(seal->isVisible());
        EXPECT_EQ(seal->getOpacity(), 0);
        EXPECT_EQ(seal->getTag(), 255);
    }
    // Tags hold the work left and opacity shows the work done: 255 - 245 = 10.
    const std::vector<std::pair<int, int>> tagToOpacity = {{255, 0}, {245, 10}, {1, 254}, {0, 255}};
    for (const auto& [tag, opacity] : tagToOpacity) {
        seals[0]->setTag(tag);
        RubReaction::opacityGrowsWithWork(seals[0], 255);
        EXPECT_EQ(seals[0]->getOpacity(), opacity) << tag;
    }
    EXPECT_TRUE(RubReaction::unseenTargets(nullptr, 1).empty());
}

TEST_F(SharedPiecesTest, TraySlidesToItsStationAndOutMirroredBelowItsParent) {
    Node* tray = find("Img_Tools_List");
    const Vec2 home = tray->getPosition();
    bool arrived = false;
    TraySlide::slideIn(tray, Vec2(480, 200), [&arrived] { arrived = true; });
    // The starting position is in the tag data as soon as slideIn returns, before a frame has
    // moved the tray.
    EXPECT_EQ(kiv::KivUtils::toPoint(tray->getTagData()), home);
    _harness.advance(0.45f);
    EXPECT_FALSE(contains(takeSounds(), 24));
    _harness.advance(0.1f);
    EXPECT_TRUE(contains(takeSounds(), 24));
    _harness.advance(0.5f);
    EXPECT_TRUE(arrived);
    bool gone = false;
    TraySlide::slideOut(tray, [&gone] { gone = true; });
    _harness.advance(1.05f);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(contains(takeSounds(), 25));
    // The way out ends at the station's height negated: 200 becomes -200.
    EXPECT_NEAR(tray->getPositionY(), -200.0f, 0.01f);
}

TEST_F(SharedPiecesTest, ResultReturnsToTheRoomOfTheObjectOrTheHallWhenNoRoomListsIt) {
    Player::getInstance()->startFixSubModule(WINDOW_ID_BATHROOM_LAMP);
    kit().showGameResult();
    EXPECT_TRUE(Player::getInstance()->justFinished);
    ASSERT_TRUE(_services.has("welldone"));
    // The room opens from the popup's close callback, so it has to be run by hand here.
    _services.closeWelldone();
    EXPECT_EQ(_services.calls.back(), "win 60");
    Player::getInstance()->startFixSubModule(99);
    MiniGameKit::returnToHub();
    EXPECT_EQ(_services.calls.back(), "win 5");
    EXPECT_TRUE(_log.contains("No room lists object 99"));
}
