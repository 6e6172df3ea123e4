/*
 * Plays the wardrobe repair step by step: rail, clothes, socks, two doors, then water, bubbles and
 * the rag, as steps 0 to 7. The helpers for single steps carry the waits for the tray or tool to
 * come in and for the step index to move on, and fitEverything() chains them up to step 5. They
 * must run in step order, since they act on what the current step has brought in. A node's tag
 * holds the work it has left, and 0 marks a filled place or a finished target.
 */
#include "Effects/ParticleSystem.h"
#include "GUI/Rooms/LivingRoom/LivingRoomClosetForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::countOf;

namespace {
constexpr int SOUND_STEP_DONE = 29;
} // namespace

class LivingRoomClosetTest : public roomtest::RoomTest {
protected:
    LivingRoomClosetTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_LIVING_ROOM_CLOSET);
        _form = LivingRoomClosetForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    // Pieces and their places share names: Img_Hanger, Img_Door_1, Img_Cloth_1 and Img_Socks_1
    // each occur both as the thing dragged and as its target in Panel_Item, so the lookups start
    // from a panel.
    Node* item(const std::string& name) { return find(name, find("Panel_Item")); }
    Node* tools(const std::string& name) { return find(name, find("Panel_Tools")); }
    Node* cloth(int n) { return find("Img_Cloth_" + std::to_string(n), find("Panel_Cloth")); }
    Node* hook(int n) { return item("Img_Cloth_" + std::to_string(n)); }
    Node* sock(int n) { return find("Img_Socks_" + std::to_string(n), find("Panel_Sock")); }
    Node* slot(int n) { return item("Img_Socks_" + std::to_string(n)); }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    int step() { return _form->kit().stepIndex(); }
    // A drag of `from` that comes down onto `at` (world point) from above, crossing no other place.
    void dropOnly(const Node* from, const Vec2& at) {
        _harness.touchDown(0, centre(from));
        _harness.touchMove(0, at + Vec2(0, 200));
        _harness.touchMove(0, at);
        _harness.touchUp(0, at);
    }
    // The half second lets an accepted piece settle or a refused one go home; a test that times
    // the moment of release uses dropOnly() instead.
    void dropAt(const Node* from, const Vec2& at) {
        dropOnly(from, at);
        _harness.advance(0.5f);
    }
    void hangRail() {
        dragOnto(tools("Img_Hanger"), item("Img_Hanger"));
        _harness.advance(1.1f);
    }
    // The first wait covers the tray's way in, the last one the delay before the step index moves
    // on.
    void hangClothes() {
        _harness.advance(1.6f);
        for (int i = 1; i <= 4; ++i)
            dropAt(cloth(i), centre(hook(i)));
        _harness.advance(1.1f);
    }
    void putSocks() {
        _harness.advance(1.6f);
        for (int i = 1; i <= 4; ++i)
            dropAt(sock(i), centre(slot(i)));
        _harness.advance(1.1f);
    }
    // Drags whatever tool the kit currently holds, so `n` names just the target and must match the
    // step: 1 at step 3, 2 at step 4.
    void fitDoor(int n) {
        _harness.advance(1.6f);
        dragOnto(tool()->_placeholder, item("Img_Door_" + std::to_string(n)));
        _harness.advance(1.8f);
    }
    void fitEverything() {
        hangRail();
        hangClothes();
        putSocks();
        fitDoor(1);
        fitDoor(2);
    }
    // Rubs the tool over each target until its work is done.
    void rubAll(const std::vector<Node*>& targets) {
        // A tag of 0 or less means done, so finished targets are skipped. The limit of 20 rubs per
        // target turns work that does not wear off into a failed check later on instead of an
        // endless loop.
        for (Node* target : targets)
            for (int tries = 0; target->getTag() > 0 && tries < 20; ++tries)
                rub(tool()->_placeholder, target, 12);
    }
    std::vector<Node*> children(const std::string& panel) {
        std::vector<Node*> list;
        for (Node* child : item(panel)->getChildren())
            list.push_back(child);
        return list;
    }
    LivingRoomClosetForm* _form = nullptr;
};

