/*
 * Plays the bathroom lamp repair by simulated drags and taps, checking the step index, pictures,
 * sounds and service calls on the way. The fixture puts a form into the scene and runs one frame
 * before a test body starts. Its helpers build on one another: unscrewBothScrews leads from step 0
 * to 2, pullBothBlocks on to 4, and reachPuzzle calls both and goes on to 6. The order matters,
 * since each of them works with whatever tool is current.
 */
#include "Common/KivUtils.h"
#include "GUI/Rooms/Bathroom/BathroomLampForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_TRAY_IN = 24;
constexpr int SOUND_TRAY_OUT = 25;
constexpr int SOUND_LINK = 605;
constexpr int SOUND_SWITCH = 501;
const std::string PICTURES = "imgs/bathroom/lamp/";
} // namespace

class BathroomLampTest : public roomtest::RoomTest {
protected:
    BathroomLampTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_BATHROOM_LAMP);
        _form = BathroomLampForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    // Lookups name the parent because names repeat: Img_WireBox_Cover exists under both
    // Img_WireBox and Panel_Tools, and the tests tell the two apart.
    Node* wireBox(const std::string& name) { return find(name, find("Img_WireBox")); }
    Node* lamp(const std::string& name) { return find(name, find("Img_Lamp")); }
    Node* tools(const std::string& name) { return find(name, find("Panel_Tools")); }
    Node* wire(int k, const std::string& part) {
        return find(part, find("Img_Wire_" + std::to_string(k), find("Panel_Puzzle")));
    }
    const std::string& picture(Node* node) { return dynamic_cast<ui::ImageView*>(node)->getRenderFile(); }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    int step() { return _form->kit().stepIndex(); }
    // A dropped tool flies onto its target (at 1000 units a second) before it counts.
    void drop(Node* from, Node* to) {
        // At that speed the 0.8 s below covers a flight of up to 800 units.
        dragOnto(from, to);
        _harness.advance(0.8f);
    }
    // One stroke anywhere: a screwdriver settled on its screw turns once.
    void stroke() {
        _harness.drag(Vec2(150, 150), Vec2(350, 150), 0.25f, 8);
        _harness.advance(0.7f);
    }
    void pull(Node* block) {
        _harness.tap(centre(block));
        _harness.advance(0.7f);
    }
    // Drags the start of one wire to the end of another. Equal numbers make a match; link(1, 2) is
    // a wrong pairing.
    void link(int from, int to) { dragOnto(wire(from, "Part_From"), wire(to, "Part_To")); }
    // The screwdriver is dropped only once, because it goes on to the second screw by itself; each
    // screw takes two strokes.
    void unscrewBothScrews() {
        _harness.advance(1.6f);
        drop(tool()->_placeholder, wireBox("Img_WireBox_Screw_1"));
        stroke();
        stroke();
        // The first second ends step 0, the next brings the screwdriver to screw 2; an earlier
        // stroke would find it not yet settled there.
        _harness.advance(1.0f + 1.0f);
        stroke();
        stroke();
        _harness.advance(1.0f);
    }
    void pullBothBlocks() {
        _harness.advance(1.6f);
        drop(tool()->_placeholder, wireBox("Panel_Block_1"));
        pull(wireBox("Panel_Block_1"));
        _harness.advance(1.0f + 1.0f);
        pull(wireBox("Panel_Block_2"));
        _harness.advance(1.0f);
    }
    void fitParts(std::initializer_list<int> order) {
        for (int k : order)
            drop(tools("Img_Tools" + std::to_string(k)), lamp("Img_Part_" + std::to_string(k)));
    }
    // Leaves the form at step 6 with the wire puzzle open. Part 4 must come last in the list,
    // since it stays hidden until the other three are fitted.
    void reachPuzzle() {
        unscrewBothScrews();
        pullBothBlocks();
        _harness.advance(1.0f);
        fitParts({1, 2, 3, 4});
        _harness.advance(1.5f + 1.6f);
        drop(tool()->_placeholder, find("Img_WireBox"));
        _harness.advance(1.0f + 0.3f);
    }
    BathroomLampForm* _form = nullptr;
};

