/*
 * Checks that the singleton template builds each class once and returns the same pointer
 * afterwards, for a plain base and for a reference-counted engine object. Each class counts its
 * constructor calls.
 */
#include "Common/Singleton.h"
#include "Base/Ref.h"

#include <gtest/gtest.h>

namespace {

class CountedService : public kiv::Singleton<CountedService, kiv::SingletonBase> {
public:
    static inline int constructed = 0;

private:
    // The constructor is private, so the template that creates the instance needs this friendship.
    friend class kiv::Singleton<CountedService, kiv::SingletonBase>;
    CountedService() { ++constructed; }
};

class CountedRefService : public kiv::Singleton<CountedRefService, engine::Ref> {
public:
    static inline int constructed = 0;

private:
    friend class kiv::Singleton<CountedRefService, engine::Ref>;
    CountedRefService() { ++constructed; }
};

} // namespace

TEST(Singleton, FirstUseCreatesTheOnlyInstance) {
    CountedService* first = CountedService::getInstance();
    EXPECT_EQ(CountedService::getInstance(), first);
    EXPECT_EQ(CountedService::constructed, 1);
}

TEST(Singleton, EngineObjectKeepsItsFirstReference) {
    CountedRefService* first = CountedRefService::getInstance();
    EXPECT_EQ(CountedRefService::getInstance(), first);
    EXPECT_EQ(CountedRefService::constructed, 1);
    EXPECT_EQ(first->getReferenceCount(), 1u);
}
