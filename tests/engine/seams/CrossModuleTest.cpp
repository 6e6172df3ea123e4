// Rules that span modules: who may destroy whom during a frame, and what survives the director's end.
#include "Actions/Composites.h"
#include "Actions/InstantActions.h"
#include "Base/AutoreleasePool.h"
#include "Effects/ParticleSystem.h"
#include "Events/EventDispatcher.h"
#include "Events/EventListener.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Skeleton/SkeletonNode.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"
#include "UI/Layout.h"
#include "UI/Widget.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::ParticleSystem;
using engine::SkeletonNode;
using engine::ui::Layout;
using engine::ui::Widget;

// Reports its destruction through a flag.
class Watched : public Node {
public:
    ENGINE_CREATE_FUNC(Watched)
    ~Watched() override {
        // The null check matters because a test may leave the flag unset, as the one about the
        // pool drain does.
        if (destroyed)
            *destroyed = true;
    }
    // Borrowed, not owned: the destructor writes through it, so the bool must still exist when the
    // node dies.
    bool* destroyed = nullptr;

protected:
    Watched() = default;
};

class CrossModuleTest : public ::testing::Test {
protected:
    // Stepping once before the test body drains the autorelease pool, so the scene is already
    // running and only what the test itself creates is still waiting for a release.
    void SetUp() override {
        _scene = engine::Scene::create();
        _harness.director()->runWithScene(_scene);
        _harness.step();
    }

    // An endless emitter, so only its owner can remove it.
    ParticleSystem* addEndlessSparks(Node* parent) {
        engine::ParticleConfig config;
        // At 60 particles per second and 60 frames per second one particle falls due per frame.
        // With a life of 1 s none has died when the cap of 20 is reached, after about a third of a
        // second.
        config.duration = -1;
        config.maxParticles = 20;
        config.emissionRate = 60;
        config.life = 1;
        ParticleSystem* sparks = ParticleSystem::createWithConfig(config);
        parent->addChild(sparks);
        return sparks;
    }

    // A skeleton whose file is missing: every animation completes at its first update.
    SkeletonNode* addEmptySkeleton(Node* parent) {
        // A usable node comes back even though neither file exists. Callers rely on that: they set
        // animations and listeners on it without a check, and get a completion callback without
        // needing any fixture.
        SkeletonNode* skeleton = SkeletonNode::createWithFile("missing/none.json", "missing/none.atlas");
        parent->addChild(skeleton);
        return skeleton;
    }

    // With the anchor at its corner and no position set, the widget covers (0,0) to (100,100) of
    // its parent, so a touch at {50, 50} hits it. Two widgets made for one parent overlap
    // completely, and the one added later is on top.
    Widget* addTouchWidget(Node* parent, const std::string& name) {
        Widget* widget = Widget::create();
        widget->setName(name);
        widget->setAnchorPoint({0, 0});
        widget->setContentSize({100, 100});
        widget->setTouchEnabled(true);
        parent->addChild(widget);
        return widget;
    }

    // Declared before the harness, so it is constructed first and destroyed last, and is in place
    // for whatever the harness logs while starting and shutting down.
    engine::LogCapture _log;
    engine::TestHarness _harness;
    // Not retained here. A test that calls the director's end() must not use it afterwards and
    // builds a fresh scene instead.
    engine::Scene* _scene = nullptr;
};

// --- (1) frame updaters versus the timers and actions of the same frame

enum class Killer { ACTION_CALLBACK, TIMER, SKELETON_LISTENER };

// The name becomes the suffix of the generated test, so it must be unique within the suite and
// hold only characters GoogleTest accepts in a test name.
struct EffectCase {
    const char* name;
    Killer killer;
    bool skeletonVictim; // else a particle system
};

class EffectRemovedMidFrame : public CrossModuleTest, public ::testing::WithParamInterface<EffectCase> {};

