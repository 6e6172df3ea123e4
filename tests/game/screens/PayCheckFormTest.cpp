/*
 * Plays the parents' gate, a small sum whose answer is dragged from a list of five numbers into a
 * box. The fixture opens a gate whose success action records what it sees, and the tests drag
 * numbers through simulated touches. A drop counts as soon as the finger moves over the box,
 * before it lifts. A right answer runs the success action after a delay and then closes the gate,
 * while a wrong one leaves it open with the same sum.
 */
#include "GUI/Screens/PayCheckForm.h"
#include "UI/ListView.h"
#include "game/screens/ScreenTestSupport.h"

#include <set>

namespace {

using engine::Vec2;
using engine::ui::Widget;

class PayCheckFormTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        _gate = PayCheckForm::create([this](engine::Ref* gate) {
            ++successes;
            successGate = gate;
            // Notes whether the panel was already animating when the action ran. It starts out
            // true, so the later check for false also fails if the action never came.
            closingAtSuccess =
                find("Panel_Content") && find("Panel_Content")->getNumberOfRunningActions() > 0;
        });
        ASSERT_NE(_gate, nullptr);
        _gate->show();
        _harness.step();
    }

    std::vector<Widget*> items() const {
        auto* list = findAs<engine::ui::ListView>("ListView_A");
        return list ? list->getItems() : std::vector<Widget*>{};
    }
    // An item's tag is the number it shows, which lets the tests choose items by value.
    Widget* itemShowing(int number) const {
        for (Widget* item : items())
            if (item->getTag() == number)
                return item;
        return nullptr;
    }
    // Returns the first item that doesn't solve the sum.
    Widget* wrongItem() const {
        for (Widget* item : items())
            if (item->getTag() != _gate->getAnswer())
                return item;
        return nullptr;
    }
    // Presses on the item and moves onto the answer box; the finger stays down.
    void dragOntoAnswer(Widget* item) {
        _harness.touchDown(0, centreOf(item));
        _harness.touchMove(0, centreOf(find("Panel_Num")));
    }
    bool gateOnStage() const { return _gate->getParent() != nullptr; }

    PayCheckForm* _gate = nullptr;
    int successes = 0;
    engine::Ref* successGate = nullptr;
    bool closingAtSuccess = true;
};

TEST_F(PayCheckFormTest, SumsStayInRangeAndTheFiveNumbersAreDistinctWithTheAnswer) {
    // The sums are random, so many rounds are drawn to meet the edges of the range. A sum such as
    // 7 - 3 = 4 fits; 7 + 5 = 12 would break the upper limit of 9.
    for (int round = 0; round < 300; ++round) {
        _gate->randomNums();
        const int first = std::stoi(textOf("Txt_Num1"));
        const int second = std::stoi(textOf("Txt_Num2"));
        const bool plus = textOf("Txt_Tag1") == "+";
        EXPECT_EQ(plus ? first + second : first - second, _gate->getAnswer());
        for (int value : {first, second, _gate->getAnswer()}) {
            EXPECT_GE(value, 0);
            EXPECT_LE(value, 9);
        }
        std::set<int> shown;
        for (Widget* item : items()) {
            shown.insert(item->getTag());
            auto* label = dynamic_cast<engine::ui::Text*>(engine::TestHarness::findByName(item, "Txt_Num"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), std::to_string(item->getTag()));
        }
        ASSERT_EQ(items().size(), 5u);
        // Five items that leave five entries in a set can't hold a duplicate.
        EXPECT_EQ(shown.size(), 5u);
        EXPECT_EQ(shown.count(_gate->getAnswer()), 1u);
    }
    EXPECT_FALSE(find("Txt_Num3")->isVisible());
    EXPECT_EQ(textOf("Txt_Title"), "For parents");
    EXPECT_EQ(textOf("Txt_Tip"), "Drag the right answer into the box.");
}

