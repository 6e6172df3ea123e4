/*
 * Rubs the widgets of a small cleaning layout and checks what CleaningLayers leaves visible, how
 * opaque it is and when `done` runs. The fixture gathers the layout's panels and dirt spots into a
 * config, start() gives it to a CleaningLayers on the fixture's kit, and rubWith() works with
 * whatever tool the kit holds as current. The waits belong to the sequence: nextTool() lets the
 * new tool arrive before the next rub. The last test skips the tools and calls wipe() itself.
 */
#include "GUI/Kit/CleaningLayers.h"
#include "game/kit/KitTestSupport.h"

using namespace engine;
using roomtest::contains;

namespace {
constexpr int SOUND_STEP_DONE = 29;
}

class CleaningLayersTest : public kittest::KitTest {
protected:
    CleaningLayersTest() : KitTest("ui/UI_TestCleaning.csb") {}
    ui::Widget* drop(int n) { return widget("Img_Drop_" + std::to_string(n)); }
    ui::Widget* bubble(int n) { return widget("Img_Bubble_" + std::to_string(n)); }
    ui::Widget* dirt(int n) { return widget("Img_Dirt_" + std::to_string(n)); }
    CleaningLayers::Config config() {
        CleaningLayers::Config config;
        config.water = find("Panel_Water");
        config.bubbles = find("Panel_Bubble");
        config.dirt = {dirt(1), dirt(2)};
        // Numbers the three steps from 5: water is 5, lather 6 and the rag 7, which the first test
        // reads back through stepIndex().
        config.firstStep = 5;
        config.done = [this] { ++_done; };
        return config;
    }
    void start(CleaningLayers::Config config) {
        _layers = std::make_unique<CleaningLayers>(kit(), std::move(config));
        _layers->start();
    }
    // `rubs` rubbing moves of the step's tool over `target`; the tool flies home after.
    void rubWith(ui::Widget* target, int rubs) {
        // Passing 0 still makes one rub, as the layers wiped by rubWith(layer, 1) show, so the
        // count goes down by one here.
        rub(kit().currentWidget()->_placeholder, target, rubs - 1);
        _harness.advance(0.6f);
    }
    // The next tool slides in after the star's second.
    void nextTool() { _harness.advance(1.0f + 1.6f); }
    std::unique_ptr<CleaningLayers> _layers;
    int _done = 0;
};

TEST_F(CleaningLayersTest, WaterAndLatherShowAtTheirRubThenTheRagWipesThemAndTheDirtFollowsItsTag) {
    start(config());
    EXPECT_EQ(kit().stepIndex(), 5);
    EXPECT_TRUE(find("Panel_Water")->isVisible());
    // The panel stays visible while its drops start hidden, so a later isVisible() on a drop
    // proves that its own rub showed it.
    EXPECT_FALSE(drop(1)->isVisible());
    _harness.advance(1.6f);
    rubWith(drop(1), 3);
    EXPECT_TRUE(drop(1)->isVisible());
    EXPECT_EQ(drop(1)->getOpacity(), 255) << "faded in once";
    EXPECT_FALSE(drop(2)->isVisible());
    rubWith(drop(2), 1);
    // Empties the sound log, so the step-done sound below can come from the third drop alone.
    takeSounds();
    rubWith(drop(3), 1);
    EXPECT_TRUE(contains(takeSounds(), SOUND_STEP_DONE));
    nextTool();
    EXPECT_EQ(kit().stepIndex(), 6);
    rubWith(bubble(1), 1);
    rubWith(bubble(2), 1);
    EXPECT_TRUE(bubble(2)->isVisible());
    nextTool();

    EXPECT_EQ(kit().stepIndex(), 7);
    // The comparison covers order as well as content: drops, then bubbles, then the dirt.
    const std::vector<ui::Widget*> expected = {drop(1),   drop(2), drop(3), bubble(1),
                                               bubble(2), dirt(1), dirt(2)};
    EXPECT_EQ(kit().stepTargets(), expected);
    EXPECT_EQ(dirt(1)->getTag(), 100);
    rubWith(drop(1), 1);
    EXPECT_FALSE(drop(1)->isVisible()) << "one rub wipes a layer";
    // Fifty rubs take the tag from 100 to 50, and 255 * 50 / 100 = 127.5 is cut to 127.
    rubWith(dirt(1), 50);
    EXPECT_EQ(dirt(1)->getOpacity(), 127);
    EXPECT_TRUE(_log.contains("tag=50,  opacity = 127"));
    rubWith(dirt(1), 50);
    EXPECT_FALSE(dirt(1)->isVisible());
    // The rag step ends when nothing is left to wipe, so the other layers go first and dirt(2)
    // takes the final rub.
    for (ui::Widget* layer : {drop(2), drop(3), bubble(1), bubble(2)})
        rubWith(layer, 1);
    rubWith(dirt(2), 100);
    EXPECT_EQ(_done, 0);
    _harness.advance(1.0f);
    EXPECT_EQ(_done, 1);
}