// The victim hangs under a watched holder, and the killer is a sibling of that holder, so it
// outlives the removal. The flag proves the destruction. A late update of the victim has no
// expectation of its own: it would touch freed memory and show up as a crash or an ASan report.
TEST_P(EffectRemovedMidFrame, DiesAtOnceAndIsNeverUpdatedAgain) {
    const EffectCase& c = GetParam();
    // The killer is added first, so in the updater phase the victim's updater comes after it.
    Node* killerNode = c.killer == Killer::SKELETON_LISTENER ? addEmptySkeleton(_scene) : Node::create();
    // addEmptySkeleton() has already given the skeleton its parent, so only a plain node is added
    // here.
    if (c.killer != Killer::SKELETON_LISTENER)
        _scene->addChild(killerNode);
    auto* holder = Watched::create();
    bool holderDestroyed = false;
    holder->destroyed = &holderDestroyed;
    _scene->addChild(holder);
    if (c.skeletonVictim) {
        addEmptySkeleton(holder)->setAnimation(0, "idle", true);
    } else {
        addEndlessSparks(holder);
    }
    // One frame with the killer not yet armed gets the victim into the normal run of updates. It
    // also drains the pool, leaving the scene's child list as the holder's owner, so that removal
    // really destroys it.
    _harness.step();

    // The pointer is copied and dangles once the holder is gone, so this may run only once. Each
    // trigger below fires a single time: one CallFunc, one scheduleOnce, one animation that does
    // not loop.
    auto kill = [holder] { holder->removeFromParentAndCleanup(true); };
    switch (c.killer) {
    case Killer::ACTION_CALLBACK:
        killerNode->runAction(engine::CallFunc::create(kill));
        break;
    case Killer::TIMER:
        killerNode->scheduleOnce([kill](float) { kill(); }, 0, "kill");
        break;
    case Killer::SKELETON_LISTENER: {
        auto* skeleton = static_cast<SkeletonNode*>(killerNode);
        // The listener sits on the track entry that setAnimation() returns. With no file loaded
        // the entry completes at its first update, so the kill happens inside the updater phase,
        // while the victim's updater is still to come in the same frame.
        skeleton->setAnimation(0, "gone", false)->setCompleteListener([kill](engine::TrackEntry*) {
            kill();
        });
        break;
    }
    }
    // The kill needs one frame; the others are there to expose a victim that is still registered
    // for updates.
    _harness.step(3);

    EXPECT_TRUE(holderDestroyed);
    EXPECT_EQ(_scene->getChildrenCount(), 1u); // the killer alone
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectRemovedMidFrame,
    ::testing::Values(EffectCase{"particlesByAction", Killer::ACTION_CALLBACK, false},
                      EffectCase{"skeletonByAction", Killer::ACTION_CALLBACK, true},
                      EffectCase{"particlesByTimer", Killer::TIMER, false},
                      EffectCase{"skeletonByTimer", Killer::TIMER, true},
                      EffectCase{"particlesBySkeletonListener", Killer::SKELETON_LISTENER, false},
                      EffectCase{"skeletonBySkeletonListener", Killer::SKELETON_LISTENER, true}),
    [](const auto& test) { return std::string(test.param.name); });

// The second step removes the very node that runs the sequence. Cleanup stops that node's actions,
// so the sequence must give up in the middle and the counter in the third step stays at 0.
TEST_F(CrossModuleTest, SequenceRemovingAParticleSystemAndItsOwnNodeStopsWithoutFurtherSteps) {
    auto* holder = Node::create();
    _scene->addChild(holder);
    ParticleSystem* sparks = addEndlessSparks(holder);
    int laterSteps = 0;
    holder->runAction(engine::Sequence::create(
        {engine::CallFunc::create([sparks] { sparks->removeFromParentAndCleanup(true); }),
         engine::CallFunc::create([holder] { holder->removeFromParentAndCleanup(true); }),
         engine::CallFunc::create([&laterSteps] { ++laterSteps; })}));
    _harness.step(3);

    EXPECT_EQ(_scene->getChildrenCount(), 0u);
    EXPECT_EQ(laterSteps, 0);
}

// --- (2) a widget of a layout removing itself (and its layout) while the dispatcher walks

struct LayoutRemovalCase {
    const char* name;
    Widget::TouchEventType removeOn;
    bool removeWholeLayout; // else the layout's children only
};

class WidgetRemovedDuringDispatch : public CrossModuleTest,
                                    public ::testing::WithParamInterface<LayoutRemovalCase> {};

