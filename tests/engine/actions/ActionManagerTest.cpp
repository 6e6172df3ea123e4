/*
 * Checks how running actions are tracked, stepped and dropped by the action manager that all nodes
 * share. Each test starts actions on nodes through runAction, advances frames with step, then
 * reads node properties and the counts of running actions. Later tests change the set of actions
 * from inside a callback, that is, while the manager is in the middle of a step. The rest cover
 * nodes that leave the stage, are destroyed or finish together. The first step of an action
 * applies progress 0, so a half-second point takes one frame plus 30.
 */
#include "ActionFixture.h"

#include "Actions/ActionManager.h"

namespace {

using namespace engine;

using ActionManagerTest = ActionFixture;

// The 0.5 s move ends while the 1 s rotation still runs, so the node's count goes 2, 1, 0. The
// manager's own total must reach 0 as well, which shows that the finished actions leave nothing
// behind.
TEST_F(ActionManagerTest, SeveralActionsRunOnOneNode) {
    _node->runAction(MoveTo::create(0.5f, Vec2(50, 0)));
    _node->runAction(RotateBy::create(1, 90));
    EXPECT_EQ(_node->getNumberOfRunningActions(), 2u);
    step(framesFor(0.5f));
    EXPECT_FLOAT_EQ(_node->getPositionX(), 50);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 1u);
    step(framesFor(0.5f));
    EXPECT_FLOAT_EQ(_node->getRotation(), 90);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(_director->getActionManager()->getNumberOfRunningActions(), 0u);
}

// Both actions write the scale in every frame. The one started later writes last, so the node ends
// at (0.5, 2) and not at 3.
TEST_F(ActionManagerTest, LaterStartedActionWinsOnTheSameProperty) {
    _node->runAction(ScaleTo::create(1, 3));
    _node->runAction(ScaleTo::create(1, 0.5f, 2));
    step(framesFor(1));
    EXPECT_FLOAT_EQ(_node->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(_node->getScaleY(), 2);
}

TEST_F(ActionManagerTest, StopAllKeepsTheValuesReached) {
    _node->runAction(MoveTo::create(1, Vec2(60, 0)));
    _node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    // One frame applies progress 0 and 30 more at 60 per second give half of the 1 s move: 60 *
    // 0.5 = 30. The frame times are summed as floats, hence the tolerance in the last check.
    step(1 + 30);
    _node->stopAllActions();
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
    float x = _node->getPositionX();
    step(30);
    EXPECT_FLOAT_EQ(_node->getPositionX(), x);
    EXPECT_NEAR(x, 30, 0.01f);
}

TEST_F(ActionManagerTest, StopByTagStopsOnlyTheTaggedAction) {
    // runAction returns the action it was given, so the tag can still be set after the start. The
    // untagged rotation has to go on to its full 60 degrees.
    Action* hand = _node->runAction(MoveBy::create(1, Vec2(60, 0)));
    hand->setTag(1000);
    _node->runAction(RotateBy::create(1, 60));
    EXPECT_EQ(_node->getActionByTag(1000), hand);
    _node->stopActionByTag(1000);
    EXPECT_EQ(_node->getActionByTag(1000), nullptr);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 1u);
    step(framesFor(1));
    EXPECT_FLOAT_EQ(_node->getPositionX(), 0);
    EXPECT_FLOAT_EQ(_node->getRotation(), 60);
}

TEST_F(ActionManagerTest, AFinishedActionCanRunAgain) {
    // The RefPtr keeps the action alive after its first run, when the manager no longer needs it.
    // The second run takes its start from the current position, so 10 + 10 = 20.
    RefPtr<Action> move(MoveBy::create(0.25f, Vec2(10, 0)));
    _node->runAction(move.get());
    step(framesFor(0.25f));
    _node->runAction(move.get());
    step(framesFor(0.25f));
    EXPECT_FLOAT_EQ(_node->getPositionX(), 20);
}

