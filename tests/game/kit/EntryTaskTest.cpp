/*
 * Plays the small task that comes before the hero's entrance: a tap on a node, or a drag onto a
 * destination when the config has one. start() builds the EntryTask on the open form, starts it
 * and resets the clock, so the advanceTo() times count from the start until a test calls
 * markTime() again. Hints are read from the recorded service calls, "click" for the tap marker and
 * "slide" for the hand.
 */
#include "GUI/Kit/EntryTask.h"
#include "game/kit/KitTestSupport.h"

using namespace engine;
using roomtest::contains;

namespace {
constexpr int SOUND_DOOR = 507;
}

class EntryTaskTest : public kittest::KitTest {
protected:
    // A tap on "Img_Broken" or a drag of "Img_Loose" onto "Img_Place"; `done` and the hero counted.
    EntryTask::Config config(bool drag) {
        EntryTask::Config task;
        task.node = widget(drag ? "Img_Loose" : "Img_Broken");
        // The destination is what turns the task into a drag; the tap version leaves it unset.
        if (drag)
            task.destination = widget("Img_Place");
        task.sound = drag ? 0 : SOUND_DOOR;
        task.done = [this] { ++_done; };
        task.heroEntrance = [this] { ++_heroes; };
        return task;
    }
    void start(EntryTask::Config task) {
        _task = std::make_unique<EntryTask>(_form, std::move(task));
        _task->start();
        markTime();
    }
    std::unique_ptr<EntryTask> _task;
    int _done = 0;
    int _heroes = 0;
};

TEST_F(EntryTaskTest, TapTakesOneTapPlaysItsSoundAndTheHeroFollowsHalfASecondLater) {
    start(config(false));
    Node* door = find("Img_Broken");
    _harness.tap(centre(door));
    EXPECT_TRUE(_task->isDone());
    EXPECT_EQ(_done, 1);
    EXPECT_TRUE(contains(takeSounds(), SOUND_DOOR));
    // Restarts the clock at the first tap, because the hero's half second runs from the finished
    // task and not from its start.
    markTime();
    _harness.tap(centre(door));
    EXPECT_EQ(_done, 1) << "one tap only";
    EXPECT_TRUE(takeSounds().empty());
    advanceTo(0.45f);
    EXPECT_EQ(_heroes, 0);
    advanceTo(0.55f);
    EXPECT_EQ(_heroes, 1);
}

TEST_F(EntryTaskTest, ClickMarkerShowsOnTheNodeOnlyWhileTheTaskIsUndone) {
    struct Case {
        bool atCentre;
        Vec2 point;
    };
    // "Img_Broken" sits at (300, 250) in the world, 60 x 60.
    for (const Case& each : {Case{false, Vec2(300, 250)}, Case{true, Vec2(330, 280)}}) {
        SCOPED_TRACE(each.atCentre);
        open("ui/UI_TestBoard.csb");
        // Clears the calls of the previous case, whose marker would otherwise satisfy the check at
        // 1.05 s.
        _services.calls.clear();
        EntryTask::Config task = config(false);
        // The node is 60 x 60 with its origin at (300, 250), so its centre is (300 + 30, 250 + 30)
        // = (330, 280).
        task.clickAtCentre = each.atCentre;
        start(std::move(task));
        advanceTo(0.95f);
        EXPECT_FALSE(_services.has("click"));
        advanceTo(1.05f);
        ASSERT_TRUE(_services.has("click"));
        EXPECT_EQ(_services.lastPoint, each.point);
    }
    open("ui/UI_TestBoard.csb");
    _services.calls.clear();
    start(config(false));
    // Finishes the task half a second before its marker is due at 1 s, then waits well past that
    // time.
    advanceTo(0.5f);
    _harness.tap(centre(find("Img_Broken")));
    advanceTo(1.5f);
    EXPECT_FALSE(_services.has("click")) << "no marker over a task already done";
}

TEST_F(EntryTaskTest, DragSlidesTheHandAtItsTimesAndAfterAShortReleaseAndEndsWhereItBelongs) {
    EntryTask::Config task = config(true);
    // One slide is due during start() itself and one at 1.0 s, hence the counts 1 and 2.
    task.hintTimes = {0.0f, 1.0f};
    start(std::move(task));
    Node* loose = find("Img_Loose");
    EXPECT_EQ(_services.count("slide"), 1) << "at once";
    EXPECT_EQ(_services.slideFrom, Vec2(700, 150));
    EXPECT_EQ(_services.slideTo, Vec2(820, 500));
    advanceTo(1.05f);
    EXPECT_EQ(_services.count("slide"), 2) << "and again after 1.0 s";

    _services.calls.clear();
    // Releases the item short of "Img_Place" at (820, 500). The new hand must start from the home
    // at (700, 150), not from the release point.
    _harness.drag(centre(loose), Vec2(500, 500), 0.3f, 6);
    EXPECT_TRUE(_services.has("hideTrack"));
    ASSERT_TRUE(_services.has("slide")) << "a short release shows the hand again";
    EXPECT_EQ(_services.slideFrom, Vec2(700, 150)) << "from the item's home, in world space";
    _harness.advance(1.0f);
    EXPECT_EQ(_done, 0);

    open("ui/UI_TestBoard.csb");
    _services.calls.clear();
    task = config(true);
    // Without a time of 0 no hand shows at the start, so a "slide" found later could come only
    // from the hint at 1.0 s or from the drop.
    task.hintTimes = {1.0f};
    start(std::move(task));
    drop(find("Img_Loose"), find("Img_Place"));
    EXPECT_EQ(_done, 1);
    EXPECT_FALSE(find("Img_Loose")->isVisible());
    EXPECT_FALSE(_task->tool()->isEnabled());
    EXPECT_EQ(_services.calls.back(), "hideTrack") << "no hand after the drop";
    advanceTo(2.0f);
    EXPECT_FALSE(_services.has("slide")) << "the hint due at 1.0 s finds the task done";
    // The first task was never completed, so this single entrance belongs to the second.
    EXPECT_EQ(_heroes, 1);
}
