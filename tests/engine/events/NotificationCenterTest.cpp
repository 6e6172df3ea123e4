/*
 * Posts named notifications through the shared center and checks which observers run, in what
 * order and with what object. An observer is identified by its target together with the name, so
 * one target may listen to several names. Targets are plain counted objects held by the fixture,
 * and callbacks append to one vector. The center outlives each test, so targets must be
 * unregistered before the fixture goes away.
 */
#include "Events/NotificationCenter.h"
#include "Base/AutoreleasePool.h"
#include "Base/Value.h"
#include "engine/events/EventsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;
using engine::Ref;
using engine::RefPtr;
using events_test::LogCapture;
using events_test::Probe;

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The callbacks capture the fixture, so leaving one behind would let a later post write
        // into freed memory. One test empties _menu, so the pointer passed here can be null.
        for (const RefPtr<Probe>& target : {_hall, _menu, _board})
            _center->removeAllObservers(target.get());
        // No main loop runs here to drain the pool, so the references held for autoreleased probes
        // and values are dropped by hand.
        engine::AutoreleasePool::getInstance().clear();
    }
    void observe(const RefPtr<Probe>& target, const std::string& who, const std::string& name) {
        _center->addObserver(
            target.get(), [this, who](Ref*) { _heard.push_back(who); }, name);
    }

    NotificationCenter* _center = NotificationCenter::getInstance();
    RefPtr<Probe> _hall{Probe::create()}, _menu{Probe::create()}, _board{Probe::create()};
    std::vector<std::string> _heard;
};

using Heard = std::vector<std::string>;

TEST_F(NotificationCenterTest, PostReachesObserversOfThatNameInOrderWithTheObject) {
    observe(_menu, "menu", "ENotify_ShowDailyTaskBoard");
    observe(_hall, "hall", "ENotify_FinishDailyTask");
    int payload = 0;
    _center->addObserver(
        _board.get(), [&](Ref* object) { payload = static_cast<engine::Value*>(object)->getValue(); },
        "ENotify_Dialog_Tip");
    observe(_board, "board", "ENotify_ShowDailyTaskBoard");

    _center->postNotification("ENotify_ShowDailyTaskBoard");
    _center->postNotification("ENotify_Dialog_Tip", engine::Value::create(42));
    EXPECT_EQ(_heard, Heard({"menu", "board"}));
    EXPECT_EQ(payload, 42);
}

// Removal by name takes one of the menu's two entries, so it still hears the board post. Removal
// by target takes the rest, and the last post reaches nobody.
TEST_F(NotificationCenterTest, RemovingObserversByNameOrTarget) {
    observe(_menu, "menu back", "ENotify_Finish_GoBackMenu");
    observe(_menu, "menu board", "ENotify_ShowDailyTaskBoard");
    observe(_hall, "hall back", "ENotify_Finish_GoBackMenu");
    _center->removeObserver(_menu.get(), "ENotify_Finish_GoBackMenu");
    _center->postNotification("ENotify_Finish_GoBackMenu");
    _center->postNotification("ENotify_ShowDailyTaskBoard");
    _center->removeAllObservers(_menu.get());
    _center->postNotification("ENotify_ShowDailyTaskBoard");
    EXPECT_EQ(_heard, Heard({"hall back", "menu board"}));
}

// In the first post the hall removes the menu before its turn and adds the board, which has to
// wait. In the second the hall's attempt to add the board again is a duplicate and is refused, so
// the board is heard once.
TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostIsSkippedAndOneAddedWaitsForTheNext) {
    _center->addObserver(
        _hall.get(),
        [this](Ref*) {
            _heard.push_back("hall");
            _center->removeAllObservers(_menu.get());
            observe(_board, "board", "ENotify_FinishDailyTask");
        },
        "ENotify_FinishDailyTask");
    observe(_menu, "menu", "ENotify_FinishDailyTask");
    _center->postNotification("ENotify_FinishDailyTask");
    EXPECT_EQ(_heard, Heard({"hall"}));
    _center->postNotification("ENotify_FinishDailyTask");
    EXPECT_EQ(_heard, Heard({"hall", "hall", "board"}));
}

TEST_F(NotificationCenterTest, ObserverRemovingItselfDuringThePostIsSafe) {
    _center->addObserver(
        _menu.get(),
        [this](Ref*) {
            _center->removeAllObservers(_menu.get());
            _menu = RefPtr<Probe>(); // the observer's target may die once its callback returns
            // Runs after the observer has been removed and still reads the captured fixture
            // pointer, so the center must keep the callback alive until it returns.
            _heard.push_back("menu");
        },
        "ENotify_Finish_GoBackMenu");
    _center->postNotification("ENotify_Finish_GoBackMenu");
    _center->postNotification("ENotify_Finish_GoBackMenu");
    EXPECT_EQ(_heard, Heard({"menu"}));
}

TEST_F(NotificationCenterTest, BadObserversAreRefusedWithALogLine) {
    LogCapture log;
    observe(_menu, "menu", "ENotify_Finish_GoBackMenu");
    observe(_menu, "menu again", "ENotify_Finish_GoBackMenu");
    _center->addObserver(
        nullptr, [](Ref*) {}, "ENotify_Dialog_Tip");
    _center->addObserver(_menu.get(), nullptr, "ENotify_Dialog_Tip");
    _center->postNotification("ENotify_Finish_GoBackMenu");
    _center->postNotification("ENotify_Dialog_Tip");
    EXPECT_EQ(_heard, Heard({"menu"}));
    EXPECT_TRUE(
        log.contains("observer of \"ENotify_Finish_GoBackMenu\" added twice for one target, refused"));
    EXPECT_TRUE(log.contains("null target or callback for \"ENotify_Dialog_Tip\" refused"));
    // The refusals are the duplicate, the null target and the null callback. The last post finds
    // no observer and adds no line.
    EXPECT_EQ(log.lines().size(), 3u);
}

} // namespace
