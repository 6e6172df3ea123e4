/*
 * Plays the kitchen closet repair: boards, jars and cups are dropped into the closet, doors are
 * hung one by one, and then water, bubbles and a rag clean them. fitBoards, fill and fitDoors lead
 * from step 0 to step 4 and have to run in that order, with fill called first for the spice tray
 * and then for the cup tray. Each ends with a wait long enough for the next step to begin. In the
 * cleaning steps 4 to 6 the tests ask the kit for the targets to rub.
 */
#include "Common/KivUtils.h"
#include "GUI/Rooms/Kitchen/KitchenClosetForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_BOARD = 507;
constexpr int SOUND_JAR = 508;
constexpr int SOUND_STEP_DONE = 29;
} // namespace

class KitchenClosetTest : public roomtest::RoomTest {
protected:
    KitchenClosetTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_KITCHEN_CLOSET);
        _form = KitchenClosetForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    Node* closet(const std::string& name) { return find(name, find("Img_Closet")); }
    Node* tools(const std::string& name) { return find(name, find("Panel_Tools")); }
    // The pattern's %d is replaced by n, so Img_Closet_%d with 2 gives Img_Closet_2. The parent
    // matters, as Img_Cups_%d names both the places in the closet and the cups on the tray.
    Node* numbered(const std::string& pattern, int n, Node* under) {
        return find(RoomLayout::numbered(pattern, n), under);
    }
    int step() { return _form->kit().stepIndex(); }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    void fitBoards() {
        for (int i = 1; i <= 4; ++i)
            dropOnto(tools(RoomLayout::numbered("Img_Tools_Closet_%d", i)),
                     numbered("Img_Closet_%d", i, closet("Panel_Board")));
        _harness.advance(1.1f);
    }
    // The four pieces of the tray, each onto the given place.
    void fill(const std::string& tray, const std::string& pattern, const std::vector<int>& places) {
        _harness.advance(1.1f);
        // places[i - 1] is the place for piece i, so four entries are needed: with {11, 12, 13,
        // 14} piece 2 goes to place 12.
        for (int i = 1; i <= 4; ++i)
            dropOnto(numbered(pattern, i, tools(tray)),
                     numbered("Img_Cups_%d", places[i - 1], closet("Panel_Cups")));
        _harness.advance(1.1f);
    }
    void fitDoors() {
        for (int i = 1; i <= 4; ++i) {
            // The wait is inside the loop because a panel comes in only after the one before is
            // fitted: 1.0 s of waiting and 0.5 s of moving.
            _harness.advance(1.55f);
            dropOnto(tools(RoomLayout::numbered("Img_Tools_Door%d", i)),
                     numbered("Img_Door_%d", i, closet("Panel_Door")));
        }
        _harness.advance(1.1f);
    }
    // Every target of the running cleaning step rubbed `times` times.
    void rubAll(int times) {
        _harness.advance(1.55f);
        // The list is copied, so the loop keeps to the targets of this step even if the step ends
        // on the last of them.
        const MiniGameKit::TargetList targets = _form->kit().stepTargets();
        for (ui::Widget* target : targets)
            rub(tool()->_placeholder, target, times);
        _harness.advance(0.6f);
    }
    // `rubs` rubs of the running tool on the target, then the tool back home.
    void wipe(Node* target, int rubs) {
        // The pass onto the target counts as one rub itself, so rub is asked for one less:
        // wipe(target, 1) passes 0 and still takes a water layer away.
        rub(tool()->_placeholder, target, rubs - 1);
        _harness.advance(0.4f);
    }
    KitchenClosetForm* _form = nullptr;
};