TEST_F(LivingRoomClosetTest, EachPieceOfClothingFitsOnlyItsOwnHookAndTheTrayVanishesAfterTheFourth) {
    EXPECT_FALSE(item("Img_Hanger")->isVisible());
    EXPECT_TRUE(item("Img_Drawer")->isVisible()) << "the only piece of the wardrobe shown at first";
    hangRail();
    EXPECT_TRUE(item("Img_Hanger")->isVisible());
    ASSERT_EQ(step(), 1);
    _harness.advance(1.6f);
    EXPECT_EQ(find("Panel_Cloth")->getPosition(), find("Img_Localtion_Dot3")->getPosition());
    dropAt(cloth(1), centre(hook(2)));
    EXPECT_TRUE(cloth(1)->isVisible()) << "not its hook";
    EXPECT_FALSE(hook(2)->isVisible());
    dropAt(cloth(2), centre(hook(2)));
    EXPECT_FALSE(cloth(2)->isVisible());
    EXPECT_TRUE(hook(2)->isVisible());
    EXPECT_EQ(hook(2)->getTag(), 0);
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(hook(2))->getRenderFile(),
              dynamic_cast<ui::ImageView*>(cloth(2))->getRenderFile());
    for (int i : {1, 3})
        dropAt(cloth(i), centre(hook(i)));
    EXPECT_TRUE(find("Panel_Cloth")->isVisible());
    // Not dropAt(), whose half-second wait would hide whether the tray goes at once or slides
    // away.
    _harness.drag(centre(cloth(4)), centre(hook(4)), 0.3f, 8);
    _harness.step();
    EXPECT_FALSE(find("Panel_Cloth")->isVisible()) << "gone at once, no slide out";
    EXPECT_LT(find("Panel_Cloth")->getPositionY(), 0.0f);
    _harness.advance(0.9f);
    EXPECT_EQ(step(), 1);
    _harness.advance(0.2f);
    EXPECT_EQ(step(), 2);
}

TEST_F(LivingRoomClosetTest, SocksFillTheFirstFreeSlotUnderThemAndTheDrawerClosesHalfASecondAfterTheLast) {
    hangRail();
    hangClothes();
    ASSERT_EQ(step(), 2);
    _harness.advance(1.6f);
    // The point midway between slots 1 and 2. The two assertions make sure that it lies in both,
    // or the choice of the lower number would prove nothing.
    const Vec2 overlap((centre(slot(1)).x + centre(slot(2)).x) / 2, centre(slot(1)).y);
    ASSERT_TRUE(GTools::getInstance()->toWorldRect(slot(1)).containsPoint(overlap));
    ASSERT_TRUE(GTools::getInstance()->toWorldRect(slot(2)).containsPoint(overlap));
    dropAt(sock(3), overlap);
    EXPECT_TRUE(slot(1)->isVisible()) << "the lower-numbered of two free slots";
    EXPECT_FALSE(slot(2)->isVisible());
    dropAt(sock(4), centre(slot(1)));
    EXPECT_TRUE(sock(4)->isVisible()) << "a filled slot takes no second sock";
    dropAt(sock(4), centre(hook(1)));
    EXPECT_TRUE(sock(4)->isVisible()) << "the hooks take no sock";
    // The same point as for sock 3, but slot 1 is now filled, so the sock passes on to slot 2.
    dropAt(sock(4), overlap);
    EXPECT_TRUE(slot(2)->isVisible());
    dropAt(sock(1), centre(slot(4)));
    // No wait follows the release, so that the clock below starts at the drop. The drawer closes
    // between 0.45 and 0.55 s, taking the four socks out of sight, and the step has changed by
    // 1.05 s.
    dropOnly(sock(2), centre(slot(3)));
    markTime();
    EXPECT_FALSE(find("Panel_Sock")->isVisible());
    advanceTo(0.45f);
    EXPECT_TRUE(slot(3)->isVisible());
    advanceTo(0.55f);
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(slot(i)->isVisible()) << i;
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(item("Img_Drawer"))->getRenderFile(),
              LivingRoomClosetForm::CLOSED_DRAWER);
    EXPECT_EQ(step(), 2);
    advanceTo(1.05f);
    EXPECT_EQ(step(), 3);
}