TEST_P(WidgetRemovedDuringDispatch, WidgetsBelowAreSkippedAndNothingIsTouchedAfterDeath) {
    const LayoutRemovalCase& c = GetParam();
    Layout* layout = Layout::create();
    layout->setContentSize({300, 300});
    _scene->addChild(layout);
    // Both under the finger; the top one lets the touch through, so the one below is next in line.
    Widget* below = addTouchWidget(layout, "below");
    Widget* top = addTouchWidget(layout, "top");
    // If the top widget swallowed the touch, the lower one would stay silent even without a
    // removal, and its silence would prove nothing.
    top->setSwallowTouches(false);
    std::vector<std::string> heard;
    below->addTouchEventListener(
        [&heard](engine::Ref*, Widget::TouchEventType) { heard.push_back("below"); });
    // The removal is the last thing the handler does: nothing it captured is used after the layout
    // or its children are gone.
    top->addTouchEventListener([&, layout](engine::Ref*, Widget::TouchEventType type) {
        heard.push_back("top");
        if (type != c.removeOn)
            return;
        if (c.removeWholeLayout) {
            layout->removeFromParentAndCleanup(true);
        } else {
            layout->removeAllChildren();
        }
    });

    _harness.touchDown(1, {50, 50});
    _harness.touchUp(1, {50, 50});
    // No widget is left to hear this second tap, whichever phase removed them. Its began phase
    // produces the log line checked at the end.
    _harness.tap({50, 50}, 1);

    // Removal on BEGAN: the top widget hears it and the lower one is skipped, which leaves one
    // entry. Removal on ENDED: both hear BEGAN, then the top one hears ENDED and removes the lower
    // one before its turn, which makes three.
    std::vector<std::string> expected = c.removeOn == Widget::TouchEventType::BEGAN
                                            ? std::vector<std::string>{"top"}
                                            : std::vector<std::string>{"top", "below", "top"};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(_log.contains("touch 1 began with no touch listener"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetRemovedDuringDispatch,
    ::testing::Values(LayoutRemovalCase{"layoutOnBegan", Widget::TouchEventType::BEGAN, true},
                      LayoutRemovalCase{"childrenOnBegan", Widget::TouchEventType::BEGAN, false},
                      LayoutRemovalCase{"layoutOnEnded", Widget::TouchEventType::ENDED, true},
                      LayoutRemovalCase{"childrenOnEnded", Widget::TouchEventType::ENDED, false}),
    [](const auto& test) { return std::string(test.param.name); });

// --- (3) the autorelease pool

// A form removed from inside the handler of one of its buttons, its action steps or its key
// listener stays alive until that handler returns: the handler may still read the form (under ASan a
// destroyed form would be a use after free).
enum class Callback { TOUCH_BEGAN, TOUCH_ENDED, ACTION_STEP, KEY, SKELETON_LISTENER };

// The callback under test calls removeFormAndRead(), which stores what it saw in members. The test
// body checks them after the callback has returned, when the form itself may no longer be read.
class RemovedAncestor : public CrossModuleTest, public ::testing::WithParamInterface<Callback> {
protected:
    // Removes the form (the button's grandparent) and reads it afterwards.
    void removeFormAndRead() {
        _form->removeFromParentAndCleanup(true);
        // Sampled right after the removal, while the callback is still running; _destroyed itself
        // goes on to become true later.
        _destroyedBeforeReturn = _destroyed;
        _readAfterRemoval = _form->getName();
    }

    // Not retained, since an extra reference would keep the form alive and hide an early
    // destruction. It dangles once _destroyed is true.
    Watched* _form = nullptr;
    bool _destroyed = false;
    // Starts as true so that a callback that never runs fails the test instead of passing
    // unnoticed.
    bool _destroyedBeforeReturn = true;
    std::string _readAfterRemoval;
};

TEST_P(RemovedAncestor, LivesUntilTheCallbackReturns) {
    _form = Watched::create();
    _form->setName("Form_Popup");
    _form->destroyed = &_destroyed;
    _scene->addChild(_form);
    Node* board = Node::create();
    _form->addChild(board);
    Widget* button = addTouchWidget(board, "Btn_Close");
    switch (GetParam()) {
    case Callback::TOUCH_BEGAN:
    case Callback::TOUCH_ENDED:
        button->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            // For TOUCH_BEGAN both sides are true at BEGAN only. For TOUCH_ENDED the right side is
            // false, so any phase but BEGAN matches, which in a tap is ENDED. Either way one tap
            // removes the form once.
            if ((type == Widget::TouchEventType::BEGAN) == (GetParam() == Callback::TOUCH_BEGAN))
                removeFormAndRead();
        });
        _harness.tap({50, 50});
        break;
    case Callback::ACTION_STEP:
        button->runAction(engine::CallFunc::create([this] { removeFormAndRead(); }));
        _harness.step();
        break;
    case Callback::KEY: {
        auto* keys = engine::EventListenerKeyboard::create();
        // The comma expression calls the void method and then returns true. The listener is bound
        // to the button, so the removal takes away the node it belongs to while it is running.
        keys->onKeyReleased = [this](engine::KeyCode) { return removeFormAndRead(), true; };
        _harness.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, button);
        _harness.pressBack();
        break;
    }
    case Callback::SKELETON_LISTENER: {
        SkeletonNode* skeleton = addEmptySkeleton(board);
        // Set on the node, not on an entry, and before the animation starts, so it is in place for
        // the completion at the first update.
        skeleton->setCompleteListener([this](engine::TrackEntry*) { removeFormAndRead(); });
        skeleton->setAnimation(0, "animation", false);
        _harness.step(3);
        break;
    }
    }
    EXPECT_FALSE(_destroyedBeforeReturn);
    EXPECT_EQ(_readAfterRemoval, "Form_Popup");
    // One more frame is granted for the release. The test fixes that the form outlives the
    // callback, not the exact moment of its death.
    _harness.step();
    EXPECT_TRUE(_destroyed);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, RemovedAncestor,
                         ::testing::Values(Callback::TOUCH_BEGAN, Callback::TOUCH_ENDED,
                                           Callback::ACTION_STEP, Callback::KEY,
                                           Callback::SKELETON_LISTENER));

