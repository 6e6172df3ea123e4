/*
 * Drives two small building blocks of a step on the bathroom lamp layout: DropStep, where a part
 * is dragged onto a target, and TapOnce, where a node takes a single tap. The fixture's config
 * counts the `placed` and `next` callbacks, and the tests compare those counts with the clock.
 * drop() returns as soon as `placed` has run, so a markTime() right after it starts the clock at
 * the landing.
 */
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/TapOnce.h"
#include "game/kit/KitTestSupport.h"

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

// The bathroom lamp's layout: the new wire dropped on the wire box, the wire box tapped.
class DropAndTapTest : public kittest::KitTest {
protected:
    DropAndTapTest() : KitTest("ui/UI_Bathroom_Lamp.csb") {}
    ui::ImageView* wire() { return image("Img_Wire", find("Panel_Tools")); }
    ui::Widget* wireBox() { return widget("Img_WireBox"); }
    DropStep::Config wireOnTheBox() {
        DropStep::Config config;
        config.part = wire();
        config.target = wireBox();
        config.placed = [this](ItemWidget*) { ++_placed; };
        config.next = [this] { ++_next; };
        return config;
    }
    // Until the part has landed (it flies onto its target after the drag), or 2 s.
    void drop(const Vec2& to) {
        _harness.drag(centre(wire()), to, 0.3f, 8);
        // Needs _placed at 0 on entry, otherwise the loop ends before the part has flown. A miss
        // never raises it and so uses up all 120 frames.
        for (int frame = 0; frame < 120 && _placed == 0; ++frame)
            _harness.step();
    }
    int _placed = 0;
    int _next = 0;
};

TEST_F(DropAndTapTest, ADroppedPartIsHiddenItsTargetShownAndTheNextStepFollowsItsDelay) {
    struct Case {
        const char* name;
        DropStep::Star star;
        float delay;
    };
    for (const Case& c : {Case{"the default second, no star", DropStep::Star::NONE, 1.0f},
                          Case{"half a second, the star on the target", DropStep::Star::AT_TARGET, 0.5f}}) {
        SCOPED_TRACE(c.name);
        open("ui/UI_Bathroom_Lamp.csb");
        // drop() waits on _placed, so a count left by the previous case would make it return too
        // early.
        _placed = _next = 0;
        // Hidden beforehand, so that its being visible later proves the drop showed it.
        wireBox()->setVisible(false);
        DropStep::Config config = wireOnTheBox();
        config.sound = 507;
        config.star = c.star;
        // Left unset in the first case, which therefore tests the config's own default of one
        // second.
        if (c.delay != 1.0f)
            config.nextDelay = c.delay;
        DropStep step(kit(), std::move(config));
        step.open();
        ItemWidget* part = step.part();
        ASSERT_EQ(kit().currentWidget(), part);
        EXPECT_EQ(wireBox()->getTag(), 1);
        _harness.advance(1.6f);
        // Discards what the opening and slide-in played, leaving the drop's sounds to be counted.
        takeSounds();
        drop(centre(wireBox()));
        markTime();
        EXPECT_EQ(_placed, 1);
        EXPECT_TRUE(part->_isFinished);
        EXPECT_FALSE(part->_placeholder->isVisible());
        EXPECT_TRUE(wireBox()->isVisible());
        EXPECT_EQ(countOf(takeSounds(), 507), 1);
        EXPECT_EQ(stars().size(), c.star == DropStep::Star::NONE ? 0u : 1u);
        if (c.star == DropStep::Star::AT_TARGET) {
            EXPECT_LT(stars().front().distance(GTools::getInstance()->toWorldPoint(wireBox())), 1.0f);
        }
        // Measured from the landing: `next` must run between 0.95 s and 1.05 s in the first case,
        // and between 0.45 s and 0.55 s in the second.
        advanceTo(c.delay - 0.05f);
        EXPECT_EQ(_next, 0);
        advanceTo(c.delay + 0.05f);
        EXPECT_EQ(_next, 1);
    }
}

TEST_F(DropAndTapTest, APartThatMissesFliesHomeAndTheHintPointsFromItToItsTarget) {
    DropStep step(kit(), wireOnTheBox());
    step.open();
    _harness.advance(1.6f);
    // Read after the slide-in, when the part rests at the place it must return to.
    const Vec2 home = centre(wire());
    drop(Vec2(20, 20));
    _harness.advance(1.0f);
    EXPECT_EQ(_placed, 0);
    EXPECT_LT(centre(wire()).distance(home), 1.0f);
    kit().toolHint();
    EXPECT_TRUE(_services.has("slide"));
    EXPECT_LT(_services.slideTo.distance(GTools::getInstance()->toWorldPoint(wireBox())), 1.0f);
}

TEST_F(DropAndTapTest, APartTakenWhereItLiesWorksAtOnceAndPlacedRunsBeforeTheStar) {
    DropStep::Config config = wireOnTheBox();
    config.slideIn = false;
    config.star = DropStep::Star::AT_PART;
    // Read before the step opens, so `placed` can put the part back exactly where it lay.
    const Vec2 lay = wire()->getPosition();
    config.placed = [this, lay](ItemWidget* part) {
        part->_placeholder->setPosition(lay);
        ++_placed;
    };
    DropStep step(kit(), std::move(config));
    step.open();
    // Taken before the drag moves the wire. A star made before `placed` ran would stand at the
    // wire box instead of here.
    const Vec2 world = GTools::getInstance()->toWorldPoint(wire());
    drop(centre(wireBox()));
    ASSERT_EQ(stars().size(), 1u) << "usable without a slide-in";
    EXPECT_LT(stars().front().distance(world), 1.0f) << "the star where the part was put back";
}

TEST_F(DropAndTapTest, OnlyACompletedTapCountsAndOnlyOnce) {
    int tapped = 0;
    TapOnce::Config config;
    config.node = wireBox();
    // Differs from the tapped node, so the hint's point shows which of the two is used.
    config.hintAt = find("Img_Lamp");
    config.sound = 501;
    config.tapped = [&tapped] { ++tapped; };
    config.next = [this] { ++_next; };
    TapOnce tap(kit(), std::move(config));
    tap.open();
    tap.showHint();
    EXPECT_TRUE(_services.has("click"));
    EXPECT_LT(_services.lastPoint.distance(GTools::getInstance()->toWorldPoint(find("Img_Lamp"))), 1.0f);
    const Vec2 onTheBox = centre(wireBox());
    _harness.touchDown(0, onTheBox);
    // The finger leaves the box before it lifts, so the press must not count as a tap.
    _harness.touchMove(0, Vec2(5, 5));
    _harness.touchUp(0, Vec2(5, 5));
    EXPECT_EQ(tapped, 0) << "a press that slid off";
    _services.calls.clear();
    markTime();
    // Two taps in a row: the second finds the box already used up and must change neither count.
    _harness.tap(onTheBox);
    _harness.tap(onTheBox);
    EXPECT_EQ(tapped, 1);
    // The log has not been emptied since the form opened, so a count of 1 also shows that the
    // press that slid off stayed silent.
    EXPECT_EQ(countOf(takeSounds(), 501), 1);
    EXPECT_TRUE(_services.has("hideTrack")) << "the hint withdrawn";
    EXPECT_FALSE(wireBox()->isTouchEnabled());
    _services.calls.clear();
    tap.showHint();
    EXPECT_FALSE(_services.has("click")) << "no hint once tapped";
    advanceTo(0.95f);
    EXPECT_EQ(_next, 0);
    advanceTo(1.05f);
    EXPECT_EQ(_next, 1);
}