TEST_F(KitchenClosetTest, EachBoardFitsOnlyItsOwnShelfAndTheFourthLeadsToTheSpices) {
    Node* shelves = closet("Panel_Board");
    Node* board1 = tools("Img_Tools_Closet_1");
    const Vec2 home = board1->getPosition();
    dropOnto(board1, numbered("Img_Closet_%d", 2, shelves));
    _harness.advance(1.0f);
    EXPECT_FALSE(numbered("Img_Closet_%d", 2, shelves)->isVisible());
    EXPECT_EQ(board1->getPosition(), home) << "a board on another shelf flies back";
    dropOnto(board1, numbered("Img_Closet_%d", 1, shelves));
    // Sounds of both drops are in this list, so a count of 1 also shows that the wrong shelf
    // stayed silent.
    EXPECT_EQ(countOf(takeSounds(), SOUND_BOARD), 1);
    EXPECT_TRUE(numbered("Img_Closet_%d", 1, shelves)->isVisible());
    EXPECT_FALSE(board1->isVisible());
    for (int i = 2; i <= 4; ++i)
        dropOnto(tools(RoomLayout::numbered("Img_Tools_Closet_%d", i)),
                 numbered("Img_Closet_%d", i, shelves));
    EXPECT_EQ(step(), 0);
    _harness.advance(1.05f);
    EXPECT_EQ(step(), 1);
}

TEST_F(KitchenClosetTest, JarsGoToAnyFreePlaceShowTheirPictureAndTheTwoLeftStayEmpty) {
    fitBoards();
    ASSERT_EQ(step(), 1);
    Node* tray = tools("Panel_Spices");
    // The tag data holds the tray's lowered position as text. If its y is -300, the tray is
    // expected at 300 when up, a rise of 600.
    const float below = kiv::KivUtils::toPoint(tray->getTagData()).y;
    _harness.advance(1.05f);
    EXPECT_FLOAT_EQ(tray->getPositionY(), -below) << "risen by twice its depth";
    Node* places = closet("Panel_Cups");
    auto* jar1 = dynamic_cast<ui::ImageView*>(numbered("Img_Spice_%d", 1, tray));
    auto* jar2 = numbered("Img_Spice_%d", 2, tray);
    auto* place5 = dynamic_cast<ui::ImageView*>(numbered("Img_Cups_%d", 5, places));
    const std::string jarPicture = jar1->getRenderFile();
    dropOnto(jar1, place5);
    EXPECT_TRUE(contains(takeSounds(), SOUND_JAR));
    EXPECT_TRUE(place5->isVisible());
    EXPECT_EQ(place5->getRenderFile(), jarPicture);
    // With the tag at 0 the place is expected to refuse jar 2 below.
    EXPECT_EQ(place5->getTag(), 0);
    const Vec2 home = jar2->getPosition();
    _services.calls.clear();
    dropOnto(jar2, place5);
    _harness.advance(1.0f);
    EXPECT_EQ(jar2->getPosition(), home) << "a filled place takes no second jar";
    EXPECT_EQ(place5->getRenderFile(), jarPicture);
    _harness.advance(0.6f);
    ASSERT_TRUE(_services.has("slide"));
    EXPECT_EQ(_services.slideTo, GTools::getInstance()->toWorldPoint(closet("Panel_Cup_Board_1")));

    // Place 5 is filled already, so places 1 and 6 are the two left empty.
    for (int i = 2; i <= 4; ++i)
        dropOnto(numbered("Img_Spice_%d", i, tray), numbered("Img_Cups_%d", i, places));
    _harness.advance(0.95f);
    EXPECT_EQ(step(), 1);
    _harness.advance(0.1f);
    EXPECT_EQ(step(), 2) << "four jars end the step although two places are free";
    EXPECT_FLOAT_EQ(tray->getPositionY(), below) << "the spice tray went back down in 1.0 s";
    EXPECT_FALSE(numbered("Img_Cups_%d", 1, places)->isVisible());
    EXPECT_FALSE(numbered("Img_Cups_%d", 6, places)->isVisible());
}