class CleaningLayersDirtOnlyTest : public CleaningLayersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CleaningLayersDirtOnlyTest, DirtAloneIsTheWholeCleaningAndTheHintCanStartAtOnce) {
    const bool hintAtOnce = GetParam();
    CleaningLayers::Config settings;
    settings.wiper = {"Img_Brush", E_ITEM_BRUSH, 4};
    // With no water or bubbles set, the wiping step is the first one and has index 0.
    settings.dirt = {dirt(1)};
    settings.hintAtOnce = hintAtOnce;
    settings.done = [this] { ++_done; };
    int hints = 0;
    // Set before start(), so that a hint timed from the start is counted too.
    kit().setHint([&hints] { ++hints; });
    start(std::move(settings));
    EXPECT_EQ(kit().stepIndex(), 0);
    EXPECT_EQ(kit().currentWidget()->_placeholder->getName(), "Img_Brush");
    EXPECT_EQ(kit().stepTargets(), std::vector<ui::Widget*>{dirt(1)});
    // Brackets the early hint between 1.45 s and 1.55 s. The later check falls at 3.15 s, when the
    // tool has been in place for 1.5 s.
    _harness.advance(1.45f);
    EXPECT_EQ(hints, 0);
    _harness.advance(0.1f);
    const int early = hintAtOnce ? 1 : 0;
    EXPECT_EQ(hints, early) << "at 1.5 s, the tool still on its way";
    _harness.advance(1.6f);
    EXPECT_EQ(hints, early + 1) << "and 1.5 s after its arrival";
    rubWith(dirt(1), 100);
    _harness.advance(1.0f);
    EXPECT_EQ(_done, 1);
}

INSTANTIATE_TEST_SUITE_P(HintAtOnceOrOnArrival, CleaningLayersDirtOnlyTest, ::testing::Bool());

TEST_F(CleaningLayersTest, TheDirtFollowsItsTagOrKeepsItsLookUntilItsLastRub) {
    struct Case {
        CleaningLayers::DirtLook look;
        int work, rubs, opacity;
        bool shown;
    };
    // At work 100, 99 rubs leave tag 1 and 255 * 1 / 100 = 2.55, cut to 2; at work 255, one rub
    // leaves 254. FADES_WHEN_DONE keeps 255 at tag 1 (5 - 4) and hides the spot at tag 0 (3 - 3).
    const std::vector<Case> cases = {
        {CleaningLayers::DirtLook::FOLLOWS_TAG, 100, 50, 127, true},
        {CleaningLayers::DirtLook::FOLLOWS_TAG, 100, 99, 2, true},
        {CleaningLayers::DirtLook::FOLLOWS_TAG, 100, 100, 0, false},
        {CleaningLayers::DirtLook::FOLLOWS_TAG, 255, 1, 254, true},
        {CleaningLayers::DirtLook::FADES_WHEN_DONE, 5, 4, 255, true},
        {CleaningLayers::DirtLook::FADES_WHEN_DONE, 3, 3, 0, false},
    };
    for (const Case& c : cases) {
        ui::Widget* spot = dirt(1);
        // The cases share one spot, so a fade still running or a hidden state from the previous
        // case must not reach this one.
        spot->stopAllActions();
        spot->setVisible(true);
        spot->setOpacity(255);
        CleaningLayers::Config settings;
        settings.dirtLook = c.look;
        settings.dirtWork = c.work;
        CleaningLayers layers(kit(), std::move(settings));
        CleaningLayers::wipeTargets({}, {}, {spot}, c.work);
        for (int i = 0; i < c.rubs; ++i) {
            // wipe() expects the tag already lowered for this rub, so the loop does that by hand;
            // wipeTargets() set it to `work` above.
            spot->setTag(spot->getTag() - 1);
            layers.wipe(spot);
        }
        // Gives the fade time to end, since the spot is not hidden before that.
        _harness.advance(0.55f);
        EXPECT_EQ(spot->isVisible(), c.shown) << c.work << " " << c.rubs;
        if (c.shown) {
            EXPECT_EQ(spot->getOpacity(), c.opacity) << c.work << " " << c.rubs;
        }
    }
}
