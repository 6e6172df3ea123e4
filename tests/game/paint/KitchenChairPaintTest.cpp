/*
 * Paints the cover of the kitchen chair and checks how much is enough and what is kept afterwards.
 * SetUp enters the paint step directly, so the earlier steps are not played. The test then dabs
 * twice with the same bucket: the first dab stays below the limit, the second adds to it and ends
 * the game. Coverage is read from the paint step, the outcome from the player's parameter and the
 * recorded services.
 */
#include "Drawing/Renderer.h"
#include "GUI/Rooms/Kitchen/KitchenChairForm.h"
#include "engine/gl/GLTestSupport.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_PAINT_TAKE = 15;
constexpr int SOUND_PAINT_DROP = 16;
} // namespace

class KitchenChairPaintTest : public roomtest::RoomTest {
protected:
    void SetUp() override {
        if (!testWindow())
            GTEST_SKIP() << "no GL context";
        Renderer::getInstance().install();
        Player::getInstance()->startFixSubModule(WINDOW_ID_KITCHEN_CHAIR);
        _form = KitchenChairForm::create();
        ASSERT_NE(_form, nullptr);
        _scene->addChild(_form);
        _harness.step();
        // Jumps to the sixth step, index 5, and the wait after it lets the step become ready for
        // touches.
        _form->prepareTools6();
        _harness.advance(1.1f);
    }
    void TearDown() override { Director::getInstance()->setDrawHook({}); }

    ui::Widget* bucket(int i) { return widget("Img_Paint_" + std::to_string(i)); }
    // The bucket's tip held over each point of the cover (0..1 of its width and height), then let go.
    void paintAt(int bucketNumber, const std::vector<Vec2>& points) {
        ui::Widget* held = bucket(bucketNumber);
        // Way from the bucket's centre to its painting dot, taken off each touch so that the dot,
        // not the finger, meets the point.
        const Vec2 tip =
            GTools::getInstance()->toWorldPoint(held->getChildByName("Img_Paint_Dot")) - centre(held);
        const Rect cover = GTools::getInstance()->toWorldRect(find("Img_Leg_Cover", find("Panel_Game")));
        _harness.touchDown(0, centre(held));
        Vec2 last;
        for (const Vec2& point : points) {
            // A share of the cover becomes a world point: on a cover 200 wide starting at x 100,
            // 0.9 gives 280.
            last = Vec2(cover.getMinX() + point.x * cover.size.width,
                        cover.getMinY() + point.y * cover.size.height);
            _harness.touchMove(0, last - tip);
        }
        _harness.touchUp(0, last - tip);
        _harness.step();
    }
    KitchenChairForm* _form = nullptr;
};

TEST_F(KitchenChairPaintTest, TheCoverNeedsMoreThanSeventyPercentAndKeepsTheColourForTheHub) {
    ASSERT_EQ(_form->kit().stepIndex(), 5);
    PaintStep* paint = _form->paintStep();
    ASSERT_NE(paint, nullptr);
    ASSERT_NE(paint->renderTexture(), nullptr);
    EXPECT_TRUE(find("Img_Leg_Cover", find("Panel_Game"))->isVisible());
    takeSounds();
    paintAt(5, {{0.5f, 0.5f}});
    std::vector<int> sounds = takeSounds();
    EXPECT_EQ(countOf(sounds, SOUND_PAINT_TAKE), 1);
    EXPECT_EQ(countOf(sounds, SOUND_PAINT_DROP), 1);
    EXPECT_GT(paint->coverage(), 0.3);
    EXPECT_LT(paint->coverage(), 0.7);
    _harness.advance(1.0f);
    EXPECT_FALSE(_services.has("welldone")) << "one dab is not enough";

    // The corners are visited without letting go and join the paint of the first dab, which lifts
    // the coverage from under 0.7 to above it.
    paintAt(5, {{0.1f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.9f}, {0.9f, 0.1f}});
    EXPECT_GT(paint->coverage(), 0.7);
    _harness.advance(1.0f);
    EXPECT_EQ(_services.count("welldone"), 1);
    // The stored value is the bucket's index, so bucket 5 is kept as "4".
    EXPECT_EQ(Player::getInstance()->getParameter(KitchenChairForm::PAINT_PARAMETER), "4");
    _services.closeWelldone();
    EXPECT_TRUE(_services.has("win 40"));
    EXPECT_FALSE(loggedMissingNode());
}
