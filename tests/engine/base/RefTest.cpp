/*
 * Follows reference counts through retain, release, the autorelease pool and RefPtr, using a probe
 * that reports its own destruction through a flag owned by the test. The last two tests check a
 * pooled integer holder and that a failed assert logs and lets execution go on.
 */
#include "Base/Ref.h"
#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Base/Value.h"

#include <gtest/gtest.h>

namespace {

struct Probe : engine::Ref {
    explicit Probe(bool* destroyed) : _destroyed(destroyed) {}
    ~Probe() override { *_destroyed = true; }
    bool* _destroyed;
};

TEST(Ref, DestroyedAtLastReleaseNotBefore) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    // A new object starts with one reference, so the count runs 2, 1, 0 and only the second
    // release destroys it.
    probe->retain();
    probe->release();
    EXPECT_FALSE(destroyed);
    probe->release();
    EXPECT_TRUE(destroyed);
}

TEST(Ref, AutoreleasePoolDropsItsReferenceOnDrain) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    // The pool now owns the first reference and this adds a second; the drain takes one away and
    // leaves 1.
    probe->retain();
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    probe->release();
    EXPECT_TRUE(destroyed);
}

TEST(Ref, RefPtrKeepsAliveForItsScope) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    {
        engine::RefPtr<Probe> hold(probe);
        // This gives up the reference from new, so the one held by RefPtr is all that keeps the
        // probe alive.
        probe->release();
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

TEST(Value, CarriesItsInteger) {
    engine::Value* v = engine::Value::create(45);
    EXPECT_EQ(v->getValue(), 45);
    engine::AutoreleasePool::getInstance().clear();
}

TEST(Log, AssertLogsAndContinues) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    auto make = [&]() -> int* {
        ENGINE_ASSERT(false, "no picture");
        return nullptr;
    };
    EXPECT_EQ(make(), nullptr);
    // Done before the ASSERT below, which may leave the test early while the sink still refers to
    // the local vector.
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no picture"), std::string::npos);
}

} // namespace
