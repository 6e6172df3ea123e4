/*
 * Plays touches and keys through the shared director and dispatcher and checks who hears them and
 * in what order. The fixture puts a fresh scene on stage, helpers hang listeners on nodes or on
 * fixed priorities, and their callbacks append short phrases to one vector that a test compares
 * whole, so a missing, extra or misplaced call fails it. Touches are queued on the director and
 * delivered by running its main loop, while most key tests call the dispatcher directly to see
 * whether the key was consumed. Director and dispatcher outlive each test, so teardown has to
 * empty them.
 */
#include "Events/EventDispatcher.h"
#include "Events/EventListener.h"
#include "Scene/Director.h"
#include "Scene/Node.h"
#include "Scene/Scene.h"
#include "engine/events/EventsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::EventListenerKeyboard;
using engine::EventListenerTouchOneByOne;
using engine::KeyCode;
using engine::Node;
using engine::RefPtr;
using engine::Touch;
using engine::TouchEventCode;
using engine::Vec2;
using events_test::LogCapture;

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The zero-time loop gives the director a frame to process the new scene before the test
        // body adds nodes or sends input.
        _scene = engine::Scene::create();
        _director->runWithScene(_scene);
        _director->mainLoop(0);
    }
    void TearDown() override {
        _director->end();
        // Fixed-priority listeners hang on no node, so they are removed explicitly. The recorders
        // capture the fixture by pointer, and one left in the shared dispatcher would write into a
        // destroyed fixture during the next test.
        _dispatcher->removeAllEventListeners();
    }

    // The parent keeps the node alive, so the plain pointer is good only while the node stays
    // attached. Tests that detach a node and use it again hold it in a RefPtr.
    Node* addNode(Node* parent, int z = 0) {
        auto* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    // Records "<name> began|moved|ended|cancelled"; claims when `claims` is true.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims = true, bool swallows = false) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name is captured by value because the callback runs long after this call has
        // returned. The result is the claim: true asks for the later phases of the same touch.
        listener->onTouchBegan = [this, name, claims](Touch*) {
            _heard.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*) { _heard.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*) { _heard.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*) { _heard.push_back(name + " cancelled"); };
        return listener;
    }
    EventListenerTouchOneByOne* onNode(Node* node, const std::string& name, bool claims = true,
                                       bool swallows = false) {
        // The listener takes its place in the order from where the node is drawn, not from when it
        // was registered. The pointer is returned so that a test can replace single callbacks and
        // keep the rest of the recorder.
        auto* listener = recorder(name, claims, swallows);
        _dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    EventListenerTouchOneByOne* fixed(int priority, const std::string& name, bool claims = true) {
        auto* listener = recorder(name, claims);
        _dispatcher->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }
    void touch(TouchEventCode code, int id = 0, const Vec2& point = Vec2(10, 10)) {
        // Queueing alone delivers nothing; the loop that follows does, so each call is a separate
        // frame. The recorders never look at the point, which is why most tests leave it at the
        // default.
        _director->queueTouch(code, id, point);
        _director->mainLoop(0);
    }
    void tap(int id = 0) {
        touch(TouchEventCode::BEGAN, id);
        touch(TouchEventCode::ENDED, id);
    }

    engine::Director* _director = engine::Director::getInstance();
    // Initialised from _director, so it must stay declared after it.
    engine::EventDispatcher* _dispatcher = _director->getEventDispatcher();
    engine::Scene* _scene = nullptr;
    std::vector<std::string> _heard;
};

using Heard = std::vector<std::string>;

// Everyone declines, which shows that declining stops nobody. Registration is shuffled on purpose.
// Among nodes the order is the reverse of drawing: front (z 5) covers the whole subtree of back (z
// 0), and inside that subtree the child at z 1 is drawn over back and the child at z -1 under it.
// Hence front, backChild, back, backChildBehind, with -2 and -1 before them and +1 after.
TEST_F(DispatcherTest, OrderIsNegativeFixedThenTopmostNodeFirstThenPositiveFixed) {
    Node* back = addNode(_scene, 0);
    Node* front = addNode(_scene, 5);
    Node* inFrontOfBack = addNode(back, 1);
    Node* behindBack = addNode(back, -1);
    fixed(1, "fixed+1", false);
    onNode(back, "back", false);
    fixed(-1, "fixed-1", false);
    onNode(front, "front", false);
    onNode(inFrontOfBack, "backChild", false);
    onNode(behindBack, "backChildBehind", false);
    fixed(-2, "fixed-2", false);
    touch(TouchEventCode::BEGAN);
    EXPECT_EQ(_heard, Heard({"fixed-2 began", "fixed-1 began", "front began", "backChild began", "back began",
                             "backChildBehind began", "fixed+1 began"}));
}

