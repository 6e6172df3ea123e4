/*
 * Works a screwdriver through several nails with GestureChain, which keeps one tool in play over a
 * known number of targets. settleOn() names the next target and the hook to run when it is done.
 * The first target needs a drag, and later ones are reached by the tool itself. Once settled, the
 * tool turns with stroke() wherever the finger moves, so the tests never stroke over the nail. The
 * two tests differ in where the tool waits between targets.
 */
#include "GUI/Kit/GestureChain.h"
#include "game/kit/KitTestSupport.h"

#include <utility>
#include <vector>

using namespace engine;

class GestureChainTest : public kittest::KitTest {
protected:
    GestureChainTest() : KitTest("ui/UI_Basement_Stairs.csb") {}
    ui::Widget* nail(const std::string& stair, int n) {
        // Nail names repeat from stair to stair, so the search is limited to one stair inside
        // "Panel_Item".
        return widget("Img_Nail_" + std::to_string(n), find(stair, find("Panel_Item")));
    }
    GestureChain::Config screwdriver(int targets) {
        GestureChain::Config config;
        config.image = image("Img_Screwdriver", find("Panel_Tools"));
        config.itemId = 13;
        // Tells the chain when to finish the tool: after this many completed targets, not after
        // the first.
        config.targets = targets;
        config.hits = 2;
        // Stores the tag as it is at the moment of the call, since later hits change it.
        config.hit = [this](ui::Widget* target) { _hits.emplace_back(target, target->getTag()); };
        return config;
    }
    GestureChain::TargetHook record() {
        return [this](ui::Widget* target) { _finished.push_back(target); };
    }
    // One stroke anywhere: a settled screwdriver turns once.
    void stroke() {
        _harness.drag(Vec2(150, 500), Vec2(350, 500), 0.25f, 8);
        // Lets the turn play out before another stroke begins.
        _harness.advance(0.7f);
    }
    std::vector<std::pair<ui::Widget*, int>> _hits;
    std::vector<ui::Widget*> _finished;
};

TEST_F(GestureChainTest, TheToolStaysOnEachTargetMovesOnByItselfAndFliesHomeFinishedAfterTheLast) {
    GestureChain chain(kit(), screwdriver(3));
    ItemWidget* tool = chain.tool();
    ASSERT_EQ(kit().currentWidget(), tool);
    ui::Widget* targets[] = {nail("Img_Stair_Bad", 2), nail("Img_Stair_Bad", 1), nail("Img_Stair_OK", 2)};
    chain.settleOn(targets[0], record());
    // settleOn() loads the tag with the config's hits; two strokes then take it 2, 1, 0.
    EXPECT_EQ(targets[0]->getTag(), 2);
    _harness.advance(1.6f);
    dragOnto(tool->_placeholder, targets[0]);
    _harness.advance(1.2f);
    // Drops earlier calls, so the "hideTrack" below must come from finishing the nail.
    _services.calls.clear();
    stroke();
    stroke();
    ASSERT_EQ(_finished.size(), 1u);
    EXPECT_EQ(_hits, (std::vector<std::pair<ui::Widget*, int>>{{targets[0], 1}, {targets[0], 0}}))
        << "the hit hook sees the tag each hit left";
    EXPECT_TRUE(_services.has("hideTrack")) << "the hint withdrawn as the target is done";
    EXPECT_FALSE(tool->_isFinished);
    // 60 is a tolerance between centres: nearer counts as on the nail, farther as away from it.
    EXPECT_LT(distance(tool->_placeholder, targets[0]), 60.0f) << "stays on the done target";

    for (int next = 1; next <= 2; ++next) {
        kit().beginStep(next);
        chain.settleOn(targets[next], record());
        EXPECT_EQ(kit().stepTargets(), MiniGameKit::TargetList{targets[next]});
        // At 0.4 s the tool has not left yet; one second later, 1.4 s after settleOn(), it must
        // have arrived without a drag.
        _harness.advance(0.4f);
        EXPECT_GT(distance(tool->_placeholder, targets[next]), 60.0f) << "leaves 0.5 s later";
        _harness.advance(1.0f);
        EXPECT_LT(distance(tool->_placeholder, targets[next]), 60.0f) << "went there untouched";
        stroke();
        stroke();
    }
    EXPECT_EQ(_finished, (std::vector<ui::Widget*>{targets[0], targets[1], targets[2]}));
    EXPECT_TRUE(tool->_isFinished) << "finished before its hook ran";
    _harness.advance(2.0f);
    EXPECT_FALSE(tool->_placeholder->isVisible()) << "flown home and put away";
}

TEST_F(GestureChainTest, AToolAskedToRestBetweenTargetsFliesHomeStillInPlay) {
    GestureChain::Config config = screwdriver(2);
    config.homeBetweenTargets = true;
    GestureChain chain(kit(), std::move(config));
    ItemWidget* tool = chain.tool();
    ui::Widget* first = nail("Img_Stair_Bad", 2);
    ui::Widget* second = nail("Img_Stair_Bad", 1);
    chain.settleOn(first, record());
    _harness.advance(1.6f);
    // Taken after the slide-in, so it is the resting place and not a point on the way.
    const Vec2 home = centre(tool->_placeholder);
    dragOnto(tool->_placeholder, first);
    _harness.advance(1.2f);
    stroke();
    stroke();
    _harness.advance(2.0f);
    EXPECT_LT(centre(tool->_placeholder).distance(home), 1.0f) << "back home";
    EXPECT_TRUE(tool->_placeholder->isVisible());
    EXPECT_FALSE(tool->_isFinished);
    // The second and last of two targets, so its completion finishes the tool, which the first did
    // not.
    chain.settleOn(second, record());
    _harness.advance(1.5f);
    EXPECT_LT(distance(tool->_placeholder, second), 60.0f) << "from home to the next target by itself";
    stroke();
    stroke();
    EXPECT_EQ(_finished.size(), 2u);
    EXPECT_TRUE(tool->_isFinished);
}
