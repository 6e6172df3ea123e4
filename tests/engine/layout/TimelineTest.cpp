/*
 * Checks how a timeline from a layout file plays over the nodes loaded with it. The fixture loads
 * the board file, adds its tree to the running scene and leaves the timeline unattached, so each
 * test picks the node to run it on. runAction binds the timeline to that node's subtree, play or a
 * goto call chooses the frames, and stepping the harness moves it on. Callbacks append to one
 * shared list, which lets tests compare the order of events and last-frame calls.
 */
#include "LayoutTestSupport.h"

#include "UI/ImageView.h"
#include "UI/Timeline.h"

using engine::Node;
using engine::Vec2;
using engine::ui::LayoutLoader;
using engine::ui::Timeline;
using engine::ui::TimelineEvent;

namespace {

// "ui/UI_Board.csb": aniSlide 0..60 moves Panel_Left/Img_Board (id 4) to (60, 120) and
// Panel_Right/Img_Board (id 6) to (-60, 0); aniHit 60..90 fades id 4 out with events "OnHit" at 70
// and 80 and "OnEnd" at 90. One frame of the harness is one frame of the file (60 per second).
class TimelineTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        const engine::ui::LoadedLayout loaded = LayoutLoader::load("ui/UI_Board.csb");
        _root = loaded.node;
        _timeline = loaded.timeline;
        ASSERT_NE(_root, nullptr);
        ASSERT_NE(_timeline, nullptr);
        _scene->addChild(_root);
        _left = _root->getChildByName("Panel_Left")->getChildByName("Img_Board");
        _right = _root->getChildByName("Panel_Right")->getChildByName("Img_Board");
    }

    // Records events and last-frame calls in order.
    void record() {
        _timeline->setFrameEventCallFunc([this](const TimelineEvent& event) {
            // The frame is part of the text, so two events of one name stay distinct: "OnHit" at
            // frame 70 becomes "OnHit@70".
            _calls.push_back(event.event + "@" + std::to_string(event.frame));
        });
        _timeline->setLastFrameCallFunc([this] { _calls.push_back("last"); });
    }

    Node* _root = nullptr;
    Timeline* _timeline = nullptr;
    Node* _left = nullptr;
    Node* _right = nullptr;
    std::vector<std::string> _calls;
};

TEST_F(TimelineTest, NewTimelineIsPausedAtFrameZeroAndKnowsItsAnimations) {
    EXPECT_FALSE(_timeline->isPlaying());
    EXPECT_EQ(_timeline->getCurrentFrame(), 0);
    EXPECT_EQ(_timeline->getDuration(), 90);
    EXPECT_TRUE(_timeline->IsAnimationInfoExists("aniHit"));
    EXPECT_FALSE(_timeline->IsAnimationInfoExists("aniStand"));
    EXPECT_EQ(_timeline->getAnimationInfo("aniHit").startIndex, 60);
    EXPECT_EQ(_timeline->getAnimationInfo("aniHit").endIndex, 90);
    // The fixture's timeline is still alive here, so a different address proves that a second call
    // builds a new object instead of sharing one.
    EXPECT_NE(_timeline, LayoutLoader::createTimeline("ui/UI_Board.csb"));
}

TEST_F(TimelineTest, PlayOnceInterpolatesStopsOnTheEndFrameAndCallsBackOnce) {
    record();
    _root->runAction(_timeline);
    _timeline->play("aniSlide", false);
    // Half of the 60 frames covers half of each path: (60, 120) gives (30, 60), and -60 gives -30.
    _harness->step(30);
    EXPECT_TRUE(_timeline->isPlaying());
    EXPECT_NEAR(_left->getPositionX(), 30, 0.01f);
    EXPECT_NEAR(_left->getPositionY(), 60, 0.01f);
    EXPECT_NEAR(_right->getPositionX(), -30, 0.01f);
    // 70 steps in total run past the end at 60. The timeline must stop on frame 60 exactly, and
    // the surplus steps must not call back again.
    _harness->step(40);
    EXPECT_FALSE(_timeline->isPlaying());
    EXPECT_EQ(_timeline->getCurrentFrame(), 60);
    EXPECT_EQ(_left->getPosition(), Vec2(60, 120));
    EXPECT_EQ(_calls, std::vector<std::string>{"last"});
}