TEST_F(LivingRoomClosetTest, TheDoorsComeInOneAfterTheOther) {
    hangRail();
    hangClothes();
    putSocks();
    ASSERT_EQ(step(), 3);
    EXPECT_EQ(tool()->_placeholder, tools("Img_Door_1"));
    // The tool is still disabled as the step starts, which is why fitDoor() waits 1.6 s before it
    // drags.
    EXPECT_FALSE(tool()->isEnabled());
    fitDoor(1);
    EXPECT_TRUE(item("Img_Door_1")->isVisible());
    EXPECT_FALSE(tools("Img_Door_1")->isVisible());
    ASSERT_EQ(step(), 4);
    EXPECT_EQ(tool()->_placeholder, tools("Img_Door_2"));
    fitDoor(2);
    EXPECT_TRUE(item("Img_Door_2")->isVisible());
    EXPECT_EQ(step(), 5);
}

TEST_F(LivingRoomClosetTest, WaterAndBubblesShowAtTheirFirstRubAndTheRagWipesThemAndTheDoorDirtAway) {
    fitEverything();
    ASSERT_EQ(step(), 5);
    _harness.advance(1.6f);
    std::vector<Node*> water = children("Panel_Water");
    ASSERT_FALSE(water.empty());
    for (Node* drop : water)
        EXPECT_FALSE(drop->isVisible());
    rub(tool()->_placeholder, water[0], 1);
    EXPECT_TRUE(water[0]->isVisible());
    EXPECT_LT(water[0]->getOpacity(), 255) << "fading in";
    _harness.advance(0.6f);
    EXPECT_EQ(water[0]->getOpacity(), 255);
    // A fade started again by these rubs would leave the opacity below 255.
    rub(tool()->_placeholder, water[0], 6);
    EXPECT_EQ(water[0]->getOpacity(), 255) << "a shown layer is left alone";
    takeSounds();
    rubAll(water);
    EXPECT_EQ(countOf(takeSounds(), SOUND_STEP_DONE), 1);
    Node* centreNode = item("Img_ClosetCenter");
    bool starAtCentre = false;
    for (Node* child : _form->getChildren())
        if (dynamic_cast<ParticleSystem*>(child))
            starAtCentre = child->getPosition() == GTools::getInstance()->toWorldPoint(centreNode);
    EXPECT_TRUE(starAtCentre) << "the star at the wardrobe's centre";
    _harness.advance(1.1f);
    ASSERT_EQ(step(), 6);
    _harness.advance(1.6f);
    rubAll(children("Panel_Bubble"));
    _harness.advance(1.1f);
    ASSERT_EQ(step(), 7);
    _harness.advance(1.6f);

    rub(tool()->_placeholder, water[0], 1);
    _harness.advance(0.6f);
    EXPECT_FALSE(water[0]->isVisible()) << "one wipe takes a layer away";
    Node* dirt = find("Img_Door_Dirty", item("Img_Door_1"));
    rubAll(water);
    rubAll(children("Panel_Bubble"));
    // Water and bubbles are wiped by now and the calls are cleared, so the hint found below comes
    // from this idle time; the dirt on either door is a valid target.
    _services.calls.clear();
    _harness.advance(1.6f);
    ASSERT_TRUE(_services.has("indicator"));
    EXPECT_EQ(_services.lastPoint.distance(GTools::getInstance()->toWorldPoint(dirt)) < 1.0f ||
                  _services.lastPoint.distance(
                      GTools::getInstance()->toWorldPoint(find("Img_Door_Dirty", item("Img_Door_2")))) < 1.0f,
              true)
        << "the hint points at dirt still to be done";
    // The expected opacities fit tag * 255 / 100 with the fraction cut off: 50 gives 127 and 1
    // gives 2.
    while (dirt->getTag() > 50)
        rub(tool()->_placeholder, dirt, 1);
    EXPECT_EQ(dirt->getOpacity(), 127);
    while (dirt->getTag() > 1)
        rub(tool()->_placeholder, dirt, 1);
    EXPECT_EQ(dirt->getOpacity(), 2);
    EXPECT_TRUE(dirt->isVisible());
    rub(tool()->_placeholder, dirt, 1);
    EXPECT_FALSE(dirt->isVisible());
    EXPECT_FALSE(_services.has("welldone"));
    rubAll({find("Img_Door_Dirty", item("Img_Door_2"))});
    _harness.advance(1.05f);
    ASSERT_TRUE(_services.has("welldone"));
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 50"));
    EXPECT_FALSE(loggedMissingNode());
}
