/*
 * Plays a whole lamp repair from the first screw to the lit room, with the options a second room
 * would choose: a shade choice as the lamp's step, a dark mask over the room and a wire box that
 * keeps its picture for a while. The form builds the LampRepair and starts it in init(). The test
 * then walks the steps in order, each action relying on the state and the waiting time left by the
 * one before.
 */
#include "GUI/Kit/LampRepair.h"
#include "game/kit/KitTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
// A lamp whose own step is a shade choice, in a dark room that the switch lights.
class ShadeLampForm : public Form {
public:
    static ShadeLampForm* create() { return initOrRelease(new ShadeLampForm()); }
    bool init() override {
        if (!Form::init())
            return false;
        LampRepair::Config config;
        config.layout = "ui/UI_TestLamp.csb";
        config.lampName = "Img_Fan";
        // Lifts the mask to order 100, which the test reads back before it touches anything.
        config.zOrders = {{"Panel_ShaddowMask", 100}};
        config.lampStep = LampRepair::LampStep::SHADE_CHOICE;
        // Delays the box's new picture: dropping the wire leaves it alone, and closing the link
        // board changes it.
        config.wireShownAtOnce = false;
        // Uses `lamp`, which is assigned after this line; that works because the callback runs
        // later, at the switch.
        config.switchedOn = [this] { lamp->kit().layout().node("Panel_ShaddowMask")->setVisible(false); };
        lamp = std::make_unique<LampRepair>(this, std::move(config));
        lamp->unscrewFirst();
        return true;
    }
    std::unique_ptr<LampRepair> lamp;

private:
    ShadeLampForm() : Form(WINDOW_ID_BATHROOM_LAMP) {}
};
} // namespace