TEST_F(TimelineTest, EventFramesFireInOrderAndBeforeTheLastFrameCallback) {
    record();
    _root->runAction(_timeline);
    _timeline->play("aniHit", false);
    // One step more than the 30 frames between 60 and 90.
    _harness->step(31);
    EXPECT_EQ(_calls, (std::vector<std::string>{"OnHit@70", "OnHit@80", "OnEnd@90", "last"}));
    EXPECT_EQ(_left->getOpacity(), 0);
    // Visibility and image file must have their end values too, not just the opacity.
    EXPECT_FALSE(_root->getChildByName("Panel_Left")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(_left)->getRenderFile(), "imgs/board_hit.png");
}

TEST_F(TimelineTest, LoopFiresEventsAndTheLastFrameCallbackEveryCycle) {
    record();
    _root->runAction(_timeline);
    _timeline->play("aniHit", true);
    // Two rounds of 30 frames and one step more. The third round is still short of frame 70, so
    // the list holds two full sets.
    _harness->step(61);
    EXPECT_TRUE(_timeline->isPlaying());
    EXPECT_EQ(_calls, (std::vector<std::string>{"OnHit@70", "OnHit@80", "OnEnd@90", "last", "OnHit@70",
                                                "OnHit@80", "OnEnd@90", "last"}));
}

TEST_F(TimelineTest, RunOnASubNodeAnimatesOnlyThatSubtree) {
    Node* rightPanel = _root->getChildByName("Panel_Right");
    // Binding covers the node given to runAction and what lies below it, so id 6 is found while id
    // 4 is not.
    rightPanel->runAction(_timeline);
    _timeline->play("aniSlide", false);
    _harness->step(60);
    EXPECT_EQ(_right->getPosition(), Vec2(-60, 0));
    EXPECT_EQ(_left->getPosition(), Vec2()); // id 4 lies outside the subtree
}

TEST_F(TimelineTest, BindsOnlyToNodesOfItsOwnFile) {
    // A tree of another file with the same ids inside the running subtree stays still.
    Node* other =
        LayoutLoader::createNodeFromText(R"({"root": {"id": 6, "name": "Img_Other"}})", "ui/Other.csb");
    ASSERT_NE(other, nullptr);
    _root->addChild(other);
    _root->runAction(_timeline);
    // Img_Other shares id 6 with the board image under Panel_Right, so a match by id alone would
    // send it to (-60, 0) as well.
    _timeline->play("aniSlide", false);
    _harness->step(60);
    EXPECT_EQ(other->getPosition(), Vec2());
    EXPECT_EQ(_right->getPosition(), Vec2(-60, 0));
}

TEST_F(TimelineTest, CallbacksThatReplaceThemselvesAndPlayFromInside) {
    // As a tool does: the end of "aniHit" clears both callbacks and plays "aniSlide" once.
    int hits = 0;
    _timeline->setFrameEventCallFunc([&](const TimelineEvent& event) {
        if (event.event != "OnHit")
            return;
        ++hits;
        // The replacement takes over from the next event: "OnHit" at 70 counts in hits, while
        // "OnHit" at 80 and "OnEnd" at 90 go to the list.
        _timeline->setFrameEventCallFunc([&](const TimelineEvent& later) { _calls.push_back(later.event); });
    });
    _timeline->setLastFrameCallFunc([&] {
        _calls.push_back("end of hit");
        // The lambda goes on using its captures after this call, so the timeline has to keep a
        // running callback alive until it returns, even when it has been cleared.
        _timeline->clearLastFrameCallFunc();
        _timeline->clearFrameEventCallFunc();
        _timeline->play("aniSlide", false);
        _timeline->setLastFrameCallFunc([&] { _calls.push_back("end of slide"); });
    });
    _root->runAction(_timeline);
    _timeline->play("aniHit", false);
    _harness->step(31);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(_calls, (std::vector<std::string>{"OnHit", "OnEnd", "end of hit"}));
    // The play call made inside the callback must win over the end of "aniHit": the timeline is
    // running again, now from frame 0.
    EXPECT_TRUE(_timeline->isPlaying());
    EXPECT_EQ(_timeline->getStartFrame(), 0);
    _harness->step(61);
    EXPECT_EQ(_calls.back(), "end of slide");
    EXPECT_FALSE(_timeline->isPlaying());
}

