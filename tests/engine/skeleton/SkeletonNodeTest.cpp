/*
 * Plays animations on a skeleton in a running scene and checks notification order, queueing,
 * posing, skins and the handling of missing or malformed data. The fixture's node has listeners
 * that append every start, completion, end and event to one shared list. Tests set or queue
 * animations, move time forward with step(seconds, frames) and compare that list as a whole.
 * Listeners put on a single entry work beside those of the node and count into locals of the test.
 */
#include "engine/RunningSceneTest.h"

#include "Base/Log.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::SkeletonNode;
using engine::TrackEntry;

// Must keep its trailing slash, because file names are appended directly.
const std::string FIXTURES = std::string(QUILLOP_SOURCE_DIR) + "/tests/fixtures/skeleton/";

// A night skeleton on a running scene, with every notification written down in order.
class SkeletonNodeTest : public RunningSceneTest {
protected:
    // The base goes first, since make() adds the node to the scene.
    void SetUp() override {
        RunningSceneTest::SetUp();
        _node = make(FIXTURES + "night.json");
    }
    // Listeners are attached before any animation is set, so the list misses nothing. It also
    // serves for files that do not exist, and all nodes made here write to the same list.
    SkeletonNode* make(const std::string& file) {
        SkeletonNode* node = SkeletonNode::createWithFile(file, FIXTURES + "night.atlas", 1.0f);
        node->setStartListener([this](TrackEntry* e) { _seen.push_back("start " + e->getAnimationName()); });
        node->setCompleteListener(
            [this](TrackEntry* e) { _seen.push_back("complete " + e->getAnimationName()); });
        node->setEndListener([this](TrackEntry* e) { _seen.push_back("end " + e->getAnimationName()); });
        node->setEventListener(
            [this](TrackEntry*, const engine::SkeletonEvent& ev) { _seen.push_back(ev.name); });
        _scene->addChild(node);
        return node;
    }

    SkeletonNode* _node = nullptr;
    std::vector<std::string> _seen;
};

TEST_F(SkeletonNodeTest, QueuedChainPlaysInOrderWithEventsAndCompletesOnTime) {
    _node->setAnimation(0, "yewan", false);
    _node->addAnimation(0, "zhouyejiaoti", false, 0);
    TrackEntry* last = _node->addAnimation(0, "baitian", false, 0);
    int completions = 0;
    // Does not replace the node's listener: this counter and the "complete baitian" entry in the
    // list both come from the same completion.
    last->setCompleteListener([&](TrackEntry*) { ++completions; });
    step(0.3f, 13);
    EXPECT_EQ(completions, 0) << "3.9 s of a 4 s chain";
    // The next step reaches 4.2 s and completes the chain. The rest, up to 6.9 s, shows that it
    // does not complete again. The list has no "end baitian", since nothing follows to replace
    // that entry.
    step(0.3f, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(_seen,
              (std::vector<std::string>{"start yewan", "sound01", "complete yewan", "end yewan",
                                        "start zhouyejiaoti", "sound02", "sound03", "complete zhouyejiaoti",
                                        "end zhouyejiaoti", "start baitian", "complete baitian"}));
    EXPECT_EQ(_node->getCurrent(0), last) << "a finished entry holds its last pose";
    EXPECT_TRUE(_logLines.empty());
}

TEST_F(SkeletonNodeTest, LoopingEntryCompletesEveryPlayThroughAndOnceEntryOnlyOnce) {
    for (bool loop : {true, false}) {
        _seen.clear();
        _node->setAnimation(0, "baitian", loop);
        // Twelve steps of 0.25 s make exactly 3 s of a 1 s animation. A quarter is exact in
        // binary, so the third completion, due right at the end, is not lost to rounding.
        step(0.25f, 12);
        long completions = std::count(_seen.begin(), _seen.end(), "complete baitian");
        EXPECT_EQ(completions, loop ? 3 : 1);
    }
}

TEST_F(SkeletonNodeTest, QueueWaitsForTheDelayAfterTheEntryBefore) {
    _node->setAnimation(0, "baitian", false);
    _node->addAnimation(0, "yewan", false, 0.5f);
    // The delay counts from the end of the entry before: 1 s plus 0.5 s puts the switch at 1.5 s.
    // Five steps reach 1.25 s, the sixth reaches 1.5 s.
    step(0.25f, 5);
    EXPECT_EQ(_node->getCurrent(0)->getAnimationName(), "baitian");
    step(0.25f);
    EXPECT_EQ(_node->getCurrent(0)->getAnimationName(), "yewan");
}

TEST_F(SkeletonNodeTest, AddingToAnEmptyTrackPlaysAtOnce) {
    TrackEntry* entry = _node->addAnimation(0, "yewan", true);
    EXPECT_EQ(_node->getCurrent(0), entry);
}

TEST_F(SkeletonNodeTest, SetAnimationReplacesAndDropsTheQueue) {
    _node->setAnimation(0, "yewan", false);
    _node->addAnimation(0, "zhouyejiaoti", false);
    step(0.1f);
    _node->setAnimation(0, "baitian", false);
    // Long enough for the 1 s animation to finish and for a surviving queue to show itself with
    // another start. The replaced entry gets an end but no completion.
    step(1.5f);
    EXPECT_EQ(_seen,
              (std::vector<std::string>{"start yewan", "end yewan", "start baitian", "complete baitian"}));
}

TEST_F(SkeletonNodeTest, PartsArePosedAndSkinned) {
    _node->setAnimation(0, "zhouyejiaoti", false);
    step(1.0f);
    const engine::SkeletonPartState& sun = _node->getParts()[1];
    EXPECT_EQ(sun.pose.position, engine::Vec2(0, 100));
    EXPECT_FLOAT_EQ(sun.pose.rotation, 45);
    EXPECT_EQ(sun.pose.color, engine::Color4F(1, 1, 0, 1));
    EXPECT_EQ(sun.picture, FIXTURES + "night.png");
    EXPECT_EQ(sun.rect, engine::Rect(0, 640, 100, 100));
    // A skin change can alter the parts, so they are fetched again from here on. The unknown skin
    // "06" is refused with one log line and leaves "01" in force.
    EXPECT_TRUE(_node->setSkin("01"));
    EXPECT_EQ(_node->getParts()[1].picture, FIXTURES + "sun_red.png");
    EXPECT_EQ(_node->getParts()[0].region, "sky") << "a skin changes only the parts it names";
    EXPECT_FALSE(_node->setSkin("06"));
    EXPECT_EQ(_node->getSkin(), "01");
    EXPECT_EQ(_logLines.size(), 1u);
}

TEST_F(SkeletonNodeTest, MissingAnimationLogsOnceAndCompletesAtTheNextUpdate) {
    TrackEntry* entry = _node->setAnimation(0, "nosuch", false);
    ASSERT_NE(entry, nullptr);
    int completions = 0;
    // Attached after setAnimation() and still called, because the completion waits for the next
    // update.
    entry->setCompleteListener([&](TrackEntry*) { ++completions; });
    ASSERT_EQ(_logLines.size(), 1u);
    EXPECT_NE(_logLines[0].find("nosuch"), std::string::npos);
    step(1.0f / 60);
    EXPECT_EQ(completions, 1);
}

TEST_F(SkeletonNodeTest, MissingFileLogsOnceAndEveryAnimationCompletesAtOnce) {
    // Drops earlier lines so that the count below belongs to this node alone.
    _logLines.clear();
    SkeletonNode* node = make(FIXTURES + "missing.json");
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->isLoaded());
    node->setAnimation(0, "yewan", false);
    TrackEntry* last = node->addAnimation(0, "baitian", false);
    bool done = false;
    last->setCompleteListener([&](TrackEntry*) { done = true; });
    // A single frame runs through both entries of the queue. The animations that cannot be found
    // add no log lines to the one about the file.
    step(1.0f / 60);
    EXPECT_TRUE(done);
    ASSERT_EQ(_logLines.size(), 1u);
    EXPECT_NE(_logLines[0].find("missing.json"), std::string::npos);
}

