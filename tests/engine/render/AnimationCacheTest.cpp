/*
 * Checks that an animation owns its frames, that bad arguments are refused with one log line, and
 * that the shared cache keeps animations by name. Frames come from the sprite frame cache as plain
 * pointers. The tests drain the autorelease pool to drop temporary holds, so what is still usable
 * afterwards is held by the animation or the cache under test.
 */
#include "Render/AnimationCache.h"
#include "Render/Animation.h"
#include "Render/SpriteFrame.h"
#include "RenderTestSupport.h"

#include <limits>

using engine::Animation;
using engine::AnimationCache;
using engine::SpriteFrame;

namespace {

// The two frames of the quad sheet, and a cache left empty afterwards.
class AnimationTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/quad.plist"));
        corner = engine::SpriteFrameCache::getInstance().getSpriteFrameByName("quad_top_left.png");
        row = engine::SpriteFrameCache::getInstance().getSpriteFrameByName("quad_bottom_row.png");
    }
    void TearDown() override {
        // The cache outlives the test, so every name used here is taken out again. A name that was
        // not added does no harm.
        for (const char* name : {"walk", "run"})
            _cache.removeAnimation(name);
        RenderTest::TearDown();
    }

    AnimationCache& _cache = AnimationCache::getInstance();
    SpriteFrame* corner = nullptr;
    SpriteFrame* row = nullptr;
};

TEST_F(AnimationTest, KeepsItsFramesInOrderAfterTheFrameCacheLetsGo) {
    Animation* animation = Animation::create({row, corner, row}, 0.1f, 3);
    ASSERT_NE(animation, nullptr);
    // create hands back an autoreleased object. Without this retain the drain below would free it;
    // the release at the end balances it.
    animation->retain();
    // With the frame cache emptied and the pool drained, the animation's own references are what
    // keeps the frames alive.
    engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
    drainPool();

    ASSERT_EQ(animation->getFrames().size(), 3u);
    EXPECT_EQ(animation->getFrames()[0]->getRect(), engine::Rect(0, 1, 3, 1));
    EXPECT_EQ(animation->getFrames()[1]->getRect(), engine::Rect(0, 0, 1, 1));
    // One frame may appear several times; the animation refers to the same object again and does
    // not merge or copy it.
    EXPECT_EQ(animation->getFrames()[2], animation->getFrames()[0]);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(animation->getLoops(), 3u);
    animation->release();
}

TEST_F(AnimationTest, RefusesWhatCannotBePlayed) {
    struct Case {
        const char* what;
        std::vector<SpriteFrame*> frames;
        float delay;
        unsigned int loops;
    };
    // The NaN delay compares false with everything, so a test such as "delay <= 0" would let it
    // pass; the check has to be written to catch it.
    const std::vector<Case> cases = {
        {"no frames", {}, 0.1f, 1},
        {"a null frame", {corner, nullptr}, 0.1f, 1},
        {"zero delay", {corner}, 0.0f, 1},
        {"negative delay", {corner}, -0.1f, 1},
        {"no delay at all", {corner}, std::numeric_limits<float>::quiet_NaN(), 1},
        {"no loops", {corner}, 0.1f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count of one belongs to this refusal.
        _lines.clear();
        EXPECT_EQ(Animation::create(c.frames, c.delay, c.loops), nullptr);
        EXPECT_EQ(_lines.size(), 1u);
    }
}

TEST_F(AnimationTest, CacheHoldsAnimationsByNameUntilRemoved) {
    Animation* walk = Animation::create({corner}, 0.1f);
    _cache.addAnimation(walk, "walk");
    // After the drain the cache's own reference is what keeps the animation alive.
    drainPool();
    ASSERT_EQ(_cache.getAnimation("walk"), walk);
    EXPECT_EQ(walk->getFrames().size(), 1u);
    EXPECT_EQ(_cache.getAnimation("run"), nullptr);

    // Removing an unknown name leaves the other entries alone and, as the last check shows, logs
    // nothing.
    _cache.removeAnimation("run");
    EXPECT_EQ(_cache.getAnimation("walk"), walk);
    _cache.removeAnimation("walk");
    EXPECT_EQ(_cache.getAnimation("walk"), nullptr);
    EXPECT_TRUE(_lines.empty());
}

TEST_F(AnimationTest, AddingUnderATakenNameReplacesAndNullIsRefused) {
    Animation* first = Animation::create({corner}, 0.1f);
    Animation* second = Animation::create({row, corner}, 0.2f);
    _cache.addAnimation(first, "walk");
    _cache.addAnimation(second, "walk");
    EXPECT_EQ(_cache.getAnimation("walk"), second);

    // A refused null must not act as a removal: the animation already stored as "walk" stays.
    _cache.addAnimation(nullptr, "walk");
    EXPECT_EQ(_cache.getAnimation("walk"), second);
    EXPECT_EQ(_lines, std::vector<std::string>{"AnimationCache: no animation to add as \"walk\""});
}

} // namespace
