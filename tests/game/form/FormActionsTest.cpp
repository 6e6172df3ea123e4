/*
 * Tests the timed helpers of Form: delayed calls, scale animations, popup boards, particles and
 * the return of nodes to their home positions. Each test adds a form to the scene, starts one
 * helper on a child node and then moves time forward through the harness, so nothing depends on
 * the real clock. Callbacks are checked just before and just after they are due, and trace records
 * the scales of animations that end. Most helpers work through the node's own actions, so whatever
 * stops or removes those actions also cancels the callbacks waiting in them.
 */
#include "Actions/Composites.h"
#include "Common/KivUtils.h"
#include "Effects/ParticleSystem.h"
#include "GUI/UIManager.h"
#include "UI/Widget.h"
#include "game/form/FormTestSupport.h"

#include <functional>

namespace {

using engine::Node;
using engine::Vec2;
using engine::ui::Widget;

constexpr float FRAME = engine::TestHarness::FRAME_TIME;
// An action run between frames takes its first step, at elapsed 0, in the next frame.
constexpr float TIME_TOLERANCE = 2.5f * FRAME;
// Scales are sampled once per frame, so the recorded peak can fall a little short of the real one.
constexpr float SCALE_TOLERANCE = 0.03f;

// What a node's scale went through until its actions ended.
struct ScaleTrace {
    // Adds up the time of the frames that were stepped. The extremes below start the wrong way
    // round, so that the first sample replaces all four.
    float seconds = 0;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

class FormActionsTest : public FormTest {
protected:
    // An override replaces the base SetUp, so it has to be called here, before addForm uses the
    // fixture.
    void SetUp() override {
        FormTest::SetUp();
        _form = addForm(WINDOW_ID_BASEMENT_WALL);
    }

    // The size of 100 by 40 matters to the particle position test. Touch starts enabled so that
    // the tests can see a helper switch it off.
    Widget* addWidget(Node* parent, const std::string& name = "") {
        Widget* widget = Widget::create();
        widget->setName(name);
        widget->setContentSize({100, 40});
        widget->setTouchEnabled(true);
        parent->addChild(widget);
        return widget;
    }
    Node* addNode(Node* parent, const std::string& name = "") {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node);
        return node;
    }

    // Steps frames until the node runs no action (at most 10 s) and records its scales on the way.
    ScaleTrace trace(Node* node) {
        // The first sample is taken after a frame has been stepped, so a scale set by the helper
        // itself is not recorded as such. The loop also ends quietly at its limit, so use it only
        // for actions that end and check the seconds.
        ScaleTrace t;
        for (int frame = 0; frame < 600 && node->getNumberOfRunningActions() > 0; ++frame) {
            _harness.step();
            t.seconds += FRAME;
            t.minX = std::min(t.minX, node->getScaleX());
            t.maxX = std::max(t.maxX, node->getScaleX());
            t.minY = std::min(t.minY, node->getScaleY());
            t.maxY = std::max(t.maxY, node->getScaleY());
        }
        return t;
    }

