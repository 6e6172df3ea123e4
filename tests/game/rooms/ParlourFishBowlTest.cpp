/*
 * Plays the fish bowl repair with simulated touches on a stepped clock: cracks glued, bucket set
 * under the tap, filled and poured, then a decoration chosen. The constructor starts the repair
 * and puts the form in the scene. The helpers glueAll, reachTap and reachTray build on one
 * another, so a test calls just the one that ends where it begins, on a fresh form. Their waits
 * follow the form's own delays, and the tests look shortly before and after a limit to pin a delay
 * down.
 */
#include "Effects/ParticleSystem.h"
#include "GUI/Rooms/Parlour/ParlourFishBowlForm.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_STEP_DONE = 29;
constexpr int SOUND_WATER = 403;
const std::string DECORATIONS = "imgs/parlour/fishbowl/";
} // namespace

class ParlourFishBowlTest : public roomtest::RoomTest {
protected:
    ParlourFishBowlTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_PARLOUR_FISH_BOWL);
        _form = ParlourFishBowlForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    int step() { return _form->kit().stepIndex(); }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    Node* marker(const std::string& name) { return find(name, find("Panel_Localtion")); }
    std::vector<Node*> cracks() {
        const auto& children = find("Img_Crack")->getChildren();
        return std::vector<Node*>(children.begin(), children.end());
    }
    // The glue dragged onto `crack`, then `moves` more rubbing moves on it.
    void glue(Node* crack, int moves) {
        // The drag onto the crack is itself the first rub, hence the minus one: glue(crack, 10)
        // gives one arrival and nine further moves.
        rub(tool()->_placeholder, crack, moves - 1);
        _harness.step();
    }
    void glueAll() {
        _harness.advance(2.05f);
        for (Node* crack : cracks())
            glue(crack, ParlourFishBowlForm::CRACK_WORK);
    }
    // Drops the bucket onto `target` and steps until it shows again there.
    void dropBucket(Node* target) {
        dragOnto(tool()->_placeholder, target);
        _harness.advance(0.6f);
    }
    void reachTap() {
        glueAll();
        // Two waits in one: 1.0 s for the change to step 1 and 1.55 s for the bucket to arrive.
        // After the drop another 1.0 s brings step 2, where the tap answers.
        _harness.advance(1.0f + 1.55f);
        dropBucket(marker("Img_Localtion_Bucket_3"));
        _harness.advance(1.0f);
    }
    void reachTray() {
        reachTap();
        _harness.tap(centre(find("Img_WaterTap")));
        // The fill lasts 2.0 s, with 0.05 s of margin. The wait after the next drop covers the 3.5
        // s pour and 1.1 s for the tray to come in.
        _harness.advance(2.05f);
        dropBucket(marker("Img_Localtion_Bucket_4"));
        _harness.advance(3.5f + 1.1f);
    }
    bool starAt(const Vec2& point) {
        // Looks at direct children alone and compares positions exactly, so a star deeper in the
        // tree or slightly off the point is not found.
        for (Node* child : _form->getChildren())
            if (dynamic_cast<ParticleSystem*>(child) && child->getPosition() == point)
                return true;
        return false;
    }
    ui::ImageView* treasure() { return dynamic_cast<ui::ImageView*>(find("Img_Treasure")); }
    void choose(int decoration) {
        _harness.tap(centre(find("Img_Tools_" + std::to_string(decoration), find("Img_Tools_Deco"))));
        _harness.advance(0.55f);
    }
    ParlourFishBowlForm* _form = nullptr;
};

