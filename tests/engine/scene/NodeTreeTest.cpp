/*
 * Exercises the node tree: sibling and draw order, lookup by name, refused changes, entering and
 * leaving the stage, and what becomes of timers, actions and frame updates when nodes move or go.
 * A node runs while its chain of parents reaches the running scene. Off the stage its timers and
 * actions wait, and removal with cleanup ends them. The fixture starts an empty scene and the
 * tests move time forward through the harness. A node without a parent may be gone after a frame,
 * so tests that still need one then hold it in a RefPtr.
 */
#include "engine/scene/SceneProbes.h"

#include "Scene/Director.h"
#include "Scene/Layer.h"
#include "Scene/Node.h"
#include "Scene/Scene.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"

#include <functional>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Node;
using probes::ProbeNode;
using probes::StepsAction;

class NodeTree : public ::testing::Test {
protected:
    // The scene is already running when a test body starts, so a child added to it enters at once,
    // without waiting for a frame.
    NodeTree() {
        scene = engine::Scene::create();
        harness.director()->runWithScene(scene);
    }

    // Gives the names in the order in which getChildren returns the nodes, which is the order the
    // sorting tests compare.
    static std::vector<std::string> childNames(const Node* parent) {
        std::vector<std::string> names;
        for (const Node* child : parent->getChildren())
            names.push_back(child->getName());
        return names;
    }

    static Node* named(const std::string& name) {
        Node* node = Node::create();
        node->setName(name);
        return node;
    }

    engine::TestHarness harness;
    // A plain pointer without a reference of its own. It relies on the director keeping the
    // running scene alive.
    engine::Scene* scene = nullptr;
};

