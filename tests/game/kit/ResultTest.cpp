/*
 * Shows the result cover on a test form and checks what it blocks, brings and starts, then enters
 * a hub with a finished id that is not its own. The cover tests read results from three places:
 * the child nodes of the form, the sounds taken since the last take, and the calls recorded by the
 * services. Time moves only when the harness advances it, so each delay is checked from just below
 * and just above.
 */
#include "Effects/ParticleSystem.h"
#include "GUI/Kit/ResultCover.h"
#include "GUI/Rooms/Basement/BasementForm.h"
#include "game/kit/KitTestSupport.h"

using namespace engine;
using roomtest::contains;

namespace {
constexpr int SOUND_FIXED = 14;
constexpr int SOUND_ROOM_DONE = 28;

bool stepFinishNarrator(const std::vector<int>& ids) {
    return roomtest::anyNarrator(ids, 1001, 1005);
}
} // namespace

class ResultCoverTest : public kittest::KitTest {
protected:
    // The particle the cover brought, at z 100; null when none.
    ParticleSystem* particle() const {
        for (Node* child : _form->getChildren())
            if (auto* system = dynamic_cast<ParticleSystem*>(child); system && child->getLocalZOrder() == 100)
                return system;
        return nullptr;
    }
};

TEST_F(ResultCoverTest, CoverSwallowsEveryTouchAndTheNextStepWaitsItsDelay) {
    auto* below = widget("Img_Broken");
    below->setTouchEnabled(true);
    int touches = 0;
    below->addTouchEventListener([&touches](Ref*, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::ENDED)
            ++touches;
    });
    _harness.tap(centre(below));
    ASSERT_EQ(touches, 1);

    int next = 0;
    ResultCover::show(_form, 1.0f, [&next] { ++next; });
    EXPECT_TRUE(contains(takeSounds(), SOUND_ROOM_DONE));
    ASSERT_NE(particle(), nullptr);
    EXPECT_EQ(particle()->getPosition(), Vec2(480, 320));
    // 0.95 s stays under the 1.0 s delay and the next 0.1 s reaches 1.05 s, so the callback must
    // fall between the two checks. The tap made in between is judged by the last expectation,
    // where touches is still 1.
    _harness.advance(0.95f);
    _harness.tap(centre(below));
    EXPECT_EQ(next, 0);
    _harness.advance(0.1f);
    EXPECT_EQ(next, 1);
    _harness.tap(centre(below));
    EXPECT_EQ(touches, 1) << "the cover keeps swallowing after its delay";
}

TEST_F(ResultCoverTest, GameWithoutPopupReturnsToItsRoomTwoSecondsLater) {
    Player::getInstance()->startFixSubModule(WINDOW_ID_TOILET_SINK);
    kit().showGameResultWithoutPopup();
    // Kept in a local because taking the sounds empties the list, and two expectations read this
    // batch.
    const std::vector<int> sounds = takeSounds();
    EXPECT_TRUE(stepFinishNarrator(sounds));
    EXPECT_TRUE(contains(sounds, SOUND_ROOM_DONE));
    EXPECT_TRUE(Player::getInstance()->justFinished);
    EXPECT_NE(particle(), nullptr);
    _harness.advance(1.95f);
    EXPECT_FALSE(_services.has("win 30"));
    _harness.advance(0.1f);
    EXPECT_TRUE(_services.has("win 30"));
    EXPECT_FALSE(_services.has("welldone"));
}

class HubCoreTest : public roomtest::RoomTest {};

TEST_F(HubCoreTest, JustFinishedIdTheRoomDoesNotListIsNotCelebrated) {
    // A bathroom id is set as just finished while the hub built below is the basement's. The id
    // must survive untouched: not fixed, still current.
    Player::getInstance()->startFixSubModule(WINDOW_ID_BATHROOM_LAMP);
    Player::getInstance()->justFinished = true;
    BasementForm* hub = BasementForm::create();
    _scene->addChild(hub);
    _harness.step();
    markTime();
    _harness.advance(0.5f);
    markTime();
    expectPuffsThenReady(hub->hub());
    _harness.advance(1.5f);
    EXPECT_FALSE(contains(takeSounds(), SOUND_FIXED));
    EXPECT_FALSE(Player::getInstance()->isFixedSubModule(WINDOW_ID_BATHROOM_LAMP));
    EXPECT_EQ(Player::getInstance()->currentSubModule, WINDOW_ID_BATHROOM_LAMP);
}