TEST_F(ParlourFishBowlTest, EachCrackTakesExactlyItsRubsOfGlueAndTheStepEndsWhenAllAreSealed) {
    EXPECT_FALSE(find("Img_WaterTap")->isVisible());
    EXPECT_FALSE(find("Panel_FishBowl_Deco")->isVisible());
    _harness.advance(2.05f);
    ASSERT_NE(tool(), nullptr);
    EXPECT_EQ(tool()->getDefaultPosition(), marker("Img_Localtion_Dot2")->getPosition());
    const std::vector<Node*> all = cracks();
    ASSERT_GT(all.size(), 1u);
    glue(all[0], 10);
    EXPECT_EQ(all[0]->getOpacity(), 10) << "the seal shows more with each rub";
    // Ten rubs are already in, so this overshoots CRACK_WORK by ten; the tag must still stop at 0
    // and the opacity at 255.
    glue(all[0], ParlourFishBowlForm::CRACK_WORK);
    EXPECT_EQ(all[0]->getOpacity(), 255);
    EXPECT_EQ(all[0]->getTag(), 0);
    takeSounds();
    // Leaves the last crack out: with four cracks it glues 1 and 2, and 3 remains for the check
    // one rub short of the end.
    for (std::size_t i = 1; i + 1 < all.size(); ++i)
        glue(all[i], ParlourFishBowlForm::CRACK_WORK);
    glue(all.back(), ParlourFishBowlForm::CRACK_WORK - 1);
    EXPECT_FALSE(contains(takeSounds(), SOUND_STEP_DONE)) << "one rub short";
    glue(all.back(), 1);
    EXPECT_EQ(countOf(takeSounds(), SOUND_STEP_DONE), 1);
    EXPECT_TRUE(starAt(GTools::getInstance()->toWorldPoint(find("Img_FishBowl"))));
    _harness.advance(0.6f);
    EXPECT_EQ(find("Img_Crack")->getOpacity(), 0) << "the glued cracks fade";
    _harness.advance(0.45f);
    EXPECT_EQ(step(), 1);
}

TEST_F(ParlourFishBowlTest, TheBucketGoesUnderTheTapAndOnlyTheFirstTapInItsStepFillsIt) {
    glueAll();
    _harness.advance(1.0f);
    ASSERT_EQ(step(), 1);
    ItemWidget* bucket = tool();
    EXPECT_EQ(bucket->_placeholder->getPosition(), marker("Img_Localtion_Bucket_1")->getPosition());
    EXPECT_EQ(bucket->_placeholder->getOpacity(), 0) << "only the bucket node shows";
    _harness.tap(centre(find("Img_WaterTap")));
    _harness.advance(3.05f);
    EXPECT_FALSE(contains(takeSounds(), SOUND_WATER)) << "the tap waits for its step";
    EXPECT_EQ(bucket->getDefaultPosition(), marker("Img_Localtion_Bucket_2")->getPosition());
    EXPECT_TRUE(_services.has("slide"));
    _harness.drag(centre(bucket->_placeholder), centre(marker("Img_Localtion_Bucket_3")) + Vec2(120, 0), 0.3f,
                  8);
    _harness.advance(1.0f);
    EXPECT_EQ(bucket->_placeholder->getPosition(), marker("Img_Localtion_Bucket_2")->getPosition())
        << "its point must lie inside the marker";
    dropBucket(marker("Img_Localtion_Bucket_3"));
    EXPECT_TRUE(bucket->_placeholder->isVisible());
    EXPECT_EQ(step(), 1);
    _harness.advance(1.0f);
    ASSERT_EQ(step(), 2);
    takeSounds();
    // Two presses with no wait between them must give one water sound, so the first has to shut
    // the tap off at once.
    _harness.tap(centre(find("Img_WaterTap")));
    _harness.tap(centre(find("Img_WaterTap")));
    EXPECT_EQ(countOf(takeSounds(), SOUND_WATER), 1);
    // The looks at 1.95 s and 2.05 s bracket the 2.0 s fill.
    _harness.advance(1.95f);
    EXPECT_EQ(step(), 2);
    _harness.advance(0.1f);
    EXPECT_EQ(step(), 3);
    _harness.advance(0.6f);
    EXPECT_FALSE(find("Img_WaterTap")->isVisible()) << "the tap leaves";
}

