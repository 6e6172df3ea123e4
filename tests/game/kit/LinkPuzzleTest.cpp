/*
 * Opens a board of two wires and links them by dragging "Part_From" onto "Part_To", checking the
 * sparks, sounds and tags on the way. The constructor does the opening, so a test begins with a
 * ready board and an empty sound log. A wire's tag tells its state: 1 while open, 0 once linked.
 */
#include "GUI/Kit/LinkPuzzle.h"
#include "game/kit/KitTestSupport.h"

using namespace engine;
using roomtest::contains;

namespace {
constexpr int SOUND_SPARK = 306;
constexpr int SOUND_LINK = 605;
} // namespace

class LinkPuzzleTest : public kittest::KitTest {
protected:
    LinkPuzzleTest() {
        LinkPuzzle::Config config;
        config.panelName = "Panel_Links";
        // With a count of 2 this stands for "Img_Wire_1" and "Img_Wire_2".
        config.itemPattern = "Img_Wire_%d";
        config.count = 2;
        config.sparkFile = "effect/wire/effect_dianliu_lanse.plist";
        config.done = [this] { ++_done; };
        kit().beginStep(0);
        _puzzle = std::make_unique<LinkPuzzle>(kit(), std::move(config));
        // Set once _puzzle exists, because the hint calls through it.
        kit().setHint([this] { _puzzle->showHint(); });
        _puzzle->open();
        _harness.advance(0.3f);
        takeSounds();
    }
    ui::Widget* wire(int k) { return widget("Img_Wire_" + std::to_string(k), find("Panel_Links")); }
    Node* part(int k, const std::string& name) { return find(name, wire(k)); }
    int sparks() const {
        // Looks at the form's direct children, where the puzzle puts its particle effect during a
        // drag.
        int count = 0;
        for (Node* child : _form->getChildren())
            if (dynamic_cast<ParticleSystem*>(child))
                ++count;
        return count;
    }

    std::unique_ptr<LinkPuzzle> _puzzle;
    int _done = 0;
};

TEST_F(LinkPuzzleTest, CancelledTouchEndsTheDragWithoutALink) {
    const Vec2 to = centre(part(1, "Part_To"));
    _harness.touchDown(0, centre(part(1, "Part_From")));
    // The finger rests on the right end but does not lift, which starts the sparks without making
    // the link.
    _harness.touchMove(0, to);
    _harness.advance(0.1f);
    EXPECT_TRUE(contains(takeSounds(), SOUND_SPARK));
    EXPECT_EQ(sparks(), 1);
    // Cancelled exactly where a release would link, so the missing link is due to the cancel and
    // not to the position.
    _harness.touchCancel(0, to);

    EXPECT_EQ(wire(1)->getTag(), 1) << "not linked";
    EXPECT_FALSE(part(1, "Img_Wire")->isVisible());
    EXPECT_FALSE(contains(takeSounds(), SOUND_LINK));
    EXPECT_EQ(wire(1)->getScaleY(), 1.0f) << "the pulse ends";
    EXPECT_EQ(sparks(), 0);
    // Just over the 1.5 s after which the hint returns.
    _harness.advance(1.55f);
    EXPECT_TRUE(_services.has("slide")) << "the hint comes back";

    dragOnto(part(1, "Part_From"), part(1, "Part_To"));
    EXPECT_EQ(wire(1)->getTag(), 0) << "a new touch links at once";
    EXPECT_TRUE(part(1, "Img_Wire")->isVisible());
    EXPECT_TRUE(contains(takeSounds(), SOUND_LINK));
    EXPECT_EQ(_done, 0);
}

TEST_F(LinkPuzzleTest, ClosesHalfASecondAfterTheLastLinkAndLeavesNothingToPointAt) {
    // Linked in reverse order, which shows that the wires need no fixed sequence.
    dragOnto(part(2, "Part_From"), part(2, "Part_To"));
    dragOnto(part(1, "Part_From"), part(1, "Part_To"));
    // `done` must come between 0.75 s and 0.85 s: the half second's pause, then the closing of the
    // panel.
    _harness.advance(0.75f);
    EXPECT_EQ(_done, 0);
    _harness.advance(0.1f);
    EXPECT_EQ(_done, 1);
    EXPECT_EQ(TestHarness::findByName(_scene, "Panel_Links"), nullptr);
    _services.calls.clear();
    // Called directly after the panel has gone; it must return without a hint.
    _puzzle->showHint();
    EXPECT_FALSE(_services.has("slide"));
}
