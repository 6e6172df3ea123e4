/*
 * Drives a paint step with simulated touches on a form that holds nothing else, and checks
 * coverage, sounds, the stored result and the shader state. Each test opens the form through the
 * fixture, covers the canvas either by drawing into its render texture or by dragging a bucket,
 * and then lets go of a bucket, since the release is the moment the step weighs coverage against
 * its threshold. The finish callback comes some time after that release, so tests advance the
 * harness before they read the counter.
 */
#include "GUI/Kit/PaintStep.h"
#include "Base/AutoreleasePool.h"
#include "Drawing/Renderer.h"
#include "Entity/PaintColor.h"
#include "GUI/Form.h"
#include "GUI/Kit/MiniGameKit.h"
#include "Render/TextureCache.h"
#include "engine/gl/GLTestSupport.h"
#include "game/rooms/RoomTestSupport.h"

using namespace engine;
using roomtest::countOf;

namespace {
// The paint step alone on a form of our own: its part is 100 x 100 at (480, 400).
class PaintForm : public Form {
public:
    // The settings are stored before initOrRelease because init() copies them into the step's
    // config, and a later change would not reach the step.
    static PaintForm* create(float threshold, std::string key, int pickUpSound = 0, int putDownSound = 0) {
        auto* form = new PaintForm();
        form->_threshold = threshold;
        form->_key = std::move(key);
        form->_sounds = {pickUpSound, putDownSound};
        return initOrRelease(form);
    }
    bool init() override {
        if (!Form::init())
            return false;
        _kit = std::make_unique<MiniGameKit>(this, "ui/UI_TestPaint.csb");
        PaintStep::Config config;
        config.tray = _kit->layout().node("Img_PaintTools");
        config.part = _kit->layout().image("Img_Part");
        config.threshold = _threshold;
        config.parameterKey = _key;
        config.pickUpSound = _sounds.first;
        config.putDownSound = _sounds.second;
        // A counter instead of a flag, so that a second finish shows up as 2.
        config.finished = [this] { ++finishes; };
        _paint = std::make_unique<PaintStep>(*_kit, std::move(config));
        _paint->open();
        return true;
    }
    PaintStep& paint() { return *_paint; }
    int finishes = 0;

private:
    PaintForm() : Form(WINDOW_ID_BATHROOM_BATHTUB) {}
    float _threshold = 0;
    std::string _key;
    std::pair<int, int> _sounds;
    // Keep this above _paint: members are destroyed in reverse order, so the step goes before the
    // kit it was built on.
    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<PaintStep> _paint;
};
} // namespace

class PaintStepTest : public roomtest::RoomTest {
protected:
    void SetUp() override {
        // The skip keeps the test body from running, but TearDown still follows.
        if (!testWindow())
            GTEST_SKIP() << "no GL context";
        Renderer::getInstance().install();
    }
    void TearDown() override { Director::getInstance()->setDrawHook({}); }

    // A failed ASSERT here leaves only this helper, not the test that called it.
    void open(float threshold, const std::string& key = "Test_Paint", int pickUp = 0, int putDown = 0) {
        _form = PaintForm::create(threshold, key, pickUp, putDown);
        ASSERT_NE(_form, nullptr);
        _scene->addChild(_form);
        _harness.advance(1.1f);
    }
    ui::Widget* bucket(int i) { return widget("Img_Paint_" + std::to_string(i)); }
    // Columns [from, to) of the picture painted straight into the texture.
    void paintColumns(int from, int to) {
        RefPtr<DrawNode> block(DrawNode::create());
        // The block is as tall as the part, so each column is 100 of 10000 pixels and adds 0.01 to
        // the coverage.
        block->drawSolidPoly({{float(from), 0}, {float(to), 0}, {float(to), 100}, {float(from), 100}},
                             {1, 0, 0, 1});
        RenderTexture* canvas = _form->paint().renderTexture();
        // Earlier paint has to survive begin(): the tests paint in several calls and expect the
        // columns to add up.
        canvas->begin();
        canvas->draw(block.get());
        canvas->end();
    }
    void pressAndRelease(int i) {
        const Vec2 at = centre(bucket(i));
        _harness.touchDown(0, at);
        _harness.touchUp(0, at);
    }
    PaintForm* _form = nullptr;
};

TEST_F(PaintStepTest, CoverageCountsEveryPixelOnce) {
    open(0.3f);
    ASSERT_NE(_form->paint().renderTexture(), nullptr);
    EXPECT_EQ(_form->paint().renderTexture()->getPixelsWide(), 100);
    paintColumns(99, 100);
    // The float literal matters: widened to double it is not exactly 0.01, and the comparison
    // allows just a few units in the last place, so coverage is expected in float precision.
    EXPECT_DOUBLE_EQ(_form->paint().coverage(), 0.01f) << "the last column counts";
    paintColumns(0, 1);
    EXPECT_DOUBLE_EQ(_form->paint().coverage(), 0.02f) << "the first column counts once";
}

