/*
 * Plays the bathtub game through its three steps: chips drilled off, tiles set into their slots,
 * the tub painted. The helpers build on each other, so reachPaint replays the first two steps
 * before a paint test starts. Their waits let the kit finish an animation or change the step, and
 * a shorter one would send touches too early. Painting needs a GL context, so the whole fixture is
 * skipped without one.
 */
#include "Drawing/Renderer.h"
#include "Entity/PaintColor.h"
#include "GUI/Rooms/Bathroom/BathroomBathtubForm.h"
#include "engine/gl/GLTestSupport.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_TILE_FALL = 302;
constexpr int SOUND_STEP_DONE = 29;
constexpr int SOUND_TRAY_OUT = 25;
} // namespace

class BathtubTest : public roomtest::RoomTest {
protected:
    void SetUp() override {
        if (!testWindow())
            GTEST_SKIP() << "no GL context";
        Renderer::getInstance().install();
        Player::getInstance()->startFixSubModule(WINDOW_ID_BATHROOM_BATHTUB);
        _form = BathroomBathtubForm::create();
        ASSERT_NE(_form, nullptr);
        _scene->addChild(_form);
        _harness.step();
    }
    // Runs even when SetUp has skipped, so it must not rely on _form. Clearing the hook keeps the
    // next test from drawing through this one's setup.
    void TearDown() override { Director::getInstance()->setDrawHook({}); }

    Node* tub(const std::string& name) { return find(name, find("Img_Bathtub")); }
    ItemWidget* tool() { return _form->kit().currentWidget(); }
    int step() { return _form->kit().stepIndex(); }
    ui::Widget* bucket(int i) { return widget("Img_Paint_" + std::to_string(i)); }
    // The tool is asked for only after the wait. Every chip is rubbed, including one already
    // knocked off, which is harmless because a chip falls once.
    void drillAllChips() {
        _harness.advance(1.6f);
        for (Node* chip : tub("Panel_Chips")->getChildren())
            rub(tool()->_placeholder, chip, 14);
    }
    void setAllTiles() {
        _harness.advance(1.1f);
        for (int i = 1; i <= 4; ++i) {
            dragOnto(find("Img_Tools_" + std::to_string(i), find("Img_Puzzle_list")),
                     tub("Img_Chips_" + std::to_string(i)));
            _harness.advance(0.6f);
        }
    }
    // The waits between the helpers cover the change of step; the last one also lets the paint
    // step get ready.
    void reachPaint() {
        drillAllChips();
        _harness.advance(1.0f);
        setAllTiles();
        _harness.advance(1.0f + 1.1f);
    }
    // Two bands the height of the brush across the paint picture, one stamp every 20 units.
    void paintTwoBands(int bucketNumber) {
        // The paint comes from the dot and not from the finger, so tip holds the way from the
        // bucket's centre to the dot. It is taken off each touch point: with a tip of (10, -30), a
        // stamp at (200, 300) needs a touch at (190, 330).
        ui::Widget* held = bucket(bucketNumber);
        const Vec2 tip =
            GTools::getInstance()->toWorldPoint(held->getChildByName("Img_Paint_Dot")) - centre(held);
        const Rect picture = GTools::getInstance()->toWorldRect(tub("Img_Bathtub_Paint"));
        _harness.touchDown(0, centre(held));
        for (float y : {picture.getMidY() - 50, picture.getMidY() + 50})
            for (float x = picture.getMinX() + 20; x < picture.getMaxX() - 20; x += 20)
                _harness.touchMove(0, Vec2(x, y) - tip);
        _harness.touchUp(0, Vec2(picture.getMidX(), picture.getMidY()) - tip);
    }
    BathroomBathtubForm* _form = nullptr;
};

TEST_F(BathtubTest, TheDrillKnocksEveryChipOffOnceAndTheStarShowsOnTheTub) {
    _harness.advance(1.6f);
    Node* chip = tub("Img_Crack_1");
    rub(tool()->_placeholder, chip, 30);
    // The second rub finds a chip whose tag is already 0 and must add no further fall sound.
    rub(tool()->_placeholder, chip, 30);
    int done = 0;
    // The tool may brush neighbours on its way, so the fallen chips are counted by tag rather than
    // taken to be one.
    for (Node* each : tub("Panel_Chips")->getChildren())
        done += each->getTag() == 0 ? 1 : 0;
    EXPECT_EQ(chip->getTag(), 0);
    EXPECT_EQ(countOf(takeSounds(), SOUND_TILE_FALL), done) << "a chip falls once";
    _services.calls.clear();
    _harness.advance(1.6f);
    EXPECT_TRUE(_services.has("indicator")) << "on a chip still cracked";
    // The indicator may choose any chip that is left, so the test only rules out the one already
    // gone.
    EXPECT_NE(_services.lastPoint, GTools::getInstance()->toWorldPoint(chip));
    drillAllChips();
    const std::vector<int> sounds = takeSounds();
    EXPECT_TRUE(contains(sounds, SOUND_STEP_DONE));
    EXPECT_FALSE(tub("Panel_Chips")->isVisible());
    bool starOnTub = false;
    // The star is a child of the form, not of the tub, so its position is compared with the tub's
    // world point, within half a unit.
    const Vec2 onTub = GTools::getInstance()->toWorldPoint(find("Img_Bathtub"));
    for (Node* child : _form->getChildren())
        starOnTub |= child->getLocalZOrder() == 100 && child->getPosition().distance(onTub) < 0.5f;
    EXPECT_TRUE(starOnTub);
    _harness.advance(1.05f);
    EXPECT_EQ(step(), 1);
}