TEST_F(CrossModuleTest, NodeMadeOutsideAFrameIsReleasedByTheNextFrame) {
    bool destroyed = false;
    // Nothing retains this node, so the pool's pending release is its last one.
    Watched::create()->destroyed = &destroyed;
    EXPECT_FALSE(destroyed);
    _harness.step();
    EXPECT_TRUE(destroyed);
}

TEST_F(CrossModuleTest, NodeAddedBeforeTheDrainIsKeptByItsParentOnly) {
    auto* node = Watched::create();
    _scene->addChild(node);
    _harness.step();
    // A count of 1 alone could also be the pool's reference. The second check shows that the pool
    // has let go and the remaining reference is the parent's.
    EXPECT_EQ(node->getReferenceCount(), 1u);
    EXPECT_FALSE(engine::AutoreleasePool::getInstance().contains(node));
}

// A process that never steps a frame still releases what it created, when it exits.
class ExitProbe : public engine::Ref {
public:
    static ExitProbe* create() {
        auto* probe = new ExitProbe();
        probe->autorelease();
        return probe;
    }
    // Writes to stderr because that is the stream EXPECT_EXIT matches its pattern against.
    ~ExitProbe() override { std::fputs("released at exit\n", stderr); }
};

// The statement runs in a child process. std::exit() does not unwind the stack but does run static
// destructors and atexit handlers, so the release has to come from one of those.
TEST(AutoreleasePoolDeathTest, ReleasesAtExitWhatNoFrameDrained) {
    EXPECT_EXIT(
        {
            ExitProbe::create();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "released at exit");
}

// --- (4) a director ended in any state takes a new first scene

TEST_F(CrossModuleTest, EndDuringAFadeWithAReplacementPendingThenRunWithSceneStartsClean) {
    auto* fadingIn = engine::Scene::create();
    _harness.director()->replaceSceneWithFade(fadingIn, 1.0f);
    // Two frames of a 1 s fade, which takes about 60, leave it well under way; the assertion
    // guards that precondition.
    _harness.step(2);
    ASSERT_TRUE(_harness.director()->isInTransition());
    _harness.director()->replaceScene(engine::Scene::create());
    // Queued, not delivered at once. The point lies inside the button added later, so a touch that
    // survived end() would appear in its events.
    _harness.director()->queueTouch(engine::TouchEventCode::BEGAN, 7, {50, 50});

    _harness.director()->end();
    EXPECT_FALSE(_harness.director()->isInTransition());
    EXPECT_EQ(_harness.director()->getRunningScene(), nullptr);

    auto* fresh = engine::Scene::create();
    _harness.director()->runWithScene(fresh);
    EXPECT_EQ(_harness.director()->getRunningScene(), fresh);
    std::vector<Widget::TouchEventType> events;
    addTouchWidget(fresh, "button")
        ->addTouchEventListener(
            [&events](engine::Ref*, Widget::TouchEventType type) { events.push_back(type); });
    // Gives a leftover fade, replacement or touch several frames in which to take effect.
    _harness.step(3);
    EXPECT_EQ(_harness.director()->getRunningScene(), fresh); // nothing from before end() applies
    EXPECT_TRUE(events.empty());                              // nor its queued touch

    // Proves that the button does hear touches, so the empty list above was not due to a deaf
    // widget.
    _harness.tap({50, 50});
    EXPECT_EQ(events, (std::vector{Widget::TouchEventType::BEGAN, Widget::TouchEventType::ENDED}));
}

TEST_F(CrossModuleTest, EndMidTouchDropsTheTouchForTheNextScene) {
    _harness.touchDown(3, {50, 50});
    _harness.director()->end();
    auto* fresh = engine::Scene::create();
    _harness.director()->runWithScene(fresh);
    std::vector<Widget::TouchEventType> events;
    addTouchWidget(fresh, "button")
        ->addTouchEventListener(
            [&events](engine::Ref*, Widget::TouchEventType type) { events.push_back(type); });

    // The button lies under this point, so silence means the id was forgotten. The log line shows
    // that the release did arrive and was refused.
    _harness.touchUp(3, {50, 50});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(_log.contains("touch 3 has not begun"));
}

} // namespace
