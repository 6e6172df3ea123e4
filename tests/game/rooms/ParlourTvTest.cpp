/*
 * Plays the television repair: the wire dragged in, four wires linked on a board, water and lather
 * rubbed on, both wiped off with the dust, and three presses on the remote, as steps 0 to 5. The
 * helpers dropWire, linkAll and cleanStep each carry out one step, and reachRemote chains them
 * with the 1.0 s pauses between steps. Rubs are counted down in the node tags, so a test reads how
 * much work is left from getTag. Most helpers first wait for their tool to arrive.
 */
#include "GUI/Rooms/Parlour/ParlourTvForm.h"
#include "Scene/ClippingNode.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_STEP_DONE = 29;
constexpr int SOUND_REMOTE = 401;
} // namespace

class ParlourTvTest : public roomtest::RoomTest {
protected:
    ParlourTvTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_PARLOUR_TV);
        _form = ParlourTvForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    int step() { return _form->kit().stepIndex(); }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    Node* item(const std::string& name) { return find(name, find("Panel_Item")); }
    // The animation the set's timeline is showing.
    bool showing(const std::string& animation) {
        ui::Timeline* timeline = _form->tvTimeline();
        const ui::AnimationInfo info = timeline->getAnimationInfo(animation);
        const int frame = timeline->getCurrentFrame();
        // Both ends count, so an animation that has stopped on its last frame is still the one
        // showing.
        return frame >= info.startIndex && frame <= info.endIndex;
    }
    void dropWire() {
        _harness.advance(2.05f);
        dragOnto(tool()->_placeholder, item("Img_WireBox"));
        // The board opens 0.5 s after the wire is in, so 0.6 s ends with step 1 begun.
        _harness.advance(0.6f);
    }
    void linkAll() {
        Node* board = find("Img_Board", find("Panel_Puzzle"));
        for (int k : {2, 4, 1, 3}) {
            Node* wire = find("Img_Wire_" + std::to_string(k), board);
            // The end names repeat in each wire, so they are looked up inside the wire and not on
            // the whole board.
            dragOnto(find("Part_From", wire), find("Part_To", wire));
        }
        _harness.advance(0.85f);
    }
    // The tool dragged onto `target` (one rub), then `moves` more moves on it.
    void rubWith(Node* target, int moves = 0) {
        rub(tool()->_placeholder, target, moves);
        _harness.step();
    }
    void cleanStep(const std::string& panel) {
        _harness.advance(1.55f);
        // A layer gets two rubs although one is enough; the spare one must do no harm.
        for (Node* layer : find(panel, find("Panel_Item"))->getChildren())
            rubWith(layer, 1);
    }
    void reachRemote() {
        dropWire();
        linkAll();
        _harness.advance(1.0f);
        cleanStep("Panel_Water");
        _harness.advance(1.0f);
        cleanStep("Panel_Bubble");
        _harness.advance(1.0f);
        _harness.advance(1.55f);
        wipeLayers();
        // The dust comes last because it shares the rag's list with the layers, and a layer before
        // it takes the rub first.
        for (int i = 0; i < ParlourTvForm::DUST_RUBS; ++i)
            rubWith(item("Img_Television_Dust"));
        _harness.advance(1.0f);
    }
    void wipeLayers() {
        for (const char* panel : {"Panel_Water", "Panel_Bubble"})
            for (Node* layer : find(panel)->getChildren())
                if (layer->getTag() > 0)
                    rubWith(layer);
    }
    ParlourTvForm* _form = nullptr;
};

