/*
 * Plays the fridge repair through simulated touches, from the closed door to the final window
 * call, and checks it by step index, node visibility and recorded sounds and service calls. The
 * helpers build on one another: repairFanAndWire() begins with meltIce(), which begins with
 * openDoor(), so each needs a fresh form and a later step is reached by playing the earlier ones.
 * Several checks sit just before and just after a delay ends, to pin its length.
 */
#include "GUI/Rooms/Kitchen/KitchenFridgeForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_TAP = 11;
constexpr int SOUND_STEP_DONE = 29;
} // namespace

class KitchenFridgeTest : public roomtest::RoomTest {
protected:
    KitchenFridgeTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_KITCHEN_FRIDGE);
        _form = KitchenFridgeForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    Node* fridge(const std::string& name) { return find(name, find("Img_Fridge_Bg")); }
    // The search starts at a named panel because names repeat: Panel_FixFan and Panel_Puzzle both
    // hold an Img_Board, and the open and closed doors both hold a Panel_Block.
    Node* in(const std::string& panel, const std::string& name) { return find(name, find(panel)); }
    int step() { return _form->kit().stepIndex(); }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    std::vector<ui::Widget*> iceBlocks() {
        std::vector<ui::Widget*> blocks;
        for (Node* child : fridge("Panel_Ice")->getChildren())
            blocks.push_back(dynamic_cast<ui::Widget*>(child));
        return blocks;
    }
    void openDoor() {
        _harness.tap(centre(find("Panel_Block", fridge("Img_Fridge_Close"))));
        _harness.advance(0.6f);
    }
    // `moves` blows on the block in one drag (the first move onto it counts too).
    void blowOn(Node* block, int moves) { rub(tool()->_placeholder, block, moves - 1); }
    // Finishes step 1 by spending ICE_WORK blows on every block in turn, each block in one drag;
    // the last wait lets the step index reach 2.
    void meltIce() {
        openDoor();
        _harness.advance(1.55f);
        for (ui::Widget* block : iceBlocks())
            blowOn(block, KitchenFridgeForm::ICE_WORK);
        _harness.advance(1.1f);
    }
    // Piece k goes to Img_Part0k, so `order` sets the sequence and not the pairing. On the fan
    // board piece 5 must come last, since it stays hidden until the blades are in.
    void fitBoard(const std::string& panel, std::vector<int> order) {
        for (int k : order) {
            dropOnto(in(panel, "Img_Tools" + std::to_string(k)), in(panel, "Img_Part0" + std::to_string(k)));
            _harness.advance(0.6f);
        }
        _harness.advance(1.0f);
    }
    void repairFanAndWire() {
        meltIce();
        _harness.tap(centre(fridge("Img_Fan_Bad")));
        _harness.advance(0.7f);
        fitBoard("Panel_FixFan", {1, 2, 3, 4, 5});
        _harness.tap(centre(fridge("Img_Wire_Bad")));
        _harness.advance(0.7f);
        fitBoard("Panel_Puzzle", {3, 1, 2});
    }
    KitchenFridgeForm* _form = nullptr;
};

TEST_F(KitchenFridgeTest, ABlockShrinksByThirdsAsItIsBlownAndTheWaterRunsOnlyWhileBlowing) {
    EXPECT_TRUE(fridge("Img_Fridge_Close")->isVisible());
    EXPECT_FALSE(fridge("Particle_Ice")->isVisible());
    openDoor();
    EXPECT_TRUE(contains(takeSounds(), SOUND_TAP));
    EXPECT_TRUE(fridge("Img_Fridge_Open")->isVisible());
    ASSERT_EQ(step(), 1);
    _harness.advance(1.55f);
    ui::Widget* block = iceBlocks().front();
    Node* water = find("Particle_Water", block);
    // Blows per drag and the height expected after it. The running totals are 11, 41, 71 and 100,
    // leaving tags of 89, 59, 29 and 0, so the block still has its full height at 89 and then
    // loses a third at a time.
    const std::vector<std::pair<int, float>> heights = {
        {11, 1.0f}, {30, 2.0f / 3}, {30, 1.0f / 3}, {29, 0.0f}};
    int blown = 0;
    for (const auto& [moves, height] : heights) {
        _harness.touchDown(0, centre(tool()->_placeholder));
        // The offset alternates between +4 and -4, so that no two moves in a row report the same
        // point.
        for (int i = 0; i < moves; ++i)
            _harness.touchMove(0, centre(block) + Vec2(i % 2 == 0 ? 4.0f : -4.0f, 0));
        blown += moves;
        EXPECT_EQ(water->isVisible(), blown < KitchenFridgeForm::ICE_WORK) << blown;
        _harness.touchUp(0, centre(block));
        EXPECT_FALSE(water->isVisible()) << "dry again on release";
        _harness.advance(0.6f);
        EXPECT_EQ(block->getTag(), KitchenFridgeForm::ICE_WORK - blown);
        EXPECT_NEAR(block->getScaleY(), height, 1e-3) << blown << " blows";
    }
    EXPECT_EQ(step(), 1) << "gone after exactly 100 blows; the other blocks are still there";
}

