#include "Base/Ref.h"
#include "Base/AutoreleasePool.h"
#include "Base/Log.h"
#include "Base/Value.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

struct Probe : engine::Ref {
    explicit Probe(bool* destroyed) : _destroyed(destroyed) {}
    ~Probe() override { *_destroyed = true; }
    bool* _destroyed;
};

TEST(Ref, DestroyedAtLastReleaseNotBefore) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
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
    probe->retain();
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    probe->release();
    EXPECT_TRUE(destroyed);
}

// The start-up draws pictures on a helper thread while the main thread goes on.
TEST(Ref, ObjectsAutoreleasedOnTwoThreadsAtOnceAllGoOnTheNextDrain) {
    constexpr int kEach = 20000;
    std::unique_ptr<bool[]> destroyed = std::make_unique<bool[]>(2 * kEach);
    auto autoreleaseHalf = [&destroyed](int first) {
        for (int i = first; i < first + kEach; ++i)
            (new Probe(&destroyed[static_cast<std::size_t>(i)]))->autorelease();
    };
    std::thread helper(autoreleaseHalf, kEach);
    autoreleaseHalf(0);
    helper.join();
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), static_cast<std::size_t>(2 * kEach));
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(std::count(destroyed.get(), destroyed.get() + 2 * kEach, true), 2 * kEach);
}

TEST(Ref, RefPtrKeepsAliveForItsScope) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    {
        engine::RefPtr<Probe> hold(probe);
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
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no picture"), std::string::npos);
}

} // namespace