TEST_F(BathroomLampTest, TheScrewdriverTakesBothScrewsAndTheCoverSlidesAway) {
    _harness.advance(1.6f);
    ItemWidget* screwdriver = tool();
    ASSERT_NE(screwdriver, nullptr);
    Node* screw1 = wireBox("Img_WireBox_Screw_1");
    drop(screwdriver->_placeholder, screw1);
    stroke();
    EXPECT_EQ(picture(screw1), PICTURES + "lamp_screw_2.png");
    stroke();
    EXPECT_FALSE(screw1->isVisible());
    // World points are compared so that the two nodes need not share a parent.
    EXPECT_LT(GTools::getInstance()
                  ->toWorldPoint(screwdriver->_placeholder)
                  .distance(GTools::getInstance()->toWorldPoint(screw1)),
              1.0f)
        << "it stays on the screw";
    _harness.advance(1.0f);
    EXPECT_EQ(step(), 1);
    // Cleared so that the check for a hint at the end sees only calls made from step 1 on.
    _services.calls.clear();
    _harness.advance(1.0f);
    Node* screw2 = wireBox("Img_WireBox_Screw_2");
    EXPECT_LT(GTools::getInstance()
                  ->toWorldPoint(screwdriver->_placeholder)
                  .distance(GTools::getInstance()->toWorldPoint(screw2)),
              1.0f)
        << "it moves on by itself";
    Node* cover = wireBox("Img_WireBox_Cover");
    // Must be read before the strokes: the slide changes the position, and the old one is expected
    // as text in the tag data.
    const Vec2 coverHome = cover->getPosition();
    stroke();
    stroke();
    EXPECT_FALSE(screw2->isVisible());
    EXPECT_EQ(cover->getTagData(), kiv::KivUtils::pointToString(coverHome));
    EXPECT_TRUE(_log.contains("cover->setTagData="));
    _harness.advance(0.6f);
    EXPECT_LT(cover->getPositionX(), coverHome.x - 900) << "out of sight to the left";
    EXPECT_FALSE(tools("Img_WireBox_Cover")->getPositionX() < 900) << "the new cover is not moved";
    EXPECT_FALSE(_services.has("slide")) << "no hint in step 2";
}

TEST_F(BathroomLampTest, ThePliersPullBothBlocksAndTheWireBoxShowsIt) {
    unscrewBothScrews();
    ASSERT_EQ(step(), 2);
    pullBothBlocks();
    EXPECT_EQ(picture(find("Img_WireBox")), PICTURES + "lamp_wire_box_1.png");
    EXPECT_EQ(step(), 4);
}

TEST_F(BathroomLampTest, TheFourthPartWaitsForTheFirstThreeAndNeighboursJoin) {
    unscrewBothScrews();
    pullBothBlocks();
    ASSERT_EQ(step(), 4);
    _harness.advance(0.55f);
    EXPECT_TRUE(contains(takeSounds(), SOUND_TRAY_IN));
    _harness.advance(0.5f);
    Node* fourth = tools("Img_Tools4");
    EXPECT_FALSE(fourth->isVisible());
    drop(fourth, lamp("Img_Part_4"));
    EXPECT_FALSE(lamp("Img_Part_4")->isVisible()) << "a hidden part takes no touch";
    // Parts 3 and 1 go in first because part 2 is the missing neighbour; only with it do 2 and 3
    // change to their joined pictures.
    fitParts({3, 1});
    EXPECT_TRUE(lamp("Img_Part_3")->isVisible());
    EXPECT_EQ(picture(lamp("Img_Part_3")), PICTURES + "zujian_03.png") << "no neighbour yet";
    drop(tools("Img_Tools2"), lamp("Img_Part_3"));
    EXPECT_FALSE(lamp("Img_Part_2")->isVisible()) << "a part fits only its own place";
    _harness.advance(0.5f);
    fitParts({2});
    // The picture numbers run crosswise to the part numbers: part 3 shows file 02 and part 2 shows
    // file 03.
    EXPECT_EQ(picture(lamp("Img_Part_3")), PICTURES + "zujian_02_final.png");
    EXPECT_EQ(picture(lamp("Img_Part_2")), PICTURES + "zujian_03_final.png");
    EXPECT_TRUE(fourth->isVisible());
    takeSounds();
    fitParts({4});
    EXPECT_TRUE(contains(takeSounds(), SOUND_TRAY_OUT));
    // drop has already used 0.8 s here, so the step changes between 0.8 and 1.8 s after the part
    // is released.
    EXPECT_EQ(step(), 4) << "while the tray leaves";
    _harness.advance(1.0f);
    EXPECT_EQ(step(), 5) << "the new wire comes as the tray has left";
}