TEST_F(BathtubTest, TilesFitTheirOwnSlotsThenTheTrayLeavesAndThePaintPictureShows) {
    drillAllChips();
    _harness.advance(1.0f);
    ASSERT_EQ(step(), 1);
    _harness.advance(1.1f);
    // Tile 1 over slot 2 is refused and the slot stays hidden. The tile is then back in the list,
    // where setAllTiles picks it up again.
    dragOnto(find("Img_Tools_1", find("Img_Puzzle_list")), tub("Img_Chips_2"));
    _harness.advance(0.6f);
    EXPECT_FALSE(tub("Img_Chips_2")->isVisible());
    takeSounds();
    setAllTiles();
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(tub("Img_Chips_" + std::to_string(i))->isVisible());
    const std::vector<int> sounds = takeSounds();
    EXPECT_FALSE(contains(sounds, SOUND_STEP_DONE)) << "this step plays no 29";
    EXPECT_TRUE(contains(sounds, SOUND_TRAY_OUT));
    EXPECT_FALSE(tub("Panel_Chips_Puzzle")->isVisible());
    EXPECT_TRUE(tub("Img_Bathtub_Paint")->isVisible());
    _harness.advance(0.5f);
    EXPECT_EQ(step(), 2);
}

TEST_F(BathtubTest, PaintingAboveAThirdStoresTheLastBucketAndReturnsToTheHubOnce) {
    reachPaint();
    ASSERT_EQ(step(), 2);
    PaintStep* paint = _form->paintStep();
    ASSERT_NE(paint, nullptr);
    ASSERT_NE(paint->renderTexture(), nullptr);
    const Size picture = tub("Img_Bathtub_Paint")->getContentSize();
    EXPECT_EQ(paint->renderTexture()->getPixelsWide(), static_cast<int>(picture.width));

    // Buckets are named from 1 and indexed from 0, so bucket 2 is index 1.
    _harness.tap(centre(bucket(2)));
    EXPECT_EQ(paint->coverage(), 0.0) << "a tap paints nothing";
    EXPECT_EQ(paint->chosenIndex(), 1) << "but picks its colour";
    // Taken while bucket 2 is chosen and compared after painting with bucket 1, which shows that
    // the switch changes the uniforms and not the program.
    GLProgramState* program = paint->renderTexture()->getSprite()->getGLProgramState();
    ASSERT_NE(program, nullptr);

    paintTwoBands(1);
    // Coverage is already high enough here, but the finish comes later: not yet at 0.2 s, done by
    // 0.6 s.
    _harness.advance(0.2f);
    EXPECT_FALSE(_services.has("welldone"));
    EXPECT_GT(paint->coverage(), 0.3);
    EXPECT_EQ(paint->renderTexture()->getSprite()->getGLProgramState(), program)
        << "one recolour program, switched between buckets";
    _harness.advance(0.4f);
    ASSERT_TRUE(_services.has("welldone"));
    EXPECT_EQ(Player::getInstance()->getParameter(BathroomBathtubForm::PAINT_PARAMETER), "0");
    // The uniform must exist and hold an int, because at and std::get throw otherwise.
    EXPECT_EQ(std::get<int>(program->getUniforms().at("isFill")), 1) << "the whole tub in its colour";
    const auto& colour = std::get<std::array<float, 4>>(program->getUniforms().at("color"));
    EXPECT_NEAR(colour[0], PAINT_COLORS[0].r / 255.0f, 1e-5);
    // Another bucket tapped after the finish must neither replace the stored "0" nor bring a
    // second welldone.
    _harness.tap(centre(bucket(3)));
    _harness.advance(1.0f);
    EXPECT_EQ(_services.count("welldone"), 1);
    EXPECT_EQ(Player::getInstance()->getParameter(BathroomBathtubForm::PAINT_PARAMETER), "0");
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 60"));
    EXPECT_FALSE(loggedMissingNode());
}