    TestForm* _form = nullptr;
};

// --- delayed steps

TEST_F(FormActionsTest, DelayOnAWidgetKeepsItsTouchOffUntilTheCallback) {
    Widget* button = addWidget(_form);
    bool touchAtCall = false;
    int calls = 0;
    _form->delayExecute(button, 0.5f, [&] {
        ++calls;
        touchAtCall = button->isTouchEnabled();
    });
    EXPECT_FALSE(button->isTouchEnabled());
    // This stops two frames before the delay is over, and the later advance of three frames goes
    // one frame past it. The margin is needed because the action starts counting only in its first
    // frame.
    _harness.advance(0.5f - 2 * FRAME);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(button->isTouchEnabled());
    _harness.advance(3 * FRAME);
    EXPECT_EQ(calls, 1);
    // Touch is already back on when the callback runs, so the callback may switch it off again and
    // have that last.
    EXPECT_TRUE(touchAtCall);
    _harness.advance(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(FormActionsTest, DelayOnTheFormRunsAsTheFormsAction) {
    int calls = 0;
    _form->delayExecute(_form, 1.0f, [&] { ++calls; });
    EXPECT_EQ(_form->getNumberOfRunningActions(), 1u);
    _harness.advance(1.0f + FRAME);
    EXPECT_EQ(calls, 1);
}

TEST_F(FormActionsTest, DelayWithAnEmptyCallbackRestoresTouchOnly) {
    Widget* button = addWidget(_form);
    // An empty callback is allowed. The delay still runs, because it is what gives the touch back.
    _form->delayExecute(button, 0.2f, nullptr);
    _harness.advance(0.2f + FRAME);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST_F(FormActionsTest, DelayWithNodeHandsTheNodeToTheCallback) {
    Node* puff = addNode(_form);
    Node* received = nullptr;
    _form->delayExecuteWithNode(puff, 0.1f, [&](Node* node) { received = node; });
    _harness.advance(0.1f + FRAME);
    EXPECT_EQ(received, puff);
}

TEST_F(FormActionsTest, RemovingTheNodeCancelsItsDelay) {
    // The reference keeps the button alive after its parent lets go of it. The callback must stay
    // away because the cleanup stops the actions, not because the object is gone.
    engine::RefPtr<Widget> button(addWidget(_form));
    int calls = 0;
    _form->delayExecute(button.get(), 0.5f, [&] { ++calls; });
    button->removeFromParentAndCleanup(true);
    _harness.advance(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(FormActionsTest, PressAnimationCancelsAPendingDelayAndTheTouchStaysOff) {
    Widget* button = addWidget(_form);
    int calls = 0;
    _form->delayExecute(button, 0.5f, [&] { ++calls; });
    _harness.advance(0.2f);
    // The press animation stops the actions already running on the button, and the pending delay
    // is one of them. The step that would have restored the touch goes with it, so a caller that
    // mixes the two has to enable the widget itself.
    _form->ButtonAction(button);
    _harness.advance(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(button->isTouchEnabled());
}

TEST_F(FormActionsTest, FormRemovedInItsOwnDelayedCallGoesAtOnceAndCancelsItsOtherSteps) {
    engine::LogCapture log;
    int later = 0;
    // The form is removed from inside one of its own actions. It must leave the scene and the
    // UIManager at once, and the step due at 1.0 s must not run afterwards.
    _form->delayExecute(_form, 0.5f, [this] { _form->removeFromParentAndCleanup(true); });
    _form->delayExecute(_form, 1.0f, [&] { ++later; });
    _harness.advance(0.5f + FRAME);
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_BASEMENT_WALL), nullptr);
    _harness.advance(1.0f);
    EXPECT_EQ(later, 0);
}

TEST_F(FormActionsTest, DelayEnableWidgetSwitchesTouchBackOnAfterTheDelay) {
    Widget* tap = addWidget(_form);
    _form->delayEnableWidget(tap, 1.0f);
    EXPECT_FALSE(tap->isTouchEnabled());
    // Again checked two frames before the end and one frame after it.
    _harness.advance(1.0f - 2 * FRAME);
    EXPECT_FALSE(tap->isTouchEnabled());
    _harness.advance(3 * FRAME);
    EXPECT_TRUE(tap->isTouchEnabled());
}

// The speed is a plain int so that values without a matching setting can be tried. stepTime is the
// length of one of the three pop-in steps.
struct ShowSpeedCase {
    int speed;
    float stepTime;
};

class FormDelayShow : public FormActionsTest, public ::testing::WithParamInterface<ShowSpeedCase> {};

TEST_P(FormDelayShow, PopsInAfterTheDelayInThreeSteps) {
    Node* star = addNode(_form);
    // This long delay has to be stopped by the helper; otherwise two actions would be counted
    // below.
    star->runAction(engine::DelayTime::create(5.0f));
    _form->delayShowNode(star, 0.5f, static_cast<FORM_SHOW_SPEED>(GetParam().speed), false);
    EXPECT_EQ(star->getScale(), 0.0f);
    EXPECT_EQ(star->getNumberOfRunningActions(), 1u);
    ScaleTrace t = trace(star);
    // The wait is followed by three equal steps. Speed 0 gives 0.5 + 3 * 0.05 = 0.65 s, and speed
    // 2 gives 0.95 s.
    EXPECT_NEAR(t.seconds, 0.5f + 3 * GetParam().stepTime, TIME_TOLERANCE);
    EXPECT_NEAR(t.maxX, 1.3f, SCALE_TOLERANCE);
    EXPECT_FLOAT_EQ(star->getScale(), 1.0f);
}

// The speeds 7 and -1 are expected to take the same 0.1 s steps as speed 1.
INSTANTIATE_TEST_SUITE_P(Speeds, FormDelayShow,
                         ::testing::Values(ShowSpeedCase{0, 0.05f}, ShowSpeedCase{1, 0.1f},
                                           ShowSpeedCase{2, 0.15f}, ShowSpeedCase{7, 0.1f},
                                           ShowSpeedCase{-1, 0.1f}));

TEST_F(FormActionsTest, DelayShowNodeWithBreathingBreathesForever) {
    Node* star = addNode(_form);
    _form->delayShowNode(star, 0.0f, FORM_SHOW_SPEED_NORMAL, true);
    // The pop-in takes 0.3 s and the first half of a breath takes 1 s, which ends at scale 1.1.
    // One more second brings the node back to 1, and the action keeps running.
    _harness.advance(0.3f + 1.0f);
    EXPECT_NEAR(star->getScale(), 1.1f, SCALE_TOLERANCE);
    _harness.advance(1.0f);
    EXPECT_NEAR(star->getScale(), 1.0f, SCALE_TOLERANCE);
    EXPECT_EQ(star->getNumberOfRunningActions(), 1u);
}

// --- animations that end

struct AnimationCase {
    // Becomes part of the test's name, so it must be unique and use only letters and digits.
    const char* name;
    // Holds the whole call, because the helpers take different arguments.
    std::function<void(Form*, Node*)> run;
    float seconds;
    ScaleTrace extremes; // seconds unused
    Vec2 finalScale;
};

class FormAnimation : public FormActionsTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(FormAnimation, RunsItsStepsAndEndsAtItsScale) {
    const AnimationCase& c = GetParam();
    Node* node = addNode(_form);
    // The helper has to stop this delay. If it kept running, trace would measure about 5 s instead
    // of the expected time.
    node->runAction(engine::DelayTime::create(5.0f));
    c.run(_form, node);
    ScaleTrace t = trace(node);
    EXPECT_NEAR(t.seconds, c.seconds, TIME_TOLERANCE);
    EXPECT_NEAR(t.minX, c.extremes.minX, SCALE_TOLERANCE);
    EXPECT_NEAR(t.maxX, c.extremes.maxX, SCALE_TOLERANCE);
    EXPECT_NEAR(t.minY, c.extremes.minY, SCALE_TOLERANCE);
    EXPECT_NEAR(t.maxY, c.extremes.maxY, SCALE_TOLERANCE);
    // The final scale is set by the last step and not sampled on the way, so it is compared much
    // more strictly than the extremes.
    EXPECT_NEAR(node->getScaleX(), c.finalScale.x, 1e-4f);
    EXPECT_NEAR(node->getScaleY(), c.finalScale.y, 1e-4f);
    EXPECT_TRUE(node->isVisible());
}

// Fills the trace in the order of its fields, with 0 for the seconds, which the cases do not use.
ScaleTrace range(float minX, float maxX, float minY, float maxY) {
    return {0, minX, maxX, minY, maxY};
}

// The elastic panel changes only its width, so its y range stays at 1. The single pulse goes to
// 1.2 and then to 0.9 in 0.25 s each, which gives 0.5 s and leaves the node at 0.9.
INSTANTIATE_TEST_SUITE_P(
    Operations, FormAnimation,
    ::testing::Values(AnimationCase{"ButtonAction",
                                    [](Form* f, Node* n) { f->ButtonAction(n); },
                                    0.3f,
                                    range(0.7f, 1.3f, 0.7f, 1.3f),
                                    {1, 1}},
                      AnimationCase{"ButtonAction2",
                                    [](Form* f, Node* n) { f->ButtonAction2(n); },
                                    0.3f,
                                    range(0.8f, 1.2f, 0.8f, 1.2f),
                                    {1, 1}},
                      AnimationCase{"elasticPanelAction",
                                    [](Form* f, Node* n) { f->elasticPanelAction(n, nullptr); },
                                    0.3f,
                                    range(0.0f, 1.1f, 1.0f, 1.0f),
                                    {1, 1}},
                      AnimationCase{"NodeElasticDisAppear",
                                    [](Form* f, Node* n) {
                                        // Hidden first, so that the visibility check at the end
                                        // proves that the helper shows the node before it shrinks
                                        // it. The delayed variant below adds its wait to the same
                                        // animation: 0.5 + 0.38 = 0.88 s.
                                        n->setVisible(false);
                                        f->NodeElasticDisAppear(n, nullptr, 0.0f);
                                    },
                                    0.38f,
                                    range(0.0f, 1.1f, 0.0f, 1.1f),
                                    {0, 0}},
                      AnimationCase{"NodeElasticDisAppearDelayed",
                                    [](Form* f, Node* n) { f->NodeElasticDisAppear(n, nullptr, 0.5f); },
                                    0.88f,
                                    range(0.0f, 1.1f, 0.0f, 1.1f),
                                    {0, 0}},
                      AnimationCase{"PulseOnce",
                                    [](Form* f, Node* n) { f->PulseNode(n, 1.2f, 0.9f, 0.25f, false, true); },
                                    0.5f,
                                    range(0.9f, 1.2f, 0.9f, 1.2f),
                                    {0.9f, 0.9f}}),
    [](const ::testing::TestParamInfo<AnimationCase>& test) { return std::string(test.param.name); });

TEST_F(FormActionsTest, ElasticAppearPopsInFromZeroThenCalls) {
    Node* node = addNode(_form);
    node->setVisible(false);
    int calls = 0;
    _form->NodeElasticAppear(
        node, [&] { ++calls; }, 0.5f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getScale(), 0.0f);
    // The whole delay passes with the node visible but still at scale 0. What trace measures
    // afterwards is therefore the pop-in alone, 0.7 s.
    _harness.advance(0.5f);
    EXPECT_EQ(node->getScale(), 0.0f);
    ScaleTrace t = trace(node);
    EXPECT_NEAR(t.seconds, 0.7f, TIME_TOLERANCE);
    EXPECT_NEAR(t.maxX, 1.1f, SCALE_TOLERANCE);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(FormActionsTest, PressCallsTheFormsMemberFunctionAtTheEnd) {
    Widget* button = addWidget(_form);
    // The member function is called on the form when the animation is over, so the counter must
    // still be 0 two frames before the 0.3 s are up.
    _form->ButtonAction(button, &TestForm::onPressed);
    _harness.advance(0.3f - 2 * FRAME);
    EXPECT_EQ(_form->presses, 0);
    _harness.advance(3 * FRAME);
    EXPECT_EQ(_form->presses, 1);
    _form->ButtonAction2(button, &TestForm::onPressed);
    _harness.advance(0.3f + FRAME);
    EXPECT_EQ(_form->presses, 2);
}

TEST_F(FormActionsTest, RepeatedSquashPausesOneSecondBetweenPresses) {
    Node* marker = addNode(_form);
    _form->RepeatButtonAction(marker);
    // At 0.8 s the first press is over and the pause is half done. The pause ends at 1.3 s, so the
    // next check, at 1.35 s, falls inside the second squash, where the width has grown past 1.1.
    _harness.advance(0.3f + 0.5f);
    EXPECT_FLOAT_EQ(marker->getScaleX(), 1.0f);
    _harness.advance(0.5f + 0.05f);
    EXPECT_GT(marker->getScaleX(), 1.1f);
    EXPECT_EQ(marker->getNumberOfRunningActions(), 1u);
}

TEST_F(FormActionsTest, BreathingStopsOtherActionsAndNeverEnds) {
    Node* node = addNode(_form);
    node->runAction(engine::DelayTime::create(5.0f));
    _form->ButtonBreathAction(node);
    // The count stays at 1 because breathing replaces the delay instead of running next to it.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    _harness.advance(1.0f);
    EXPECT_NEAR(node->getScale(), 1.1f, SCALE_TOLERANCE);
    _harness.advance(10.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(FormActionsTest, PulseKeepsOtherActionsUnlessAskedAndRepeatsWhenForever) {
    Node* node = addNode(_form);
    node->runAction(engine::DelayTime::create(5.0f));
    // The fifth argument makes the pulse repeat, and the sixth, false here, leaves other actions
    // alone. Both actions therefore run at first, and after 6 s the 5 s delay has ended and only
    // the pulse is left.
    _form->PulseNode(node, 1.2f, 1.0f, 0.2f, true, false);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    _harness.advance(6.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(FormActionsTest, NullNodesAreIgnored) {
    // With a null node neither the animation nor the callback may run. The member function is
    // checked by its counter, the lambdas by failing when they are called.
    _form->ButtonAction(nullptr, &TestForm::onPressed);
    _form->ButtonAction2(nullptr);
    _form->PulseNode(nullptr, 1, 1, 1, true, true);
    _form->NodeElasticAppear(
        nullptr, [] { FAIL(); }, 0);
    _form->NodeElasticDisAppear(
        nullptr, [] { FAIL(); }, 0);
    _form->elasticPanelAction(nullptr, [] { FAIL(); });
    _harness.advance(1.0f);
    EXPECT_EQ(_form->presses, 0);
}

// --- popup boards

class FormBoardTest : public FormActionsTest {
protected:
    // Builds the chain Panel_Root, Panel_Puzzle, Img_Board, since the board helpers find the
    // holder and the board by name. The audio calls are cleared last, so popupSounds counts only
    // what the test itself causes.
    void SetUp() override {
        FormActionsTest::SetUp();
        _root = addWidget(_form, "Panel_Root");
        _holder = addWidget(_root, "Panel_Puzzle");
        _board = addWidget(_holder, "Img_Board");
        _audio->clearCalls();
    }
    Widget* _root = nullptr;
    Widget* _holder = nullptr;
    Widget* _board = nullptr;
};

TEST_F(FormBoardTest, ShowPopsTheBoardInToTheGivenScaleWithSound20) {
    _form->showFormAction(_root, "Panel_Puzzle", "Img_Board", 0.9f);
    EXPECT_EQ(_board->getScale(), 0.0f);
    EXPECT_EQ(popupSounds(), 1);
    ScaleTrace t = trace(_board);
    EXPECT_NEAR(t.seconds, 0.2f, TIME_TOLERANCE);
    // The peak is 1.05 although the final scale is 0.9: the given scale sets where the board
    // settles, not how far it overshoots.
    EXPECT_NEAR(t.maxX, 1.05f, SCALE_TOLERANCE);
    EXPECT_FLOAT_EQ(_board->getScale(), 0.9f);
}

TEST_F(FormBoardTest, ShowWithAMissingBoardOnlyPlaysTheSound) {
    // The sound does not depend on the board being found, while the existing board must be left
    // alone.
    _form->showFormAction(_root, "Panel_Puzzle", "Img_None", 1.0f);
    EXPECT_EQ(popupSounds(), 1);
    EXPECT_EQ(_board->getNumberOfRunningActions(), 0u);
}

TEST_F(FormBoardTest, CloseShrinksTheBoardCallsBackAndRemovesItsHolder) {
    Node* received = nullptr;
    bool holderStillThere = false;
    // The false argument means that only the holder goes and the form stays. The callback records
    // whether the holder is still attached, which fixes the order: first the call, then the
    // removal.
    _form->closeFormAction(_root, false, "Panel_Puzzle", "Img_Board", [&](Node* board) {
        received = board;
        holderStillThere = _holder->getParent() == _root;
    });
    // Closing starts with a jump to 0.8, grows to 1.05 within 0.1 s and then shrinks until 0.3 s.
    // The advances below stop one frame before that end and then two frames after it.
    EXPECT_FLOAT_EQ(_board->getScale(), 0.8f);
    EXPECT_EQ(popupSounds(), 1);
    _harness.advance(0.1f + FRAME);
    EXPECT_NEAR(_board->getScale(), 1.05f, SCALE_TOLERANCE);
    _harness.advance(0.2f - 2 * FRAME);
    EXPECT_EQ(received, nullptr);
    _harness.advance(3 * FRAME);
    EXPECT_EQ(received, _board);
    EXPECT_TRUE(holderStillThere);
    EXPECT_EQ(_root->getChildrenCount(), 0u);
    EXPECT_EQ(_form->getParent(), _scene);
}

TEST_F(FormBoardTest, CloseOfAWholeFormRemovesTheForm) {
    // With true the whole form is removed instead of the holder, and the UIManager must forget it
    // too. An empty callback is accepted.
    _form->closeFormAction(_root, true, "Panel_Puzzle", "Img_Board", nullptr);
    _harness.advance(0.3f + FRAME);
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_BASEMENT_WALL), nullptr);
}

TEST_F(FormBoardTest, CloseWithAMissingBoardPlaysTheSoundAndKeepsTheForm) {
    // Without a board there is no animation to wait for, so neither the callback nor the removal
    // happens, even though the whole form was asked for.
    _form->closeFormAction(_root, true, "Panel_Puzzle", "Img_None", [](Node*) { FAIL(); });
    EXPECT_EQ(popupSounds(), 1);
    _harness.advance(1.0f);
    EXPECT_EQ(_form->getParent(), _scene);
    EXPECT_EQ(_holder->getParent(), _root);
}

// --- particles

TEST_F(FormActionsTest, ParticleOnNodeSitsWhereAskedAndRemovesItselfWhenDone) {
    engine::LogCapture log;
    Node* node = addNode(_form);
    _form->addParticleOnNode("particle/none.plist", node, {12, 34}, 100);
    ASSERT_EQ(node->getChildrenCount(), 1u);
    auto* particle = dynamic_cast<engine::ParticleSystem*>(node->getChildren()[0]);
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getLocalZOrder(), 100);
    EXPECT_EQ(particle->getPosition(), Vec2(12, 34));
    EXPECT_TRUE(particle->isAutoRemoveOnFinish());
    // The particle is still attached right after the call. It finishes at once, and two frames are
    // enough for it to remove itself from the node.
    _harness.step(2);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(FormActionsTest, ParticleOnWidgetUsesHalfTheContentSizeTimesTheScale) {
    engine::LogCapture log;
    Widget* widget = addWidget(_form);
    // Different factors for x and y show that each axis uses its own: 100 / 2 * 2 = 100 and 40 / 2
    // * 0.5 = 10.
    widget->setScale(2.0f, 0.5f);
    _form->addParticleOnWidget("particle/none.plist", widget);
    ASSERT_EQ(widget->getChildrenCount(), 1u);
    Node* particle = widget->getChildren()[0];
    EXPECT_EQ(particle->getLocalZOrder(), 10);
    EXPECT_EQ(particle->getPosition(), Vec2(100, 10));
}

// --- home positions and hiding

TEST_F(FormActionsTest, RestoreWithoutTimeMovesAtOnce) {
    Node* node = addNode(_form);
    // The home position is kept as text in the node's tag data, in the format that pointToString
    // writes. It has to be stored before a restore can use it.
    node->setTagData(kiv::KivUtils::pointToString({30, 40}));
    _form->restoreWidgetPosition(node, 0);
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
}

TEST_F(FormActionsTest, RestoreWithTimeMovesThere) {
    Node* node = addNode(_form);
    node->setTagData(kiv::KivUtils::pointToString({30, 40}));
    _form->restoreWidgetPosition(node, 0.2f);
    // With a time given the node must not jump: it is still at its start here and reaches home
    // through an action.
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    ScaleTrace t = trace(node);
    EXPECT_NEAR(t.seconds, 0.2f, TIME_TOLERANCE);
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
}

class FormRestoreAndDisable : public FormActionsTest, public ::testing::WithParamInterface<float> {};

TEST_P(FormRestoreAndDisable, BringsTheBucketHomeUsableAndClean) {
    Widget* bucket = addWidget(_form);
    bucket->setTagData(kiv::KivUtils::pointToString({30, 40}));
    // The bucket starts away from home, hidden and transparent, so that each check below proves a
    // change. Of its two children only the one with tag 1000 may be removed.
    bucket->setPosition(500, 300);
    bucket->setVisible(false);
    bucket->setOpacity(0);
    addNode(bucket)->setTag(1000);
    addNode(bucket)->setTag(7);

    _form->restoreAndDisableWidget(bucket, GetParam(), 123.0f);
    // Touch is off from the call until the bucket is home, so it cannot be picked up on the way.
    EXPECT_FALSE(bucket->isTouchEnabled());
    ScaleTrace t = trace(bucket);
    // Even without a positive time the work is done by an action and needs a frame, hence the
    // lower limit of one frame.
    EXPECT_NEAR(t.seconds, std::max(GetParam(), FRAME), TIME_TOLERANCE);
    EXPECT_EQ(bucket->getPosition(), Vec2(30, 40));
    EXPECT_TRUE(bucket->isTouchEnabled());
    EXPECT_TRUE(bucket->isVisible());
    EXPECT_EQ(bucket->getOpacity(), 255);
    EXPECT_EQ(bucket->getChildByTag(1000), nullptr);
    EXPECT_NE(bucket->getChildByTag(7), nullptr);
}

// Zero and a negative time must both bring the bucket home without a visible move.
INSTANTIATE_TEST_SUITE_P(Times, FormRestoreAndDisable, ::testing::Values(0.0f, -1.0f, 0.3f));

TEST_F(FormActionsTest, HideWidgetItemHidesDirectChildrenOnly) {
    Node* tray = addNode(_form);
    Node* first = addNode(tray);
    Node* second = addNode(tray);
    Node* grandchild = addNode(first);
    _form->hideWidgetItem(tray);
    EXPECT_TRUE(tray->isVisible());
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    // The grandchild keeps its own visible flag, so showing its parent again is enough to bring it
    // back.
    EXPECT_TRUE(grandchild->isVisible());
}

} // namespace