// The decliner sits on top and is asked first, but having returned false it gets neither the move
// nor the end.
TEST_F(DispatcherTest, OnlyClaimingListenersHearTheRestOfTheTouch) {
    onNode(addNode(_scene, 2), "decliner", false);
    onNode(addNode(_scene, 1), "claimer", true);
    touch(TouchEventCode::BEGAN);
    touch(TouchEventCode::MOVED, 0, Vec2(12, 10));
    touch(TouchEventCode::ENDED);
    EXPECT_EQ(_heard, Heard({"decliner began", "claimer began", "claimer moved", "claimer ended"}));
}

struct SwallowCase {
    const char* name;
    bool topClaims;
    bool topSwallows;
    Heard heard;
};

class DispatcherSwallow : public DispatcherTest, public ::testing::WithParamInterface<SwallowCase> {};

// The lower listener would claim if asked, so its absence from the record can only come from
// swallowing. Swallowing takes effect together with a claim: the third case sets the flag but
// returns false, and the touch still goes down.
TEST_P(DispatcherSwallow, OnlyAClaimingSwallowerHidesTheTouchFromListenersBelow) {
    const SwallowCase& c = GetParam();
    onNode(addNode(_scene, 2), "top", c.topClaims, c.topSwallows);
    onNode(addNode(_scene, 1), "below", true);
    touch(TouchEventCode::BEGAN);
    EXPECT_EQ(_heard, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DispatcherSwallow,
    ::testing::Values(SwallowCase{"ClaimsAndSwallows", true, true, {"top began"}},
                      SwallowCase{"ClaimsWithoutSwallowing", true, false, {"top began", "below began"}},
                      SwallowCase{"SwallowsButDeclines", false, true, {"top began", "below began"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DispatcherTest, TouchesWithDifferentIdsAreClaimedIndependently) {
    auto* puzzle = onNode(addNode(_scene), "puzzle");
    int fingers = 0;
    // Replaces only the began callback; moved, ended and cancelled still come from the recorder.
    // Touch 1 makes the counter 1 and is claimed, touch 2 makes it 2 and is refused. The move of
    // touch 2 therefore goes unheard, while the cancel of touch 1 arrives.
    puzzle->onTouchBegan = [&](Touch* t) {
        _heard.push_back("puzzle began " + std::to_string(t->getId()));
        return ++fingers == 1; // refuses a second finger while the first drags
    };
    touch(TouchEventCode::BEGAN, 1);
    touch(TouchEventCode::BEGAN, 2);
    touch(TouchEventCode::MOVED, 2, Vec2(20, 10));
    touch(TouchEventCode::CANCELLED, 1);
    EXPECT_EQ(_heard, Heard({"puzzle began 1", "puzzle began 2", "puzzle cancelled"}));
}

TEST_F(DispatcherTest, TouchCarriesWorldAndViewPoints) {
    auto* listener = onNode(addNode(_scene), "stroke");
    std::vector<Vec2> world, view;
    listener->onTouchMoved = [&](Touch* t) {
        // Both vectors are overwritten on each move, so the checks see the second one: start (100,
        // 600), previous (110, 590), current (130, 560). The previous point is that of the last
        // event, not the start.
        world = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation()};
        view = {t->getStartLocationInView(), t->getPreviousLocationInView(), t->getLocationInView()};
    };
    touch(TouchEventCode::BEGAN, 0, Vec2(100, 600));
    touch(TouchEventCode::MOVED, 0, Vec2(110, 590));
    touch(TouchEventCode::MOVED, 0, Vec2(130, 560));
    float h = _director->getDesignResolutionSize().height;
    EXPECT_EQ(world, std::vector<Vec2>({Vec2(100, 600), Vec2(110, 590), Vec2(130, 560)}));
    // View points keep x and measure y from the opposite edge, so each y becomes the design height
    // minus the world y.
    EXPECT_EQ(view, std::vector<Vec2>({Vec2(100, h - 600), Vec2(110, h - 590), Vec2(130, h - 560)}));
}

TEST_F(DispatcherTest, ListenersOfNodesOffTheStageDoNotHearAndCleanupRemovesThem) {
    RefPtr<Node> panel(addNode(_scene));
    RefPtr<EventListenerTouchOneByOne> listener(onNode(panel.get(), "panel"));
    // Without cleanup the listener stays registered but silent while its node is off the stage.
    // The RefPtrs keep node and listener alive so that both can be examined after removal.
    panel->removeFromParentAndCleanup(false);
    touch(TouchEventCode::BEGAN);
    EXPECT_TRUE(_heard.empty());
    EXPECT_TRUE(listener->isRegistered());

    _scene->addChild(panel.get());
    panel->removeFromParentAndCleanup(true);
    // Cleanup has dropped the registration for good, so putting the same node back does not revive
    // the listener.
    _scene->addChild(panel.get());
    touch(TouchEventCode::BEGAN);
    EXPECT_TRUE(_heard.empty());
    EXPECT_FALSE(listener->isRegistered());
}

// The first tap's end removes the button from within its own callback, so both node and running
// callback must survive until it returns. The scene's listener proves that the dispatch carries on
// past the removal: it hears that same end, and then the whole second tap alone.
TEST_F(DispatcherTest, WidgetRemovedWithCleanupInsideItsOwnEndedCallbackIsSafe) {
    Node* popup = addNode(_scene);
    Node* button = addNode(popup);
    auto* listener = onNode(button, "button");
    onNode(_scene, "scene");
    listener->onTouchEnded = [&, button](Touch*) {
        _heard.push_back("button ended");
        popup->removeAllChildrenWithCleanup(true);
        EXPECT_EQ(button->getParent(), nullptr); // still alive while its callback runs
    };
    tap();
    tap();
    EXPECT_EQ(_heard, Heard({"button began", "scene began", "button ended", "scene ended", "scene began",
                             "scene ended"}));
}

// The remover is at z 2 and runs before the listener at z 1, which is already due in the same
// dispatch. Its node is cleaned up before its turn comes, so it must be skipped.
TEST_F(DispatcherTest, ListenerRemovedByAnEarlierListenerIsNotCalledAgain) {
    Node* lower = addNode(_scene, 1);
    auto* remover = onNode(addNode(_scene, 2), "remover");
    onNode(lower, "lower");
    remover->onTouchBegan = [&, lower](Touch*) {
        _heard.push_back("remover began");
        lower->removeFromParentAndCleanup(true);
        return true;
    };
    tap();
    EXPECT_EQ(_heard, Heard({"remover began", "remover ended"}));
}

TEST_F(DispatcherTest, ListenerAddedDuringADispatchHearsOnlyTheNextTouch) {
    auto* adder = onNode(addNode(_scene, 2), "adder");
    Node* later = addNode(_scene, 1);
    bool added = false;
    adder->onTouchBegan = [&, later](Touch*) {
        _heard.push_back("adder began");
        // The adder hears both touches, and without this flag it would register a second listener
        // on the second one. The new listener lies below the adder and so would still have its
        // turn in the first dispatch, yet it is heard only for touch 2.
        if (!added)
            onNode(later, "late");
        added = true;
        return false;
    };
    touch(TouchEventCode::BEGAN, 1);
    touch(TouchEventCode::BEGAN, 2);
    EXPECT_EQ(_heard, Heard({"adder began", "adder began", "late began"}));
}

TEST_F(DispatcherTest, RemovedAndReAddedDuringADispatchIsHeardOnce) {
    Node* node = addNode(_scene, 1);
    auto* target = onNode(node, "target", false);
    auto* juggler = onNode(addNode(_scene, 2), "juggler", false);
    juggler->onTouchBegan = [&, target, node](Touch*) {
        // The dispatcher may hold the last reference, so this one keeps the listener alive between
        // removal and re-adding.
        RefPtr<EventListenerTouchOneByOne> keep(target);
        _dispatcher->removeEventListener(target);
        _dispatcher->addEventListenerWithSceneGraphPriority(target, node);
        return false;
    };
    touch(TouchEventCode::BEGAN, 1);
    // Left enabled, the juggler would swap the target again during touch 2 and silence it once
    // more. The single entry is from touch 2; in touch 1 the re-added target counts as new and
    // waits.
    juggler->setEnabled(false);
    touch(TouchEventCode::BEGAN, 2);
    EXPECT_EQ(_heard, Heard({"target began"}));
}

// The claim made at the beginning belongs to the old registration. Removing the listener ends it,
// and adding the same object again does not bring it back, so move and end are not heard.
TEST_F(DispatcherTest, ListenerRemovedMidTouchLosesTheRestOfItEvenIfReAdded) {
    Node* node = addNode(_scene);
    RefPtr<EventListenerTouchOneByOne> listener(onNode(node, "drag"));
    touch(TouchEventCode::BEGAN);
    _dispatcher->removeEventListener(listener.get());
    _dispatcher->addEventListenerWithSceneGraphPriority(listener.get(), node);
    touch(TouchEventCode::MOVED, 0, Vec2(20, 10));
    touch(TouchEventCode::ENDED);
    EXPECT_EQ(_heard, Heard({"drag began"}));
}

TEST_F(DispatcherTest, BadRegistrationsAreRefusedWithALogLine) {
    LogCapture log;
    Node* node = addNode(_scene);
    node->setName("Panel_Game");
    auto* listener = onNode(node, "twice");
    _dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    _dispatcher->addEventListenerWithFixedPriority(listener, -2);
    EXPECT_TRUE(log.contains("listener added twice (node \"Panel_Game\"), refused"));
    EXPECT_TRUE(log.contains("listener added twice (fixed priority -2), refused"));
    _dispatcher->addEventListenerWithFixedPriority(recorder("zero"), 0);
    EXPECT_TRUE(log.contains("fixed priority 0 is reserved"));
    _dispatcher->addEventListenerWithSceneGraphPriority(nullptr, node);
    _dispatcher->addEventListenerWithSceneGraphPriority(recorder("orphan"), nullptr);
    // One line for each refusal: two duplicates, priority zero, a null listener and a null node.
    EXPECT_EQ(log.lines().size(), 5u);
    // The refused duplicates leave the first registration untouched, so the listener hears the tap
    // once, not twice or never.
    tap();
    EXPECT_EQ(_heard, Heard({"twice began", "twice ended"}));
}

TEST_F(DispatcherTest, TouchWithNoListenerIsLoggedAndIgnored) {
    LogCapture log;
    tap(7);
    // Called on the dispatcher directly because the queue takes an id and a point and offers no
    // way to pass a null touch.
    _dispatcher->dispatchTouch(TouchEventCode::BEGAN, nullptr, _scene);
    EXPECT_TRUE(log.contains("touch 7 began with no touch listener, ignored"));
    EXPECT_TRUE(log.contains("null touch ignored"));
}

// --- keyboard

class KeyDispatchTest : public DispatcherTest {
protected:
    EventListenerKeyboard* keyListener(Node* node, const std::string& name, bool consumes) {
        auto* listener = EventListenerKeyboard::create();
        // Only the release callback is set, so key presses leave no trace in the record. The
        // result says whether the key is consumed.
        listener->onKeyReleased = [this, name, consumes](KeyCode key) {
            _heard.push_back(name + (key == KeyCode::BACK ? " back" : " other"));
            return consumes;
        };
        _dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    // Skips the director's queue to get the dispatcher's answer, which is true when a listener
    // consumed the key. The false argument marks a release.
    bool release(KeyCode key) { return _dispatcher->dispatchKey(key, false, _scene); }
};

// The menu at z 3 hears the key first but lets it pass, so the form at z 1 gets it and consumes
// it. Once a consuming popup stands between them at z 2, the key ends there and the form hears
// nothing.
TEST_F(KeyDispatchTest, TopmostFormHearsTheBackKeyFirstAndConsumingStopsIt) {
    Node* form = addNode(_scene, 1);
    keyListener(form, "form", true);
    keyListener(addNode(_scene, 3), "menu", false);
    EXPECT_TRUE(release(KeyCode::BACK));
    EXPECT_EQ(_heard, Heard({"menu back", "form back"}));

    _heard.clear();
    keyListener(addNode(_scene, 2), "popup", true);
    EXPECT_TRUE(release(KeyCode::OTHER));
    EXPECT_EQ(_heard, Heard({"menu other", "popup other"}));
}

// A press and a release go through one loop, yet the record holds a single entry, for the release.
TEST_F(KeyDispatchTest, KeysQueuedOnTheDirectorReachReleaseListenersOnly) {
    keyListener(addNode(_scene), "form", true);
    _director->queueKey(KeyCode::BACK, true);
    _director->queueKey(KeyCode::BACK, false);
    _director->mainLoop(0);
    EXPECT_EQ(_heard, Heard({"form back"}));
}

// The form returns false after removing itself, so the first key must still travel on to the node
// below. The second key finds only that node. Nobody consumes either, hence both results are
// false.
TEST_F(KeyDispatchTest, FormRemovingItselfOnTheBackKeyIsSafe) {
    Node* form = addNode(_scene, 2);
    auto* listener = keyListener(form, "form", true);
    keyListener(addNode(_scene, 1), "below", false);
    listener->onKeyReleased = [&, form](KeyCode) {
        _heard.push_back("form closes");
        form->removeFromParentAndCleanup(true);
        return false;
    };
    EXPECT_FALSE(release(KeyCode::BACK));
    EXPECT_FALSE(release(KeyCode::BACK));
    EXPECT_EQ(_heard, Heard({"form closes", "below back", "below back"}));
}

TEST_F(KeyDispatchTest, KeyWithNoListenerIsLoggedAndNotConsumed) {
    LogCapture log;
    EXPECT_FALSE(release(KeyCode::BACK));
    EXPECT_TRUE(log.contains("key BACK released with no keyboard listener, ignored"));
}

} // namespace