TEST_F(KitchenClosetTest, DoorPanelsComeOneAfterAnotherAndEachFitsOnlyItsDoor) {
    fitBoards();
    fill("Panel_Spices", "Img_Spice_%d", {1, 2, 3, 4});
    fill("Panel_Cups", "Img_Cups_%d", {11, 12, 13, 14});
    ASSERT_EQ(step(), 3);
    Node* doors = closet("Panel_Door");
    Node* panel1 = tools("Img_Tools_Door1");
    Node* panel2 = tools("Img_Tools_Door2");
    const Vec2 waiting = panel2->getPosition();
    _harness.advance(1.55f);
    EXPECT_EQ(panel1->getPosition(), find("Img_Localtion_Dot2")->getPosition());
    dropOnto(panel1, numbered("Img_Door_%d", 2, doors));
    _harness.advance(1.0f);
    EXPECT_FALSE(numbered("Img_Door_%d", 2, doors)->isVisible()) << "panel 1 does not fit door 2";
    EXPECT_EQ(panel2->getPosition(), waiting);
    dropOnto(panel1, numbered("Img_Door_%d", 1, doors));
    EXPECT_TRUE(numbered("Img_Door_%d", 1, doors)->isVisible());
    EXPECT_EQ(_form->doorIndex(), 1);
    // Panel 2 is still on its way at 1.45 s and has arrived at 1.55 s.
    _harness.advance(1.45f);
    EXPECT_NE(panel2->getPosition(), find("Img_Localtion_Dot2")->getPosition());
    _harness.advance(0.1f);
    EXPECT_EQ(panel2->getPosition(), find("Img_Localtion_Dot2")->getPosition()) << "1.0 s wait, 0.5 s move";
}

TEST_F(KitchenClosetTest, WaterAndBubblesAppearOnceAndTheRagTakesThemAndThreeRubsOfEachDoorsDirt) {
    fitBoards();
    fill("Panel_Spices", "Img_Spice_%d", {1, 2, 3, 4});
    fill("Panel_Cups", "Img_Cups_%d", {11, 12, 13, 14});
    fitDoors();
    ASSERT_EQ(step(), 4);
    _harness.advance(1.55f);
    ui::Widget* water = _form->kit().stepTargets().front();
    rub(tool()->_placeholder, water, 1);
    EXPECT_TRUE(water->isVisible());
    _harness.advance(0.6f);
    EXPECT_EQ(water->getOpacity(), 255);
    // Further rubs must not start the fade again, which would show as an opacity below 255.
    rub(tool()->_placeholder, water, 3);
    EXPECT_EQ(water->getOpacity(), 255) << "a visible layer is left alone";
    takeSounds();
    rubAll(2);
    EXPECT_TRUE(contains(takeSounds(), SOUND_STEP_DONE));
    _harness.advance(0.5f);
    ASSERT_EQ(step(), 5);
    rubAll(2);
    _harness.advance(0.5f);
    ASSERT_EQ(step(), 6);

    _harness.advance(1.55f);
    const MiniGameKit::TargetList targets = _form->kit().stepTargets();
    ASSERT_EQ(targets.size(), 12u) << "four water layers, four bubble layers, four doors' dirt";
    // Indices 0 to 7 are the water and bubble layers, 8 to 11 the dirt of the four doors.
    for (std::size_t i = 0; i < 8; ++i)
        wipe(targets[i], 1);
    _harness.advance(0.2f);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_FALSE(targets[i]->isVisible()) << "one rub takes a layer away";
    ui::Widget* dirt = targets[8];
    EXPECT_EQ(dirt->getName(), "Img_Door_Dirty");
    wipe(dirt, 2);
    _harness.advance(0.6f);
    EXPECT_EQ(dirt->getOpacity(), 255) << "two rubs are not enough for the dirt";
    // Rubs add up over separate touches: two before and one now make the three the dirt needs.
    wipe(dirt, 1);
    _harness.advance(0.6f);
    EXPECT_FALSE(dirt->isVisible());
    // Stops before index 11, so that one dirty door is left when the absence of welldone is
    // checked.
    for (std::size_t i = 9; i < 11; ++i)
        wipe(targets[i], 3);
    EXPECT_FALSE(_services.has("welldone")) << "the last door is still dirty";
    wipe(targets[11], 3);
    _harness.advance(0.6f);
    EXPECT_TRUE(_services.has("welldone"));
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 40"));
    EXPECT_FALSE(loggedMissingNode());
}