TEST_F(ActionManagerTest, ARunningActionIsNotAddedTwice) {
    auto* move = MoveBy::create(0.25f, Vec2(10, 0));
    _node->runAction(move);
    // An action has one target at a time. Starting it on the scene while the node runs it is
    // refused with a log line, and the first target keeps it.
    _scene->runAction(move);
    EXPECT_TRUE(logged("already runs"));
    EXPECT_EQ(_node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(_scene->getNumberOfRunningActions(), 0u);
}

// The node dies inside its own action's step. The last callback has zero length and would
// otherwise run in that same frame, so the sequence has to notice the removal before it moves to
// its next item.
TEST_F(ActionManagerTest, CallbackRemovingItsOwnNodeEndsTheSequence) {
    bool destroyed = false;
    bool restRan = false;
    auto* node = TrackedNode::create(&destroyed);
    _scene->addChild(node);
    node->runAction(Sequence::create({DelayTime::create(0.1f),
                                      CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                      CallFunc::create([&] { restRan = true; })}));
    step(framesFor(0.1f));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(restRan);
    EXPECT_EQ(_director->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, RemoveSelfEndsTheSequence) {
    bool destroyed = false;
    bool restRan = false;
    auto* star = TrackedNode::create(&destroyed);
    _scene->addChild(star);
    // The same early end as with a callback, here caused by the RemoveSelf action in the middle of
    // the sequence.
    star->runAction(Sequence::create(
        {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { restRan = true; })}));
    step(framesFor(0.1f));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(restRan);
}

// Removing the panel also destroys the board it owns, although the board is the target being
// stepped. The callback sits in the second of three actions, so one action has already had its
// turn and one is still waiting. The second frame must find nothing left to step.
TEST_F(ActionManagerTest, CallbackRemovingAnAncestorWithItsOtherActions) {
    bool destroyed = false;
    auto* panel = TrackedNode::create(&destroyed);
    auto* board = Node::create();
    panel->addChild(board);
    _scene->addChild(panel);
    board->runAction(RotateBy::create(1, 90));
    board->runAction(Sequence::create(
        {CallFunc::create([panel] { panel->removeFromParent(); }), MoveBy::create(1, Vec2(5, 0))}));
    board->runAction(ScaleTo::create(1, 2));
    step(2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(_director->getActionManager()->getNumberOfRunningActions(), 0u);
}

// The action that calls stopAllActions is itself among those stopped, so its remaining callback is
// skipped. The rotation stands after it in the list and loses its turn in that very frame.
TEST_F(ActionManagerTest, CallbackStoppingAllActionsOfItsTarget) {
    bool restRan = false;
    _node->runAction(MoveBy::create(1, Vec2(60, 0)));
    _node->runAction(Sequence::create({CallFuncN::create([](Node* self) { self->stopAllActions(); }),
                                       CallFunc::create([&] { restRan = true; })}));
    _node->runAction(RotateBy::create(1, 60));
    step(10);
    EXPECT_FALSE(restRan);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(_node->getRotation(), 0) << "an action stopped before its turn does not step";
}

TEST_F(ActionManagerTest, CallbackStartingNewActionsOnItsTarget) {
    // The sequence stops itself and then starts a move from the same callback. Only the new move
    // may be counted, and it has not moved the node by the end of this frame.
    _node->runAction(Sequence::create({CallFuncN::create([](Node* self) {
        self->stopAllActions();
        self->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    })}));
    step();
    EXPECT_EQ(_node->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(_node->getPositionX(), 0);
    step(framesFor(0.5f));
    EXPECT_FLOAT_EQ(_node->getPositionX(), 30);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

// The first step applies progress 0, so the other node stays at 0 whether its turn comes before or
// after the callback in the first frame.
TEST_F(ActionManagerTest, CallbackStoppingAnotherNodesActions) {
    auto* other = Node::create();
    _scene->addChild(other);
    other->runAction(MoveBy::create(1, Vec2(60, 0)));
    _node->runAction(CallFunc::create([other] { other->stopAllActions(); }));
    step(10);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0);
}

TEST_F(ActionManagerTest, RemovalWithCleanupCancelsAPendingDelayedCall) {
    bool called = false;
    // Removal gives up the scene's reference, so this one keeps the node alive to be added again.
    RefPtr<Node> keep(_node);
    _node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { called = true; })}));
    step(10);
    _node->removeFromParentAndCleanup(true);
    _scene->addChild(_node);
    step(framesFor(1));
    EXPECT_FALSE(called);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, RemovalWithoutCleanupPausesUntilReentry) {
    bool called = false;
    RefPtr<Node> keep(_node);
    _node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { called = true; })}));
    // The first frame counts as 0, so 20/60 s of the 0.5 s delay have passed and 10 frames are
    // left. The 60 frames spent off the stage must not count. After the return, 9 frames give
    // 29/60 s, still short, and 2 more give 31/60 s, which passes the end.
    step(1 + 20);
    _node->removeFromParentAndCleanup(false);
    step(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 1u);
    _scene->addChild(_node);
    step(9);
    EXPECT_FALSE(called) << "the delay goes on where it was paused";
    step(2);
    EXPECT_TRUE(called);
}

// An action may be started on a node that is in no scene. It is counted but waits, and begins to
// move only once the node is added.
TEST_F(ActionManagerTest, ActionsOfAnOffStageNodeDoNotAdvance) {
    RefPtr<Node> offStage(Node::create());
    offStage->runAction(MoveTo::create(0.5f, Vec2(40, 0)));
    step(framesFor(0.5f));
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 0);
    EXPECT_EQ(offStage->getNumberOfRunningActions(), 1u);
    _scene->addChild(offStage.get());
    step(framesFor(0.5f));
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 40);
}

// The running action must not keep its node alive, and the manager has to forget the target when
// it dies. The doomed pointer is invalid after the removal.
TEST_F(ActionManagerTest, DestroyingANodeDropsItsActions) {
    auto* doomed = Node::create();
    _scene->addChild(doomed);
    doomed->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    _scene->removeChild(doomed, false); // no clean-up: the node dies with its action paused
    step(3);
    EXPECT_EQ(_director->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ManyTargetsFinishingTogether) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 100; ++i) {
        nodes.push_back(Node::create());
        _scene->addChild(nodes.back());
        // Odd indexes get 0.1 s and even ones 0.2 s, so 50 targets drop out in the same frame and
        // 50 go on.
        nodes.back()->runAction(MoveBy::create(i % 2 ? 0.1f : 0.2f, Vec2(1, 0)));
    }
    step(framesFor(0.1f));
    EXPECT_EQ(_director->getActionManager()->getNumberOfRunningActions(), 50u);
    // Index 1 is odd, so its first move is over. The second move takes it to 2, while the other
    // nodes end at 1.
    nodes[1]->runAction(MoveBy::create(0.1f, Vec2(1, 0))); // a finished target gets a new action
    step(framesFor(0.2f));
    EXPECT_EQ(_director->getActionManager()->getNumberOfRunningActions(), 0u);
    for (Node* node : nodes)
        EXPECT_FLOAT_EQ(node->getPositionX(), node == nodes[1] ? 2 : 1);
}

} // namespace
