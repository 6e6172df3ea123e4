/*
 * Runs the rub reactions directly on one picture, with no tool or touch involved. The one-shot
 * reactions answer true when they start and false when they are already running or done. The dirt
 * reaction instead derives opacity and visibility from the tag of the picture.
 */
#include "GUI/Kit/RubReactions.h"
#include "game/kit/KitTestSupport.h"

using namespace engine;
using roomtest::countOf;

class RubReactionsTest : public kittest::KitTest {
protected:
    RubReactionsTest() : KitTest("ui/UI_TestPieces.csb") {}
    ui::Widget* object() { return widget("Img_Object"); }
};

TEST_F(RubReactionsTest, TheOneShotReactionsRunOncePerTarget) {
    EXPECT_TRUE(RubReaction::fallAway(_form, object()));
    _harness.advance(0.1f);
    EXPECT_FALSE(RubReaction::fallAway(_form, object())) << "already fading";
    EXPECT_EQ(countOf(takeSounds(), 302), 1);
    // 0.6 s after the start the fall is over and the object hidden, which is the state fadeInOnce
    // starts from below.
    _harness.advance(0.5f);
    EXPECT_FALSE(object()->isVisible());
    EXPECT_TRUE(RubReaction::fadeInOnce(object()));
    EXPECT_FALSE(RubReaction::fadeInOnce(object()));
    _harness.advance(0.55f);
    EXPECT_EQ(object()->getOpacity(), 255);
    EXPECT_TRUE(RubReaction::fadeOutWhenOpaque(object()));
    _harness.advance(0.1f);
    EXPECT_FALSE(RubReaction::fadeOutWhenOpaque(object()));
    _harness.advance(0.45f);
    EXPECT_FALSE(object()->isVisible());
}

TEST_F(RubReactionsTest, DirtShowsLessWithEachRubAndHidesAtNone) {
    struct Case {
        int tag, fullTag, opacity;
    };
    // Opacity is 255 * tag / fullTag with the fraction dropped: 50 of 100 gives 127.5, so 127, and
    // 1 of 100 gives 2.55, so 2.
    const std::vector<Case> cases = {
        {255, 255, 255}, {254, 255, 254}, {50, 100, 127}, {1, 100, 2}, {0, 100, 0}};
    for (const Case& c : cases) {
        object()->setVisible(true);
        object()->setTag(c.tag);
        RubReaction::opacityFollowsTag(object(), c.fullTag);
        EXPECT_EQ(object()->getOpacity(), c.opacity) << c.tag << "/" << c.fullTag;
        EXPECT_EQ(object()->isVisible(), c.tag > 0);
    }
}