TEST_F(TimelineTest, LastFrameCallbackMayRemoveTheNodeRunningTheTimeline) {
    // Removal with cleanup also ends the node's actions, so the timeline loses its node in the
    // middle of its own callback.
    _timeline->setLastFrameCallFunc([this] { _root->removeFromParentAndCleanup(true); });
    _root->runAction(_timeline);
    _timeline->play("aniHit", false);
    // The ten steps past the end would touch a stale node or timeline if either were still
    // scheduled. The check then looks at the scene, because _root and _timeline may be gone.
    _harness->step(40);
    EXPECT_TRUE(_scene->getChildren().empty());
}

TEST_F(TimelineTest, StoppingTheNodesActionsStopsTheTimelineAndKeepsThePose) {
    // Stopping the actions drops the node's hold on the timeline; this reference keeps it valid
    // for the isPlaying check below.
    engine::RefPtr<Timeline> kept(_timeline);
    _root->runAction(_timeline);
    _timeline->play("aniSlide", true);
    _harness->step(30);
    Vec2 reached = _left->getPosition();
    _root->stopAllActions();
    _harness->step(10);
    EXPECT_FALSE(_timeline->isPlaying());
    EXPECT_EQ(_left->getPosition(), reached);
    EXPECT_EQ(_root->getNumberOfRunningActions(), 0u);
}

TEST_F(TimelineTest, GotoFrameAndPauseShowsThatFrameAndStays) {
    // The jump comes before the timeline has any nodes, so runAction itself must apply the frame,
    // without a step. Frame 15 of the slide gives x = 60 * 15 / 60 = 15.
    _timeline->gotoFrameAndPause(15);
    _root->runAction(_timeline);
    EXPECT_NEAR(_left->getPositionX(), 15, 0.01f);
    _harness->step(10);
    EXPECT_NEAR(_left->getPositionX(), 15, 0.01f);
    EXPECT_EQ(_timeline->getCurrentFrame(), 15);
    // Once bound, a jump shows at once; no step follows before the check.
    _timeline->gotoFrameAndPause(0);
    EXPECT_EQ(_left->getPosition(), Vec2());
}

TEST_F(TimelineTest, EasedKeyFollowsItsCurve) {
    _root->runAction(_timeline);
    // Frame 75 is half of the way from 60 to 90. The curve has covered 0.5 * 0.5 = 0.25 by then,
    // so 63.75 is taken from 255; a linear fade would already be near 128.
    _timeline->play("aniHit", false);
    _harness->step(15);                  // halfway through the "in" fade from 255 to 0
    EXPECT_EQ(_left->getOpacity(), 191); // 255 - 255 * 0.25, rounded
}

TEST_F(TimelineTest, UnknownAnimationLogsAndChangesNothing) {
    _root->runAction(_timeline);
    _timeline->play("aniSlide", true);
    // This call asks for no loop, so isLooping below would turn false if the refused call had
    // changed any state before looking up the name.
    _timeline->play("aniMissing", false);
    EXPECT_TRUE(_log->contains("ui/UI_Board.csb: no animation \"aniMissing\""));
    EXPECT_TRUE(_timeline->isLooping());
    EXPECT_TRUE(_timeline->isPlaying());
}

TEST_F(TimelineTest, FileWithoutTimelineGivesAnEmptyOne) {
    Timeline* empty = LayoutLoader::createTimeline("ui/Node_Plain.csb");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getDuration(), 0);
    _root->runAction(empty);
    // Looping over a duration of 0 leaves no frames to advance through. The step must still
    // return, and the timeline must count as playing.
    empty->gotoFrameAndPlay(0, true);
    _harness->step(3);
    EXPECT_TRUE(empty->isPlaying());
}

} // namespace