TEST_F(KitchenFridgeTest, TheFanBoardGrowsAndClosesUnderItsOwnPanelAndLeavesTheWireBoard) {
    meltIce();
    ASSERT_EQ(step(), 2);
    EXPECT_TRUE(contains(takeSounds(), SOUND_STEP_DONE));
    _harness.tap(centre(fridge("Img_Fan_Bad")));
    EXPECT_EQ(step(), 3);
    Node* wireBoard = in("Panel_Puzzle", "Img_Board");
    // Both boards are named Img_Board, so the wire board's scale is kept from before the growth to
    // show that the animation did not touch it.
    const float wireScale = wireBoard->getScale();
    _harness.advance(0.7f);
    EXPECT_TRUE(find("Panel_FixFan")->isVisible());
    EXPECT_NEAR(in("Panel_FixFan", "Img_Board")->getScale(), 1.0f, 1e-3);
    EXPECT_EQ(wireBoard->getScale(), wireScale);
    EXPECT_FALSE(in("Panel_FixFan", "Img_Tools5")->isVisible()) << "the hub waits for the blades";
    fitBoard("Panel_FixFan", {4, 2, 1, 3, 5});
    EXPECT_EQ(engine::TestHarness::findByName(_scene, "Panel_FixFan"), nullptr) << "the fan board has gone";
    EXPECT_NE(engine::TestHarness::findByName(_scene, "Panel_Puzzle"), nullptr);
    EXPECT_TRUE(fridge("Img_Fan_Fixed")->isVisible());
    EXPECT_FALSE(fridge("Img_Fan_Bad")->isVisible());
    EXPECT_EQ(step(), 4);
}

TEST_F(KitchenFridgeTest, IceCreamsFitAnyFreePlaceAndTheDoorShutsTheRepair) {
    repairFanAndWire();
    ASSERT_EQ(step(), 6);
    EXPECT_TRUE(fridge("Particle_Ice")->isVisible());
    EXPECT_TRUE(fridge("Img_Wire_Fixed")->isVisible());
    Node* tray = find("Panel_Tools_IceCream");
    Node* places = fridge("Panel_IceCream");
    _harness.advance(1.05f);
    EXPECT_GT(tray->getPositionY(), 0.0f) << "the tray has risen";
    // The tray lies right of the shelf: a drag first crosses place 4, the nearest.
    auto* cone = dynamic_cast<ui::ImageView*>(find("Img_IceCream_1", tray));
    auto* place4 = dynamic_cast<ui::ImageView*>(find("Img_IceCream_4", places));
    dropOnto(cone, place4);
    EXPECT_TRUE(place4->isVisible());
    EXPECT_EQ(place4->getRenderFile(), cone->getRenderFile());
    EXPECT_EQ(place4->getTag(), 0);
    Node* cup = find("Img_IceCream_2", tray);
    const Vec2 home = cup->getPosition();
    // Place 4 is full by now. The recorded calls are cleared each round, so the indicator checked
    // is a new one, and four rounds give a hint that picks the filled place several chances to
    // show itself.
    for (int round = 0; round < 4; ++round) {
        _services.calls.clear();
        dropOnto(cup, place4);
        EXPECT_EQ(cup->getPosition(), home) << "a filled place takes no second ice cream";
        _harness.advance(0.6f);
        ASSERT_TRUE(_services.has("indicator"));
        EXPECT_NE(_services.lastPoint, GTools::getInstance()->toWorldPoint(place4)) << "only free places";
    }
    // Ice creams 2, 3 and 4 go to places 3, 2 and 1. With 1 already in place 4, no ice cream
    // shares a number with its place.
    for (int i = 2; i <= 4; ++i)
        dropOnto(find("Img_IceCream_" + std::to_string(i), tray),
                 find("Img_IceCream_" + std::to_string(5 - i), places));
    _harness.advance(0.15f);
    ASSERT_EQ(step(), 7);
    _harness.advance(0.4f);
    EXPECT_LT(tray->getPositionY(), 0.0f) << "back below in 0.5 s";
    _harness.tap(centre(find("Panel_Block", fridge("Img_Fridge_Open"))));
    EXPECT_TRUE(fridge("Img_Fridge_Close")->isVisible());
    // The welldone call falls between 0.95 and 1.05 s after the door is tapped shut; the window
    // call is looked for once welldone is closed.
    _harness.advance(0.95f);
    EXPECT_FALSE(_services.has("welldone"));
    _harness.advance(0.1f);
    ASSERT_TRUE(_services.has("welldone"));
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 40"));
    EXPECT_FALSE(loggedMissingNode());
}