TEST_F(ParlourTvTest, TheWireComesFromItsOwnMarkersAndTheBoardOpensHalfASecondAfterItIsIn) {
    EXPECT_TRUE(showing("aniTvClose"));
    EXPECT_FALSE(find("Panel_Water")->isVisible());
    ItemWidget* wire = tool();
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->_placeholder->getPosition(), find("Img_Localtion_Dot3")->getPosition());
    _harness.advance(1.5f);
    EXPECT_NE(wire->_placeholder->getPosition(), find("Img_Localtion_Dot4")->getPosition()) << "a 1.0 s move";
    _harness.advance(0.55f);
    EXPECT_EQ(wire->getDefaultPosition(), find("Img_Localtion_Dot4")->getPosition());
    // The finger stays down while the frames run, so the wire can go in before the release. The
    // loop stops at the frame that finishes it, which is time zero for the looks at 0.45 s and
    // 0.55 s.
    _harness.touchDown(0, centre(wire->_placeholder));
    _harness.touchMove(0, centre(item("Img_WireBox")));
    for (int frame = 0; frame < 60 && !wire->_isFinished; ++frame)
        _harness.step();
    _harness.touchUp(0, centre(item("Img_WireBox")));
    ASSERT_TRUE(wire->_isFinished) << "the wire is in";
    _harness.advance(0.45f);
    EXPECT_EQ(step(), 0);
    EXPECT_FALSE(find("Panel_Puzzle")->isVisible());
    _harness.advance(0.1f);
    EXPECT_EQ(step(), 1);
    EXPECT_TRUE(find("Panel_Puzzle")->isVisible());
    EXPECT_FALSE(contains(takeSounds(), SOUND_STEP_DONE)) << "no step-done sound for the wire";
}

TEST_F(ParlourTvTest, TheClosedBoardRepairsTheSetAndTheWaterStepFollowsASecondLater) {
    dropWire();
    linkAll();
    EXPECT_EQ(TestHarness::findByName(_scene, "Panel_Puzzle"), nullptr);
    EXPECT_TRUE(showing("aniWireRepair"));
    EXPECT_FALSE(contains(takeSounds(), SOUND_STEP_DONE));
    _harness.advance(1.0f);
    EXPECT_EQ(step(), 2);
    EXPECT_TRUE(showing("aniTvSetting1"));
    EXPECT_TRUE(find("Panel_Water")->isVisible());
    // The panel is shown with its layers still hidden; they appear one by one as they are rubbed.
    for (Node* layer : find("Panel_Water")->getChildren())
        EXPECT_FALSE(layer->isVisible());
}

TEST_F(ParlourTvTest, WaterAndLatherShowAtTheirFirstRubAndEachStepEndsWithOneStarAndItsSound) {
    dropWire();
    linkAll();
    _harness.advance(1.0f);
    for (const char* panel : {"Panel_Water", "Panel_Bubble"}) {
        // The same checks serve steps 2 and 3, so the index is read here and the step after it is
        // expected at the end.
        const int index = step();
        _harness.advance(1.55f);
        const auto& layers = find(panel)->getChildren();
        ASSERT_GT(layers.size(), 1u);
        // Four rubs in all, one by the drag and three more, and the tag must stop at 0 instead of
        // falling below it.
        rubWith(layers[0], 3);
        EXPECT_TRUE(layers[0]->isVisible());
        EXPECT_EQ(layers[0]->getTag(), 0) << "one rub reveals it, the rest pass over";
        takeSounds();
        for (std::size_t i = 1; i < layers.size(); ++i)
            rubWith(layers[i], 1);
        EXPECT_EQ(countOf(takeSounds(), SOUND_STEP_DONE), 1) << panel;
        _harness.advance(1.0f);
        EXPECT_EQ(step(), index + 1) << panel;
    }
}