TEST_F(BathroomLampTest, WiresLinkOnlyToTheirOwnEndsInAnyOrderAndTheBoardClosesHalfASecondAfterTheLast) {
    reachPuzzle();
    ASSERT_EQ(step(), 6);
    EXPECT_EQ(picture(find("Img_WireBox")), PICTURES + "lamp_wire_box_3.png");
    link(1, 2);
    EXPECT_FALSE(wire(1, "Img_Wire")->isVisible());
    EXPECT_FALSE(contains(takeSounds(), SOUND_LINK));
    for (int k : {3, 1, 4, 2})
        link(k, k);
    EXPECT_EQ(countOf(takeSounds(), SOUND_LINK), 4);
    EXPECT_TRUE(wire(2, "Img_Wire")->isVisible());
    // Two checks bracket the closing: still step 6 at 0.45 s after the last link, step 7 by 0.85
    // s.
    _harness.advance(0.45f);
    EXPECT_EQ(step(), 6);
    _harness.advance(0.4f);
    EXPECT_EQ(step(), 7) << "finishUsingTools7 once the board has closed";
    EXPECT_EQ(TestHarness::findByName(_scene, "Panel_Puzzle"), nullptr) << "the board's panel is gone";
}

TEST_F(BathroomLampTest, TheNewCoverBringsTheScrewsBackAndTheSwitchLightsTheLampOnce) {
    _harness.tap(centre(find("Img_WireBox")));
    EXPECT_FALSE(contains(takeSounds(), SOUND_SWITCH)) << "the switch waits for step 9";
    reachPuzzle();
    for (int k = 1; k <= 4; ++k)
        link(k, k);
    _harness.advance(0.9f);
    ASSERT_EQ(step(), 7);
    Node* cover = wireBox("Img_WireBox_Cover");
    EXPECT_FALSE(cover->isVisible());
    _harness.advance(1.6f);
    // dragOnto is used instead of drop, whose fixed 0.8 s would hide the moment the cover appears;
    // the waits below are counted from that frame. The loop gives up after 120 frames, and the
    // assertion then fails.
    dragOnto(tool()->_placeholder, cover);
    for (int frame = 0; frame < 120 && !cover->isVisible(); ++frame)
        _harness.step();
    ASSERT_TRUE(cover->isVisible());
    for (Node* child : cover->getChildren())
        EXPECT_FALSE(child->isVisible());
    EXPECT_FALSE(wireBox("Img_WireBox_Screw_1")->isVisible());
    // The screws return between 0.45 and 0.55 s after the cover shows.
    _harness.advance(0.45f);
    EXPECT_FALSE(wireBox("Img_WireBox_Screw_1")->isVisible());
    _harness.advance(0.1f);
    EXPECT_TRUE(wireBox("Img_WireBox_Screw_1")->isVisible());
    EXPECT_EQ(picture(wireBox("Img_WireBox_Screw_2")), PICTURES + "lamp_screw_3.png");
    _harness.advance(0.5f);
    ASSERT_EQ(step(), 8);
    _harness.advance(1.55f);
    EXPECT_TRUE(_services.has("click"));
    takeSounds();
    // Tapped twice to show that the second tap makes no further switch sound.
    _harness.tap(centre(find("Img_WireBox")));
    _harness.tap(centre(find("Img_WireBox")));
    EXPECT_EQ(countOf(takeSounds(), SOUND_SWITCH), 1);
    EXPECT_TRUE(lamp("Img_WireBox_LightCover")->isVisible());
    EXPECT_EQ(picture(cover), PICTURES + "lamp_switch_1.png") << "the cover on the wire box";
    EXPECT_NE(picture(tools("Img_WireBox_Cover")), PICTURES + "lamp_switch_1.png");
    _harness.advance(0.95f);
    EXPECT_FALSE(_services.has("welldone"));
    _harness.advance(0.1f);
    ASSERT_TRUE(_services.has("welldone"));
    EXPECT_TRUE(Player::getInstance()->justFinished);
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 60"));
    EXPECT_FALSE(loggedMissingNode());
}
