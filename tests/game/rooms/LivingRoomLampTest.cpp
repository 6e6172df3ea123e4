/*
 * Plays the lamp repair in a single test, from the dark room to the final window call. Drags,
 * strokes and taps are followed by fixed waits, and the assertions on the step index in between
 * stop the script where it first falls behind. The mask is checked at the start and on both sides
 * of the last tap, which ties the light to the switch.
 */
#include "GUI/Rooms/LivingRoom/LivingRoomLampForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;

// The lamp repair is the kit's; this plays the living room's own layout through it.
class LivingRoomLampTest : public roomtest::RoomTest {
protected:
    LivingRoomLampTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_LIVING_ROOM_LAMP);
        _form = LivingRoomLampForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    int step() { return _form->kit().stepIndex(); }
    // Asked anew at each use, since the kit's current tool changes from step to step.
    Node* tool() { return _form->kit().currentWidget()->_placeholder; }
    Node* wireBox(const std::string& name) { return find(name, find("Img_WireBox")); }
    void drop(Node* from, Node* to) {
        dragOnto(from, to);
        _harness.advance(0.8f);
    }
    // Runs 200 units to the right between fixed points, not tied to any node.
    void stroke() {
        _harness.drag(Vec2(150, 150), Vec2(350, 150), 0.25f, 8);
        _harness.advance(0.7f);
    }
    LivingRoomLampForm* _form = nullptr;
};

TEST_F(LivingRoomLampTest, TheDarkRoomIsLitOnlyByTheSwitchAtTheEndAndTheGameReturnsToTheLivingRoom) {
    Node* mask = find("Panel_ShaddowMask");
    EXPECT_TRUE(mask->isVisible());
    EXPECT_GT(mask->getLocalZOrder(), find("Panel_Tools")->getLocalZOrder());
    _harness.advance(1.6f);
    drop(tool(), wireBox("Img_WireBox_Screw_1"));
    // The four strokes come as two pairs, parted by an extra 2 s after the second.
    for (int hit = 0; hit < 4; ++hit) {
        stroke();
        if (hit == 1)
            _harness.advance(2.0f);
    }
    _harness.advance(2.6f);
    drop(tool(), wireBox("Panel_Block_1"));
    _harness.tap(centre(wireBox("Panel_Block_1")));
    _harness.advance(2.7f);
    _harness.tap(centre(wireBox("Panel_Block_2")));
    _harness.advance(1.7f);
    ASSERT_EQ(step(), 4);
    _harness.advance(1.1f);
    Node* shade = find("Img_Tools_2", find("Img_Tools_Bg"));
    _harness.tap(centre(shade));
    _harness.advance(0.6f);
    EXPECT_TRUE(find("Img_LampShade")->isVisible());
    _harness.tap(centre(find("Btn_Finish")));
    _harness.advance(1.1f);
    ASSERT_EQ(step(), 5);
    _harness.advance(1.6f);
    drop(tool(), find("Img_WireBox"));
    _harness.advance(1.3f);
    ASSERT_EQ(step(), 6);
    for (int k = 1; k <= 4; ++k) {
        // Both ends are looked up inside wire k, since the four wires share the names Part_From
        // and Part_To.
        Node* wire = find("Img_Wire_" + std::to_string(k), find("Panel_Puzzle"));
        dragOnto(find("Part_From", wire), find("Part_To", wire));
    }
    _harness.advance(0.9f);
    ASSERT_EQ(step(), 7);
    _harness.advance(1.6f);
    drop(tool(), wireBox("Img_WireBox_Cover"));
    _harness.advance(1.0f);
    ASSERT_EQ(step(), 8);
    EXPECT_TRUE(mask->isVisible()) << "dark until the switch";
    // Tapped at step 8: the mask goes at once, while welldone is checked 1.05 s later.
    _harness.tap(centre(find("Img_WireBox")));
    EXPECT_FALSE(mask->isVisible());
    _harness.advance(1.05f);
    ASSERT_TRUE(_services.has("welldone"));
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 50"));
    EXPECT_FALSE(loggedMissingNode());
}