TEST_F(PaintStepTest, EachUsersThresholdMustBeExceeded) {
    const std::vector<std::pair<float, std::string>> users = {
        {0.3f, "Bathroom_BathtubFix"}, {0.7f, "Kitchen_ChairFix"}, {0.3f, "LivingRoom_BedFix"}};
    for (const auto& [threshold, key] : users) {
        Player::getInstance()->reset();
        open(threshold, key);
        // Adding 0.5 before the cast rounds to the nearest column, so a product slightly below 70
        // could not end up as 69. Thresholds 0.3 and 0.7 give 30 and 70 columns, which equal the
        // threshold without exceeding it.
        paintColumns(0, static_cast<int>(threshold * 100 + 0.5f));
        pressAndRelease(3);
        // Longer than the 0.55 s that is enough below, so a count of zero means no finish and not
        // a late one.
        _harness.advance(1.0f);
        EXPECT_EQ(_form->finishes, 0) << key << ": exactly at the threshold needs one more stroke";
        // One column more gives 0.31 or 0.71, just over the threshold.
        paintColumns(0, static_cast<int>(threshold * 100 + 0.5f) + 1);
        pressAndRelease(3);
        // The buckets are locked by the release itself, before the finish is reported.
        EXPECT_FALSE(bucket(1)->isTouchEnabled());
        _harness.advance(0.55f);
        EXPECT_EQ(_form->finishes, 1) << key;
        // Bucket names count from 1 but the stored value counts from 0, so Img_Paint_3 is kept as
        // "2".
        EXPECT_EQ(Player::getInstance()->getParameter(key), "2") << "the bucket used last, as text";
        _form->removeFromParent();
    }
}

TEST_F(PaintStepTest, BucketsTakeNoTouchOncePaintedSoTheResultComesOnce) {
    open(0.3f);
    paintColumns(0, 50);
    // This release already decides the step, as 0.5 exceeds 0.3. The touches on bucket 2 must
    // leave no trace, so "0" stays stored and not "1".
    pressAndRelease(1);
    pressAndRelease(2);
    _harness.touchDown(0, centre(bucket(2)));
    _harness.touchCancel(0, centre(bucket(2)));
    _harness.advance(1.0f);
    EXPECT_EQ(_form->finishes, 1);
    EXPECT_EQ(Player::getInstance()->getParameter("Test_Paint"), "0");
    EXPECT_EQ(countOf(takeSounds(), 25), 1) << "one slide-out";
}

TEST_F(PaintStepTest, ACancelledTouchIsAReleaseWithTheRoomsSounds) {
    open(0.3f, "Test_Paint", 15, 16);
    paintColumns(0, 40);
    // Drops the sounds recorded so far, so the counts below cover the touch alone.
    takeSounds();
    _harness.touchDown(0, centre(bucket(5)));
    _harness.touchCancel(0, centre(bucket(5)));
    const std::vector<int> sounds = takeSounds();
    EXPECT_EQ(countOf(sounds, 15), 1);
    EXPECT_EQ(countOf(sounds, 16), 1);
    _harness.advance(0.6f);
    EXPECT_EQ(_form->finishes, 1);
    EXPECT_EQ(Player::getInstance()->getParameter("Test_Paint"), "4");
}

TEST_F(PaintStepTest, StrokesPaintFromTheBucketsTipInItsColourAndTheFinishFillsThePart) {
    open(0.3f);
    Node* part = find("Img_Part");
    const Vec2 partCentre = centre(part);
    ui::Widget* held = bucket(2);
    // Paint comes from the dot and not from the bucket's centre. Subtracting this offset from a
    // target puts the dot on it.
    const Vec2 tipOffset =
        GTools::getInstance()->toWorldPoint(held->getChildByName("Img_Paint_Dot")) - centre(held);
    _harness.touchDown(0, centre(held));
    EXPECT_EQ(bucket(1)->getOpacity(), 0) << "the other buckets fade while one is held";
    EXPECT_EQ(held->getOpacity(), 255);
    // The dot moves from 20 left of the part's centre to 15 right of it, in steps of 5.
    for (int i = 0; i < 8; ++i)
        _harness.touchMove(0, partCentre - tipOffset + Vec2(float(i * 5 - 20), 0));
    const double painted = _form->paint().coverage();
    EXPECT_GT(painted, 0.3);
    _harness.touchUp(0, partCentre - tipOffset);
    EXPECT_EQ(bucket(1)->getOpacity(), 255);
    GLProgramState* state = _form->paint().renderTexture()->getSprite()->getGLProgramState();
    ASSERT_NE(state, nullptr);
    // Bucket 2 uses entry 1 because the colour table counts from 0. Its bytes are divided by 255
    // to match the shader's 0 to 1 range.
    const Color3B green = PAINT_COLORS[1];
    const auto& colour = std::get<std::array<float, 4>>(state->getUniforms().at("color"));
    EXPECT_NEAR(colour[0], green.r / 255.0f, 1e-5);
    EXPECT_NEAR(colour[1], green.g / 255.0f, 1e-5);
    // The release alone does not fill the part; the same uniform turns to 1 once the finish has
    // run.
    EXPECT_EQ(std::get<int>(state->getUniforms().at("isFill")), 0);
    _harness.advance(0.6f);
    EXPECT_EQ(_form->finishes, 1);
    EXPECT_EQ(std::get<int>(state->getUniforms().at("isFill")), 1);
}