TEST_F(ParlourFishBowlTest, ThePourTakesItsTimeWhateverThePlayerDoesAndTheTrayFollows) {
    reachTap();
    _harness.tap(centre(find("Img_WaterTap")));
    _harness.advance(2.05f);
    ASSERT_EQ(step(), 3);
    ItemWidget* bucket = tool();
    EXPECT_EQ(bucket->getDefaultPosition(), marker("Img_Localtion_Bucket_3")->getPosition());
    _harness.drag(centre(bucket->_placeholder), centre(bucket->_placeholder) + Vec2(0, 230), 0.3f, 8);
    _harness.advance(1.0f);
    EXPECT_EQ(bucket->_placeholder->getPosition(), marker("Img_Localtion_Bucket_3")->getPosition());
    const Rect over = GTools::getInstance()->toWorldRect(marker("Img_Localtion_Bucket_4"));
    // The release point lies 40 units beyond the marker's right edge. In the tap step such a miss
    // sent the bucket home; here it is accepted because its area overlaps the marker.
    _harness.drag(centre(bucket->_placeholder), Vec2(over.getMaxX() + 40, over.getMidY()), 0.3f, 8);
    // Steps until the form takes the bucket away from the player, which gives time zero for the
    // pour. The limit of 60 frames ends the loop if the drop is refused, and the assert then
    // reports it.
    for (int frame = 0; frame < 60 && bucket->isEnabled(); ++frame)
        _harness.step();
    ASSERT_FALSE(bucket->isEnabled()) << "an overlap is enough";
    // advanceTo counts from this mark and not from the previous call, so the looks at 0.45 and
    // 0.55 bracket a water sound at 0.5 s.
    markTime();
    takeSounds();
    advanceTo(0.45f);
    EXPECT_FALSE(contains(takeSounds(), SOUND_WATER));
    advanceTo(0.55f);
    EXPECT_TRUE(contains(takeSounds(), SOUND_WATER));
    advanceTo(2.9f);
    const float before = bucket->_placeholder->getPositionX();
    EXPECT_TRUE(bucket->_placeholder->isVisible()) << "the bucket stays during the pour";
    advanceTo(3.45f);
    EXPECT_GT(bucket->_placeholder->getPositionX(), before) << "and leaves to the right";
    EXPECT_EQ(step(), 3);
    advanceTo(3.55f);
    EXPECT_EQ(step(), 4);
    EXPECT_TRUE(find("Panel_FishBowl_Deco")->isVisible());
    EXPECT_FALSE(find("Img_Fish")->isVisible()) << "the fish skeleton swims in its place";
    EXPECT_FALSE(treasure()->isVisible());
}

TEST_F(ParlourFishBowlTest, TheDecorationThatLandsLastIsShownAndKeptAndFinishWaitsForALanding) {
    reachTray();
    ASSERT_EQ(step(), 4);
    Node* tray = find("Img_Tools_Deco");
    EXPECT_EQ(tray->getPosition(), marker("Img_Localtion_Dot0")->getPosition());
    Node* finish = find("Btn_Finish", tray);
    EXPECT_FALSE(finish->isVisible());
    // The two flights overlap. With 3 tapped at 0 s and 5 at 0.45 s, the first copy has landed by
    // 0.55 s and shows picture 3; by 1.05 s the second has landed and replaced it.
    _harness.tap(centre(find("Img_Tools_3", tray)));
    _harness.advance(0.45f);
    EXPECT_FALSE(finish->isVisible()) << "until the copy lands";
    _harness.tap(centre(find("Img_Tools_5", tray)));
    _harness.advance(0.1f);
    EXPECT_TRUE(finish->isVisible());
    EXPECT_EQ(treasure()->getRenderFile(), DECORATIONS + "deco_big_3.png");
    _harness.advance(0.5f);
    EXPECT_EQ(treasure()->getRenderFile(), DECORATIONS + "deco_big_5.png");
    _harness.tap(centre(finish));
    _harness.tap(centre(finish));
    EXPECT_EQ(Player::getInstance()->getParameter(ParlourFishBowlForm::TREASURE_PARAMETER),
              DECORATIONS + "deco_big_5.png");
    EXPECT_EQ(_services.count("welldone"), 1);
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 20"));
    EXPECT_FALSE(loggedMissingNode());
}

TEST_F(ParlourFishBowlTest, ADecorationWithoutItsRowKeepsThePictureShownBefore) {
    reachTray();
    choose(2);
    Node* button = find("Img_Tools_6", find("Img_Tools_Deco"));
    // The tag selects the decoration, while choose finds the button by its name. Tag 99 therefore
    // leaves the button tappable but asks for a row that does not exist.
    button->setTag(99);
    choose(6);
    EXPECT_EQ(treasure()->getRenderFile(), DECORATIONS + "deco_big_2.png");
    EXPECT_TRUE(_log.contains("no decoration 99"));
}
