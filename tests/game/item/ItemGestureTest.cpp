#include "ItemTestSupport.h"
#include "Testing/LogCapture.h"

namespace {

using engine::Vec2;
using itemtest::CallbackLog;
using itemtest::ItemTest;
using Sounds = std::vector<std::string>;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// Item 7 settles on its first target (a gesture row shown as a picture).
class GestureTool : public ItemTest {
protected:
    GestureTool() {
        _targetB->setScale(0.5f);
        _tool = makeTool(E_ITEM_NORMAL, 7);
        _tool->_targets = {_targetA, _targetB};
        _log.attach(_tool);
    }
    ItemWidget* _tool = nullptr;
    CallbackLog _log;
};

TEST_F(GestureTool, ContactWithAnyTargetFliesOntoTheFirstWithoutTrigger) {
    engine::LogCapture log;
    // The touch grow of 0.3 s is over before the contact.
    _harness.drag(HOME, Vec2(720, 320), 0.4f, 5);
    EXPECT_EQ(_tool->getCollideTarget(), _targetB);
    EXPECT_FALSE(_placeholder->isTouchEnabled());
    takeSounds();
    // Onto the first target's own point, with no centre correction: 311 units, 0.31 s.
    _harness.advance(0.4f);
    expectNear(_placeholder->getPosition(), Vec2(500, 100));
    EXPECT_FLOAT_EQ(_placeholder->getScaleX(), 1.0f);
    EXPECT_EQ(_log.take(), (std::vector<std::string>{"touch"}));
    EXPECT_TRUE(log.contains("Action_TriggerStand=aniTriggerStand"));
    EXPECT_EQ(takeSounds(), (Sounds{sound("gesture_start")}));
}

TEST_F(GestureTool, ChangeTargetWidgetLeavesHalfASecondLaterForTheNewTarget) {
    _tool->changeTargetWidget(_targetB);
    EXPECT_EQ(_tool->_targets, (ItemWidget::TargetList{_targetB}));
    _harness.advance(0.45f);
    EXPECT_EQ(_placeholder->getPosition(), HOME);
    _harness.advance(0.05f);
    // (100, 100) to (700, 300) is 632.5 units: 0.63 s.
    _harness.advance(0.7f);
    expectNear(_placeholder->getPosition(), Vec2(700, 300));
    EXPECT_FLOAT_EQ(_placeholder->getScaleX(), 0.5f);
    EXPECT_FALSE(_placeholder->isTouchEnabled());
    EXPECT_EQ(takeSounds(), (Sounds{sound("gesture_start")}));
}

TEST_F(GestureTool, NoFlightWithoutATarget) {
    _tool->clearTargets();
    _tool->playTriggerSpineAnimation();
    _tool->changeTargetWidget(nullptr);
    _harness.advance(1.0f);
    EXPECT_EQ(_placeholder->getPosition(), HOME);
    EXPECT_TRUE(_placeholder->isTouchEnabled());
}

} // namespace