TEST_F(ParlourTvTest, TheRagWipesEachLayerWithOneRubAndTheDustOnlyAtItsFifth) {
    dropWire();
    linkAll();
    _harness.advance(1.0f);
    cleanStep("Panel_Water");
    _harness.advance(1.0f);
    cleanStep("Panel_Bubble");
    _harness.advance(1.0f);
    ASSERT_EQ(step(), 4);
    _harness.advance(1.55f);
    Node* dust = item("Img_Television_Dust");
    EXPECT_EQ(dust->getTag(), ParlourTvForm::DUST_RUBS);
    Node* water = find("Panel_Water")->getChildren()[0];
    rubWith(water);
    EXPECT_EQ(water->getTag(), 0);
    EXPECT_EQ(dust->getTag(), ParlourTvForm::DUST_RUBS) << "the layer earlier in the list takes the rub";
    wipeLayers();
    // Starts at 1 to make one rub fewer than DUST_RUBS, which leaves a tag of 1 and the last rub
    // for the checks below.
    for (int i = 1; i < ParlourTvForm::DUST_RUBS; ++i)
        rubWith(dust);
    ASSERT_EQ(dust->getTag(), 1);
    EXPECT_EQ(dust->getOpacity(), 255) << "its look does not change before its fifth rub";
    takeSounds();
    rubWith(dust);
    EXPECT_TRUE(contains(takeSounds(), SOUND_STEP_DONE));
    _harness.advance(0.6f);
    EXPECT_FALSE(dust->isVisible());
    for (const char* panel : {"Panel_Water", "Panel_Bubble"})
        for (Node* layer : find(panel)->getChildren())
            EXPECT_FALSE(layer->isVisible()) << panel;
}

TEST_F(ParlourTvTest, TheRemoteTakesThreePressesASecondApartAndTheLogoEndsTheRepair) {
    reachRemote();
    ASSERT_EQ(step(), 5);
    auto* remote = widget("Img_Controller", find("Panel_Tools"));
    _harness.advance(1.55f);
    EXPECT_TRUE(_services.has("indicator")) << "armed at once, and again on arrival";
    EXPECT_EQ(remote->getPosition(), find("Img_Localtion_Dot2")->getPosition());
    _harness.advance(1.55f);
    EXPECT_EQ(_services.lastPoint, GTools::getInstance()->toWorldPoint(find("Img_Controller_Switch")));
    takeSounds();
    _harness.tap(centre(remote));
    EXPECT_TRUE(showing("aniTvSetting2"));
    // Timed from the first press, this one comes at 0.5 s and is ignored, and the next at 1.05 s
    // is accepted. The ignored press therefore neither counts nor starts the second over again.
    _harness.advance(0.5f);
    _harness.tap(centre(remote));
    EXPECT_EQ(countOf(takeSounds(), SOUND_REMOTE), 1) << "the second second press waits";
    _harness.advance(0.55f);
    _harness.tap(centre(remote));
    EXPECT_TRUE(showing("aniTvSetting3"));
    _harness.advance(1.05f);
    Node* logo = find("Img_Television_Logo");
    EXPECT_FALSE(logo->isVisible());
    _harness.tap(centre(remote));
    // The count of 2 stands for the second and third press; the sound of the first was taken by
    // the earlier check.
    EXPECT_EQ(countOf(takeSounds(), SOUND_REMOTE), 2);
    EXPECT_EQ(_form->pressCount(), 3);
    EXPECT_TRUE(logo->isVisible());
    // The logo picture gets a single child, a clipping node, and the skeleton sits inside that, so
    // what it draws is cut to the clip's shape.
    ASSERT_EQ(logo->getChildrenCount(), 1u);
    auto* clip = dynamic_cast<ClippingNode*>(logo->getChildren()[0]);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getChildrenCount(), 1u) << "the logo skeleton";
    _harness.advance(0.6f);
    EXPECT_EQ(remote->getPosition(), find("Img_Localtion_Dot1")->getPosition());
    // This is 2.1 s after the third press, well past the one-second rest, so the silence comes
    // from the limit of three presses.
    _harness.advance(1.5f);
    _harness.tap(centre(remote));
    EXPECT_FALSE(contains(takeSounds(), SOUND_REMOTE)) << "no fourth press";
    EXPECT_TRUE(_services.has("welldone")) << "when the logo animation completes";
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 20"));
    EXPECT_FALSE(loggedMissingNode());
}