// Every value's kind is checked before it is read: a wrong kind is a refusal, never an abort.
TEST_F(SkeletonNodeTest, MalformedFileIsRefusedWithItsKeyNamed) {
    struct Case {
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {R"({"animations": {"a": {"duration": -1}}})", "animations.a.duration"},
        {R"({"animations": {"a": {"duration": 1, "parts": {"x": []}}}})", "parts.x"},
        {R"({"skins": {"a": 1}})", "skins.a"},
        {R"({"skins": {"a": [1]}})", "skins.a"},
        {R"({"animations": {"a": 1}})", "animations.a"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.text);
        std::string error;
        EXPECT_FALSE(engine::SkeletonData::parse(bad.text, "s.json", 1, &error));
        // Matched as a substring, so the message may give a longer path or more detail around the
        // key.
        EXPECT_NE(error.find(bad.key), std::string::npos) << error;
    }
}

TEST_F(SkeletonNodeTest, OffStageSkeletonIsPaused) {
    // Removal drops the parent's reference, so this one keeps the node alive while it is off the
    // scene.
    engine::RefPtr<SkeletonNode> held(_node);
    _node->setAnimation(0, "baitian", false);
    _node->removeFromParentAndCleanup(false);
    step(2.0f);
    // Not even the start has been reported: it is sent by an update, not from inside
    // setAnimation().
    EXPECT_TRUE(_seen.empty());
    _scene->addChild(_node);
    step(2.0f);
    EXPECT_EQ(_seen, (std::vector<std::string>{"start baitian", "complete baitian"}));
}

TEST_F(SkeletonNodeTest, ListenerMayRemoveTheNode) {
    _node->setAnimation(0, "yewan", false);
    _node->addAnimation(0, "baitian", false);
    // Replaces the recording listener, which is why the event that triggers the removal is absent
    // from the list. The completion and the queued animation never come either.
    _node->setEventListener([this](TrackEntry*, const engine::SkeletonEvent&) { _node->removeFromParent(); });
    step(2.0f);
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
    EXPECT_EQ(_seen, (std::vector<std::string>{"start yewan"}));
    // The node is gone and _node must not be used; this only shows that later frames run without
    // it.
    step(2.0f);
}

TEST_F(SkeletonNodeTest, CompletionListenerMaySetANewAnimationOrReplaceTheScene) {
    TrackEntry* entry = _node->setAnimation(0, "baitian", false);
    entry->setCompleteListener([this](TrackEntry*) {
        _node->setAnimation(0, "yewan", false);
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
    });
    step(1.0f);
    // The old scene and its node still exist here, as the replacement takes effect in a later
    // frame. After the next step only the new, empty scene may be looked at.
    EXPECT_EQ(_node->getCurrent(0)->getAnimationName(), "yewan");
    EXPECT_FLOAT_EQ(_node->getCurrent(0)->getTrackTime(), 0) << "the new animation starts now";
    step(1.0f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildrenCount(), 0u);
}

TEST_F(SkeletonNodeTest, OnlyTrackZeroPlays) {
    // Callers must expect null here, unlike for a missing animation, which still yields an entry.
    EXPECT_EQ(_node->setAnimation(1, "yewan", false), nullptr);
    EXPECT_EQ(_logLines.size(), 1u);
}

} // namespace