TEST_F(PayCheckFormTest, AWrongNumberMarksWrongStaysInTheBoxAndKeepsTheSum) {
    const std::string sum = textOf("Txt_Num1") + textOf("Txt_Tag1") + textOf("Txt_Num2");
    Widget* wrong = wrongItem();
    ASSERT_NE(wrong, nullptr);
    // Read before the drag, since the item has moved by the time it is compared.
    const Vec2 home = wrong->getPosition();
    dragOntoAnswer(wrong);
    // Dropped before the finger lifts: the number shows in the box and flies home untouchable.
    EXPECT_TRUE(find("Txt_Num3")->isVisible());
    EXPECT_EQ(textOf("Txt_Num3"), std::to_string(wrong->getTag()));
    EXPECT_FALSE(wrong->isTouchEnabled());
    EXPECT_TRUE(find("Img_Flag")->isVisible());
    // The finger is still down here. The number must already be home, and its touch is checked
    // again after the release.
    _harness.advance(0.3f);
    EXPECT_EQ(wrong->getPosition(), home);
    EXPECT_EQ(wrong->getLocalZOrder(), 0);
    _harness.touchUp(0, centreOf(find("Panel_Num")));
    _harness.advance(0.3f);
    EXPECT_TRUE(wrong->isTouchEnabled());
    EXPECT_EQ(textOf("Txt_Num3"), std::to_string(wrong->getTag()));
    EXPECT_EQ(textOf("Txt_Num1") + textOf("Txt_Tag1") + textOf("Txt_Num2"), sum);
    EXPECT_FALSE(_gate->isSolved());
    // Longer than a right answer needs to report success, so a success that was merely delayed
    // would show up.
    _harness.advance(2.0f);
    EXPECT_TRUE(gateOnStage());
    EXPECT_EQ(successes, 0);
}

TEST_F(PayCheckFormTest, TheRightNumberRunsTheSuccessActionThenCloses) {
    Widget* right = itemShowing(_gate->getAnswer());
    ASSERT_NE(right, nullptr);
    dragOntoAnswer(right);
    _harness.touchUp(0, centreOf(find("Panel_Num")));
    EXPECT_TRUE(_gate->isSolved());
    // Further drags do nothing.
    Widget* other = wrongItem();
    const Vec2 otherHome = other->getPosition();
    // At about 0.6 s the first number has flown home and success hasn't been reported yet. A
    // second drag in this gap must change nothing. The action has run by about 1.1 s, and the
    // panel is gone by about 1.6 s.
    _harness.advance(0.6f);
    dragOntoAnswer(other);
    EXPECT_EQ(other->getPosition(), otherHome);
    EXPECT_EQ(textOf("Txt_Num3"), std::to_string(_gate->getAnswer()));
    _harness.touchUp(0, centreOf(find("Panel_Num")));
    EXPECT_EQ(successes, 0);
    _harness.advance(0.5f);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(successGate, _gate);
    EXPECT_FALSE(closingAtSuccess);
    EXPECT_EQ(played(20), 1);
    _harness.advance(0.5f);
    EXPECT_EQ(find("Panel_Content"), nullptr);
}

TEST_F(PayCheckFormTest, ADraggedNumberFollowsTheFingerAndFliesHomeOnRelease) {
    Widget* item = items().front();
    const Vec2 home = item->getPosition();
    // Pressed off centre on purpose: after the move the item's centre lies under the finger, so
    // the offset of (20, 10) isn't kept.
    _harness.touchDown(0, centreOf(item) + Vec2(20, 10));
    // A dragged number is raised to order 2 and goes back to 0 once home.
    EXPECT_EQ(item->getLocalZOrder(), 2);
    _harness.touchMove(0, {480, 600});
    EXPECT_NEAR(centreOf(item).x, 480, 1);
    EXPECT_NEAR(centreOf(item).y, 600, 1);
    _harness.touchUp(0, {480, 600});
    _harness.advance(0.25f);
    EXPECT_EQ(item->getPosition(), home);
    EXPECT_EQ(item->getLocalZOrder(), 0);
    EXPECT_FALSE(find("Txt_Num3")->isVisible());
}

TEST_F(PayCheckFormTest, CloseButtonClosesWithoutSuccessAndTheBackKeyIsIgnored) {
    _harness.pressBack();
    _harness.advance(1.0f);
    EXPECT_TRUE(gateOnStage());
    tapNode("Btn_Close");
    _harness.advance(0.5f);
    EXPECT_EQ(find("Panel_Content"), nullptr);
    EXPECT_EQ(successes, 0);
}

TEST_F(PayCheckFormTest, ARightAnswerWithoutASuccessActionOnlyCloses) {
    auto* gate = PayCheckForm::create(nullptr);
    ASSERT_NE(gate, nullptr);
    // The first gate has to leave the stage, or the searches by name could find its nodes instead.
    // _gate then points to the new one, which the helpers read.
    _gate->removeFromParent();
    _gate = gate;
    gate->show();
    _harness.step();
    dragOntoAnswer(itemShowing(gate->getAnswer()));
    // Lifting far from the box does no harm, as the answer was taken during the move.
    _harness.touchUp(0, {0, 0});
    _harness.advance(1.5f);
    EXPECT_EQ(find("Panel_Content"), nullptr);
}

} // namespace