TEST_F(NodeTree, FreshNodeHasTheDocumentedDefaults) {
    Node* node = Node::create();
    EXPECT_EQ(node->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(node->getTagInt(), 0);
    EXPECT_TRUE(node->getTagData().empty());
    EXPECT_TRUE(node->getTagData2().empty());
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_FALSE(node->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(node->isCascadeOpacityEnabled());
    EXPECT_FALSE(node->isCascadeColorEnabled());
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(NodeTree, ScenesAndLayersFillTheWindowAndIgnoreTheirAnchor) {
    // Set before the roots are created, as they are expected to have the window's size from the
    // start.
    harness.setWindowSize({1024, 768});
    for (Node* root :
         {static_cast<Node*>(engine::Scene::create()), static_cast<Node*>(engine::Layer::create())}) {
        EXPECT_EQ(root->getContentSize(), engine::Size(1024, 768));
        EXPECT_TRUE(root->isIgnoreAnchorPointForPosition());
        EXPECT_EQ(root->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        // The centre anchor acts as a pivot only. If it counted for position, the corner would lie
        // at (-512, -384).
        EXPECT_EQ(root->convertToWorldSpace({0, 0}), engine::Vec2(0, 0));
    }
}

// Ties go by when a child was added, not by when its z was last set. That is why a, moved to -1,
// comes before b, which had that z already.
TEST_F(NodeTree, SiblingsSortByZWithTiesInArrivalOrder) {
    scene->addChild(named("a"), 1);
    scene->addChild(named("b"), -1);
    scene->addChild(named("c"), 1);
    scene->addChild(named("d"), 0);
    EXPECT_EQ(childNames(scene), (std::vector<std::string>{"b", "d", "a", "c"}));

    // Among equal z the earlier arrival stays first.
    scene->getChildByName("a")->setLocalZOrder(-1);
    EXPECT_EQ(childNames(scene), (std::vector<std::string>{"a", "b", "d", "c"}));
    // Back to its old z, it takes back its old place among equals.
    scene->getChildByName("a")->setLocalZOrder(1);
    EXPECT_EQ(childNames(scene), (std::vector<std::string>{"b", "d", "a", "c"}));
}

TEST_F(NodeTree, DrawOrderPutsNegativeZBeforeTheParent) {
    Node* parent = named("parent");
    parent->addChild(named("front"), 2);
    parent->addChild(named("behind"), -1);
    parent->addChild(named("level"), 0);
    std::vector<std::string> order;
    parent->visitInDrawOrder([&](Node* node) { order.push_back(node->getName()); });
    // A child at z 0 is drawn after its parent. Just the negative one goes behind it.
    EXPECT_EQ(order, (std::vector<std::string>{"behind", "parent", "level", "front"}));
}

#ifndef NDEBUG
// A walk in draw order (drawing, the touch order) must not meet a tree changing under it.
TEST(NodeTreeWalk, ChangingTheTreeDuringAWalkAbortsInDebugBuilds) {
    // In this style googletest starts the test program afresh for each death check instead of
    // running on in a forked copy, which is more dependable if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* change;
        std::function<void(Node* root, Node* visited)> apply;
    };
    const Case cases[] = {
        {"adding a child", [](Node*, Node* visited) { visited->addChild(Node::create()); }},
        {"removing a child", [](Node* root, Node*) { root->removeAllChildren(); }},
        {"reordering the children", [](Node*, Node* visited) { visited->setLocalZOrder(5); }},
    };
    for (const Case& c : cases) {
        engine::RefPtr<Node> root(Node::create());
        root->setName("root");
        root->addChild(Node::create());
        root->addChild(Node::create());
        auto walk = [&] {
            root->visitInDrawOrder([&](Node* node) {
                // The root is visited first here and is skipped, so the change comes at a child,
                // while the walk over the root's children is under way.
                if (node != root.get())
                    c.apply(root.get(), node);
            });
        };
        // The expected text includes the row's own change, so a row cannot pass by aborting for
        // another reason.
        EXPECT_DEATH(walk(), std::string(c.change) + " while the tree is walked") << c.change;
    }
}
#endif

// The same changes around a walk are fine.
TEST_F(NodeTree, ChangesBeforeAndAfterAWalkAreFine) {
    Node* parent = named("parent");
    std::vector<Node*> seen;
    // The walk just collects the nodes, and the changes start after it has returned. The parent
    // has no children yet, so it is the single node seen and gets the one child that is looked up
    // below.
    parent->visitInDrawOrder([&](Node* node) { seen.push_back(node); });
    for (Node* node : seen)
        node->addChild(named("later"), -1);
    parent->getChildByName("later")->setLocalZOrder(3);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTree, NameLookupDirectAndDepthFirstPreOrder) {
    Node* root = named("root");
    Node* panel = named("Panel");
    Node* deep = named("Img_Board");
    Node* shallowLater = named("Img_Board");
    panel->addChild(deep);
    root->addChild(panel);
    root->addChild(shallowLater);

    // The direct lookup skips grandchildren and finds the later node. The search below begins with
    // the node itself and finishes a branch before going on to the next, so it meets the one
    // inside the panel first.
    EXPECT_EQ(root->getChildByName("Img_Board"), shallowLater);
    EXPECT_EQ(root->findNodeByName("Img_Board"), deep);
    EXPECT_EQ(root->findNodeByName("root"), root);
    EXPECT_EQ(panel->findNodeByName("Img_Board"), deep);
    EXPECT_EQ(root->getChildByName("missing"), nullptr);
    EXPECT_EQ(root->findNodeByName("missing"), nullptr);
}

TEST_F(NodeTree, RefusedAdditionsLogAndLeaveTheTreeAlone) {
    engine::LogCapture log;
    Node* first = named("first");
    Node* second = named("second");
    Node* child = named("child");
    first->addChild(child);

    // The refusal has to come before anything is applied. If the name were set first, the child
    // would stay under its old parent but be called \"renamed\".
    second->addChild(child, 3, std::string("renamed"));
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(child->getName(), "child");
    EXPECT_TRUE(log.contains("\"child\" already has a parent"));

    // Having no parent, first passes the check for an existing parent. It is the search up through
    // the child's ancestors that has to stop this loop.
    child->addChild(first);
    EXPECT_TRUE(log.contains("would become its own ancestor"));
    first->addChild(first);
    first->addChild(nullptr);
    EXPECT_TRUE(log.contains("null child refused"));
    scene->addChild(scene);
    // Out of all the additions above, just the very first one may have taken effect.
    EXPECT_TRUE(first->getChildrenCount() == 1 && child->getChildrenCount() == 0);
}

TEST_F(NodeTree, RemovingTwiceOrANonChildLogsAndIsIgnored) {
    engine::LogCapture log;
    Node* child = named("child");
    scene->addChild(child);
    child->removeFromParent();
    child->removeFromParent();
    EXPECT_TRUE(log.contains("\"child\" has no parent"));
    scene->removeChild(child);
    EXPECT_TRUE(log.contains("is not a child of"));
    scene->removeChildByName("child");
    scene->removeChildByTag(7);
    // One line each for the second removeFromParent, for removeChild, and for the lookups by name
    // and by tag that find nobody.
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(NodeTree, RunningSceneCannotBeAdoptedAsAChild) {
    engine::LogCapture log;
    Node* holder = named("holder");
    // The holder lies outside the scene's tree and the scene has no parent, so it takes the rule
    // about running scenes to refuse this.
    holder->addChild(scene);
    EXPECT_EQ(scene->getParent(), nullptr);
    EXPECT_TRUE(log.contains("running scene, refused"));
}

TEST_F(NodeTree, NodeAddedAndRemovedBeforeEnteringNeverEntersAndDiesWithoutATrace) {
    bool destroyed = false;
    Node* offStage = Node::create();
    ProbeNode* probe = ProbeNode::create();
    probe->destroyed = &destroyed;
    offStage->addChild(probe);
    probe->scheduleOnce([](float) { FAIL() << "timer of a removed node ran"; }, 0, "t");
    probe->runAction(StepsAction::create({[](Node*) { FAIL() << "action of a removed node ran"; }}));
    probe->removeFromParent();
    EXPECT_EQ(probe->enters, 0);
    EXPECT_EQ(probe->exits, 0);
    // After the removal nothing but the pool should hold the probe. It has to be gone after these
    // frames, and neither its waiting timer nor its action may run first.
    harness.step(2);
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeTree, EnterAndExitRunOnceEvenWhenOnEnterAddsChildren) {
    ProbeNode* parent = ProbeNode::create();
    ProbeNode* early = ProbeNode::create();
    ProbeNode* lateChild = ProbeNode::create();
    parent->addChild(early);
    parent->afterEnter = [&](ProbeNode* self) {
        // The callback runs at both entries in this test. Without this check the second one would
        // try to add a child that already has a parent.
        if (!lateChild->getParent())
            self->addChild(lateChild);
    };
    Node* offStage = Node::create();
    offStage->addChild(parent);
    scene->addChild(offStage);

    // The late child joined while its parent was entering, so both the addition and the parent's
    // pass over its children could make it enter. It must happen once.
    for (ProbeNode* node : {parent, early, lateChild}) {
        EXPECT_EQ(node->enters, 1);
        EXPECT_TRUE(node->isRunning());
    }
    // The first removal pauses the nodes and the second cleans them up, but each is one exit. With
    // the second entry between them, both counters reach 2.
    offStage->removeFromParentAndCleanup(false);
    scene->addChild(offStage);
    offStage->removeFromParent();
    for (ProbeNode* node : {parent, early, lateChild}) {
        EXPECT_EQ(node->enters, 2);
        EXPECT_EQ(node->exits, 2);
        EXPECT_FALSE(node->isRunning());
    }
}

TEST_F(NodeTree, OffStageNodesKeepTimersAndActionsWaiting) {
    Node* node = Node::create();
    // Without this reference the parentless node could be freed during the frames below, before it
    // is put on the stage.
    engine::RefPtr<Node> keep(node);
    int fired = 0, stepped = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0, "timer");
    node->runAction(StepsAction::create({[&](Node*) { ++stepped; }}));
    harness.step(3);
    EXPECT_EQ(fired + stepped, 0);
    scene->addChild(node);
    harness.step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(stepped, 1);
}

TEST_F(NodeTree, RemovalWithoutCleanupPausesAndReAddResumes) {
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    // With both times at 0 the timer fires once in each frame that the node spends on the stage.
    node->schedule([&](float) { ++fired; }, 0, engine::Scheduler::REPEAT_FOREVER, 0, "tick");
    harness.step();
    EXPECT_EQ(fired, 1);

    engine::RefPtr<Node> keep(node);
    node->removeFromParentAndCleanup(false);
    harness.step(5);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(node->isScheduled("tick"));

    Node* elsewhere = Node::create();
    scene->addChild(elsewhere);
    elsewhere->addChild(node);
    // The five frames spent off the stage are not made up for: one frame takes the count from 1 to
    // 2. The timer belongs to the node, so it resumes under a different parent too.
    harness.step();
    EXPECT_EQ(fired, 2);
}

// Counts its frame updates, which it switches on as skeletons and particles do.
class UpdatingNode : public Node {
public:
    ENGINE_CREATE_FUNC(UpdatingNode)
    void update(float) override { ++updates; }
    int updates = 0;

protected:
    // Updates are switched on while the node is not on any stage, so they have to wait until it
    // enters.
    UpdatingNode() { enableFrameUpdate(); }
};

TEST_F(NodeTree, FrameUpdatesRunOnlyOnStageAndEndWithTheNode) {
    UpdatingNode* node = UpdatingNode::create();
    engine::RefPtr<UpdatingNode> keep(node);
    harness.step(2);
    EXPECT_EQ(node->updates, 0);
    scene->addChild(node);
    harness.step(2);
    EXPECT_EQ(node->updates, 2);
    node->removeFromParentAndCleanup(false);
    harness.step(2);
    EXPECT_EQ(node->updates, 2);
    scene->addChild(node);
    harness.step();
    EXPECT_EQ(node->updates, 3);
    node->removeFromParent();
    keep = nullptr; // destroyed while off the stage: no update may reach it
    harness.step(2);
}

TEST_F(NodeTree, RemovalWithCleanupStopsTheWholeSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->scheduleOnce([](float) { FAIL() << "cleaned-up timer ran"; }, 0.5f, "t");
    child->runAction(StepsAction::create({[](Node*) {}, [](Node*) {}}));
    // Holding the parent is enough, because the parent holds the child whose timer is checked
    // next.
    engine::RefPtr<Node> keep(parent);
    parent->removeFromParent();
    EXPECT_FALSE(child->isScheduled("t"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    scene->addChild(parent);
    // A full second is well past the 0.5 second delay, so a timer that survived the cleanup would
    // fire and fail the test.
    harness.advance(1.0f);
}

TEST_F(NodeTree, ActionStepRemovingItsOwnNodeEndsTheSequence) {
    bool destroyed = false;
    ProbeNode* node = ProbeNode::create();
    node->destroyed = &destroyed;
    scene->addChild(node);
    std::vector<int> ran;
    node->runAction(StepsAction::create({
        [&](Node*) { ran.push_back(1); },
        [&](Node* target) {
            ran.push_back(2);
            target->removeFromParent();
            // 20 shows that the removal took effect at once, inside the step, and -1 would show
            // that it was put off. The step still runs to its end, but the third one must not
            // follow.
            ran.push_back(target->getParent() == nullptr ? 20 : -1);
        },
        [&](Node*) { ran.push_back(3); },
    }));
    harness.step(5);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 20}));
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeTree, TimerCallbackRemovingAnAncestorIsSafe) {
    bool grandDestroyed = false, nodeDestroyed = false;
    ProbeNode* grand = ProbeNode::create();
    grand->destroyed = &grandDestroyed;
    Node* parent = Node::create();
    ProbeNode* node = ProbeNode::create();
    node->destroyed = &nodeDestroyed;
    grand->addChild(parent);
    parent->addChild(node);
    scene->addChild(grand);
    int later = 0;
    node->scheduleOnce(
        [&](float) {
            grand->removeFromParent();
            // Still alive while its own callback runs.
            EXPECT_FALSE(nodeDestroyed);
            EXPECT_FALSE(node->isRunning());
        },
        0, "removeAncestor");
    // Due in the same frame as the callback above. The cleanup done in that callback must cancel
    // it although the frame's timers are already being run.
    node->scheduleOnce([&](float) { ++later; }, 0, "sameFrame");
    harness.step(3);
    EXPECT_TRUE(grandDestroyed);
    EXPECT_TRUE(nodeDestroyed);
    EXPECT_EQ(later, 0);
}

TEST_F(NodeTree, ChildTimerEmptyingItsOwnParent) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* first = Node::create();
    // The callback removes the very node it belongs to, so this reference is needed to read the
    // node's parent afterwards.
    engine::RefPtr<Node> keep(first);
    parent->addChild(first);
    parent->addChild(Node::create());
    first->scheduleOnce([&](float) { parent->removeAllChildren(); }, 0, "clear");
    harness.step();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(first->getParent(), nullptr);
}

} // namespace