class LampRepairTest : public roomtest::RoomTest {
protected:
    LampRepairTest() {
        _form = ShadeLampForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    MiniGameKit& kit() { return _form->lamp->kit(); }
    int step() { return kit().stepIndex(); }
    Node* wireBox(const std::string& name) { return find(name, find("Img_WireBox")); }
    Node* shade(int k) { return find("Img_Tools_" + std::to_string(k), find("Img_Tools_Bg")); }
    // The node must be an ImageView, since the cast's result is used at once. The returned
    // reference follows the widget, so copy it to compare with a later picture.
    const std::string& picture(Node* node) { return dynamic_cast<ui::ImageView*>(node)->getRenderFile(); }
    void drop(Node* from, Node* to) {
        dragOnto(from, to);
        _harness.advance(0.8f);
    }
    void stroke() {
        _harness.drag(Vec2(150, 150), Vec2(350, 150), 0.25f, 8);
        _harness.advance(0.7f);
    }
    void tapOn(Node* node) { _harness.tap(centre(node)); }
    // Steps 1 to 4: both screws, both blocks.
    void openTheWireBox() {
        _harness.advance(1.6f);
        drop(kit().currentWidget()->_placeholder, wireBox("Img_WireBox_Screw_1"));
        // Two strokes for each of two screws. After the second one (hit 1) the 2 s pause lets the
        // tool move to the other screw by itself.
        for (int hit = 0; hit < 4; ++hit) {
            stroke();
            if (hit == 1)
                _harness.advance(2.0f);
        }
        _harness.advance(1.0f + 1.6f);
        // The tool is dropped on the first block; the second needs just a tap, because the tool
        // goes there during the 2 s wait.
        drop(kit().currentWidget()->_placeholder, wireBox("Panel_Block_1"));
        tapOn(wireBox("Panel_Block_1"));
        _harness.advance(0.7f + 2.0f);
        tapOn(wireBox("Panel_Block_2"));
        _harness.advance(0.7f + 1.0f);
    }
    ShadeLampForm* _form = nullptr;
};

TEST_F(LampRepairTest, ASecondRoomsLampChoosesAShadeKeepsTheWirePictureAndLightsTheRoom) {
    EXPECT_FALSE(find("Img_Fan_Glow")->isVisible()) << "the lamp's children start hidden";
    EXPECT_EQ(find("Panel_ShaddowMask")->getLocalZOrder(), 100);
    openTheWireBox();
    ASSERT_EQ(step(), 4);
    Node* tray = find("Img_Tools_Bg");
    // Read before the tray slides in, so it is the place the tray must return to.
    const Vec2 trayHome = tray->getPosition();
    _harness.advance(1.1f);
    EXPECT_TRUE(contains(takeSounds(), 24));
    _services.calls.clear();
    _harness.advance(5.0f);
    EXPECT_FALSE(_services.has("slide")) << "a shade choice shows no hint";
    EXPECT_FALSE(find("Btn_Finish")->isVisible()) << "until the first shade";
    // Two shades are sent off with no pause between them. The second lands last, and its picture
    // must be the one that remains.
    tapOn(shade(2));
    tapOn(shade(3));
    EXPECT_TRUE(find("Btn_Finish")->isVisible());
    _harness.advance(0.6f);
    EXPECT_TRUE(find("Img_LampShade")->isVisible());
    EXPECT_EQ(picture(find("Img_LampShade")), picture(shade(3))) << "the last shade to land stays";
    takeSounds();
    markTime();
    tapOn(find("Btn_Finish"));
    // Taken once and kept, because taking the sounds empties the log and two of them are checked.
    const std::vector<int> sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, 11));
    EXPECT_TRUE(contains(sounds, 25));
    advanceTo(0.55f);
    EXPECT_LT(tray->getPosition().distance(trayHome), 1.0f) << "the tray back home";
    advanceTo(0.95f);
    EXPECT_EQ(step(), 4);
    advanceTo(1.05f);
    ASSERT_EQ(step(), 5) << "the new wire a second after the confirmation";

    // Copied into a string, since a reference would change together with the box and the
    // comparison would prove nothing.
    const std::string boxBefore = picture(find("Img_WireBox"));
    _harness.advance(1.6f);
    drop(kit().currentWidget()->_placeholder, find("Img_WireBox"));
    EXPECT_EQ(picture(find("Img_WireBox")), boxBefore) << "the box keeps its picture";
    _harness.advance(1.0f + 0.3f);
    ASSERT_EQ(step(), 6);
    for (int k = 1; k <= 4; ++k) {
        Node* wire = find("Img_Wire_" + std::to_string(k), find("Panel_Puzzle"));
        dragOnto(find("Part_From", wire), find("Part_To", wire));
    }
    // Covers the pause after the last link and the closing of the board, which brings step 7.
    _harness.advance(0.9f);
    ASSERT_EQ(step(), 7);
    EXPECT_EQ(picture(find("Img_WireBox")), LampRepair::picture("lamp_wire_box_3.png"))
        << "once the board closed";

    _harness.advance(1.6f);
    drop(kit().currentWidget()->_placeholder, wireBox("Img_WireBox_Cover"));
    _harness.advance(1.0f);
    ASSERT_EQ(step(), 8);
    // The last step has no tool: the wire box itself is tapped as the switch.
    EXPECT_EQ(kit().currentWidget(), nullptr);
    EXPECT_TRUE(find("Panel_ShaddowMask")->isVisible());
    takeSounds();
    tapOn(find("Img_WireBox"));
    EXPECT_TRUE(contains(takeSounds(), LampRepair::SOUND_SWITCH));
    // Checked right after the tap, so `switchedOn` must run during it and not after a delay.
    EXPECT_FALSE(find("Panel_ShaddowMask")->isVisible()) << "the room is lit";
    EXPECT_EQ(picture(wireBox("Img_WireBox_Cover")), LampRepair::picture("lamp_switch_1.png"));
    _harness.advance(1.05f);
    EXPECT_TRUE(_services.has("welldone"));
    // Looks back over the whole run: every node name the lamp asked for was found in this layout.
    EXPECT_FALSE(loggedMissingNode());
}
