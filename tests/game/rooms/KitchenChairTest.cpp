/*
 * Plays the kitchen chair repair from sawing off the broken leg to the point where painting
 * starts. sawOff takes the form from step 0 to 1 and fitLegAndNail on to 3, where the hammer comes
 * in; both use bring, which waits for a tool and drops it on its target. Tests of later steps call
 * them in this order to reach the step they check.
 */
#include "GUI/Rooms/Kitchen/KitchenChairForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;

class KitchenChairTest : public roomtest::RoomTest {
protected:
    KitchenChairTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_KITCHEN_CHAIR);
        _form = KitchenChairForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    // Img_Leg and Img_Nail exist both here and in Panel_Tools: this one is the part on the chair,
    // the other the tool dragged to it.
    Node* game(const std::string& name) { return find(name, find("Panel_Game")); }
    Node* tools(const std::string& name) { return find(name, find("Panel_Tools")); }
    const std::string& picture(Node* node) { return dynamic_cast<ui::ImageView*>(node)->getRenderFile(); }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    int step() { return _form->kit().stepIndex(); }
    void stroke() {
        _harness.drag(Vec2(150, 580), Vec2(350, 580), 0.25f, 8);
        _harness.advance(0.7f);
    }
    void blow() {
        // The tap goes to the nail, not to the hammer.
        _harness.tap(centre(game("Img_Nail")));
        _harness.advance(1.0f);
    }
    // The tool slid in, dragged onto its target and settled there.
    void bring(Node* target, float arrival) {
        // The extra 0.05 s puts the drag just after the entrance. Arrival times differ by tool:
        // 1.5 s for the saw, 2.0 s for the leg, 1.0 s for the hammer.
        _harness.advance(arrival + 0.05f);
        dragOnto(tool()->_placeholder, target);
        _harness.advance(0.8f);
    }
    void sawOff() {
        bring(game("Img_Leg_Broken"), 1.5f);
        for (int i = 0; i < KitchenChairForm::SAW_HITS; ++i)
            stroke();
        _harness.advance(1.0f);
    }
    void fitLegAndNail() {
        bring(game("Img_Leg"), 2.0f);
        _harness.advance(0.5f);
        bring(game("Img_Nail"), 1.5f);
        _harness.advance(0.5f);
    }
    KitchenChairForm* _form = nullptr;
};

TEST_F(KitchenChairTest, TheSawStaysOnTheLegForThreeStrokesThenTheLegGoesAndTheNewLegComes) {
    EXPECT_FALSE(game("Img_Leg_Cover")->isVisible());
    EXPECT_FALSE(game("Img_Nail")->isVisible());
    Node* broken = game("Img_Leg_Broken");
    const float from = broken->getPositionX();
    bring(broken, 1.5f);
    ItemWidget* saw = tool();
    // Read after the saw has settled, so the drag that follows is measured against its place on
    // the leg.
    const Vec2 settled = saw->_placeholder->getPosition();
    _harness.drag(centre(saw->_placeholder), Vec2(800, 500), 0.3f, 8);
    _harness.advance(0.7f);
    EXPECT_EQ(saw->_placeholder->getPosition(), settled) << "the saw cannot be dragged off the leg";
    for (int i = 0; i < KitchenChairForm::SAW_HITS; ++i)
        stroke();
    EXPECT_EQ(broken->getTag(), 0);
    _harness.advance(1.05f);
    EXPECT_FALSE(broken->isVisible());
    EXPECT_FLOAT_EQ(broken->getPositionX(), from - 960.0f) << "moved off by the window's width";
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(tool()->_placeholder, tools("Img_Leg"));
}

TEST_F(KitchenChairTest, TheHammerDrivesTheChairsNailInThreeBlowsNotTheToolOfTheSameName) {
    sawOff();
    fitLegAndNail();
    ASSERT_EQ(step(), 3);
    Node* nail = game("Img_Nail");
    EXPECT_TRUE(nail->isVisible());
    EXPECT_EQ(tool()->getTargetWidget(), nail);
    bring(nail, 1.0f);
    // One picture for each blow, so the list has to grow or shrink with HAMMER_HITS.
    const std::vector<std::string> pictures = {"imgs/kitchen/chair_fix/nail02.png",
                                               "imgs/kitchen/chair_fix/nail03.png",
                                               "imgs/kitchen/chair_fix/nail04.png"};
    for (const std::string& expected : pictures) {
        blow();
        EXPECT_EQ(picture(nail), expected);
    }
    EXPECT_FALSE(picture(tools("Img_Nail")) == pictures.back()) << "the tool's namesake is left alone";
    _harness.advance(1.0f);
    EXPECT_EQ(step(), 4);
}

TEST_F(KitchenChairTest, TheCoversHintEndsOnItsCentreAndItsDropOpensThePaintTray) {
    sawOff();
    fitLegAndNail();
    bring(game("Img_Nail"), 1.0f);
    for (int i = 0; i < KitchenChairForm::HAMMER_HITS; ++i)
        blow();
    _harness.advance(1.0f);
    ASSERT_EQ(step(), 4);
    _services.calls.clear();
    // 1.5 s for the cover's entrance, then 1.55 s without a touch until the hint is given.
    _harness.advance(1.5f + 1.55f);
    ASSERT_TRUE(_services.has("slide"));
    EXPECT_EQ(_services.slideTo, centre(game("Img_Leg_Cover")));
    // dragOnto is called directly because the entrance has been waited for already; bring would
    // wait again.
    dragOnto(tool()->_placeholder, game("Img_Leg_Cover"));
    _harness.advance(0.8f);
    EXPECT_TRUE(game("Img_Leg_Cover")->isVisible());
    _harness.advance(1.0f);
    EXPECT_EQ(step(), 5);
    EXPECT_NE(_form->paintStep(), nullptr);
    EXPECT_FALSE(loggedMissingNode());
}
