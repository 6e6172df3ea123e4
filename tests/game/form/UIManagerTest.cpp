/*
 * Checks the registry that finds a form by its window id. Forms enter it when constructed and
 * leave it when destroyed, so most tests just create forms, hold them in RefPtrs and ask findForm.
 * A slot holds one form, and the latest to register takes it. The last tests call createForm and
 * releaseForm directly, also with ids outside the range.
 */
#include "GUI/UIManager.h"
#include "game/form/FormTestSupport.h"

namespace {

using engine::RefPtr;

UIManager& registry() {
    return *UIManager::getInstance();
}

using UIManagerTest = FormTest;

TEST_F(UIManagerTest, FormRegistersOnConstructionAndLeavesOnDestruction) {
    RefPtr<TestForm> hint(TestForm::create(WINDOW_ID_GUIDE));
    // The step lets go of the reference that create left pending. After it the RefPtr is the last
    // owner, and clearing it destroys the form at once.
    _harness.step();
    EXPECT_EQ(registry().findForm(WINDOW_ID_GUIDE), hint.get());
    hint = nullptr;
    EXPECT_EQ(registry().findForm(WINDOW_ID_GUIDE), nullptr);
}

// Construction has already registered the form when init fails, so its release must empty the slot
// again.
TEST_F(UIManagerTest, FormWhoseInitFailsIsReleasedAndLeavesNoSlot) {
    EXPECT_EQ(TestForm::createFailing(WINDOW_ID_HALL), nullptr);
    EXPECT_EQ(registry().findForm(WINDOW_ID_HALL), nullptr);
}

TEST_F(UIManagerTest, LaterFormOfAnIdTakesTheSlot) {
    RefPtr<TestForm> first(TestForm::create(WINDOW_ID_ALERT_DIALOG));
    RefPtr<TestForm> second(TestForm::create(WINDOW_ID_ALERT_DIALOG));
    EXPECT_EQ(registry().findForm(WINDOW_ID_ALERT_DIALOG), second.get());
}

TEST_F(UIManagerTest, DestroyingTheEarlierFormOfAnIdEmptiesTheSlotUnderTheLaterOne) {
    RefPtr<TestForm> first(TestForm::create(WINDOW_ID_ALERT_DIALOG));
    RefPtr<TestForm> second(TestForm::create(WINDOW_ID_ALERT_DIALOG));
    _harness.step();
    // Destruction clears the slot by id, whichever form is in it. The second form is still alive
    // here but can no longer be found.
    first = nullptr;
    EXPECT_EQ(registry().findForm(WINDOW_ID_ALERT_DIALOG), nullptr);
}

TEST_F(UIManagerTest, SlotsOfOtherIdsStayAsTheyWere) {
    RefPtr<TestForm> mirror(TestForm::create(WINDOW_ID_TOILET_MIRROR));
    RefPtr<TestForm> drain(TestForm::create(WINDOW_ID_BATHROOM_SINK));
    EXPECT_EQ(registry().findForm(WINDOW_ID_BATHROOM_SINK), drain.get());
    EXPECT_EQ(registry().findForm(WINDOW_ID_TOILET_MIRROR), mirror.get());
    // Here the reference is dropped first, and the step then releases the form for good.
    drain = nullptr;
    _harness.step();
    EXPECT_EQ(registry().findForm(WINDOW_ID_TOILET_MIRROR), mirror.get());
}

TEST_F(UIManagerTest, OverlaySlotEmptiesWhenItsSceneEnds) {
    _scene->addChild(TestForm::create(WINDOW_ID_GUIDE), 2);
    _harness.step();
    EXPECT_NE(registry().findForm(WINDOW_ID_GUIDE), nullptr);
    // After the step the scene alone holds the form, so ending the director destroys both and
    // empties the slot.
    _harness.director()->end();
    EXPECT_EQ(registry().findForm(WINDOW_ID_GUIDE), nullptr);
}

class UIManagerOutOfRange : public FormTest, public ::testing::WithParamInterface<int> {};

TEST_P(UIManagerOutOfRange, IdIsIgnored) {
    const auto id = static_cast<WINDOW_ID>(GetParam());
    // Two registered forms stand by to show that a bad id neither fills nor empties a slot in use.
    RefPtr<TestForm> first(TestForm::create(WINDOW_ID_LOADING));
    RefPtr<TestForm> last(TestForm::create(WINDOW_ID_WELLDONE));

    EXPECT_EQ(registry().createForm(id, last.get()), nullptr);
    EXPECT_EQ(registry().findForm(id), nullptr);
    registry().releaseForm(id);
    EXPECT_EQ(registry().findForm(WINDOW_ID_LOADING), first.get());
    EXPECT_EQ(registry().findForm(WINDOW_ID_WELLDONE), last.get());
}

// -1 and 76 lie just outside the range, -2 and 1000 farther off.
INSTANTIATE_TEST_SUITE_P(Ids, UIManagerOutOfRange, ::testing::Values(-1, -2, 76, 1000));

// Construction succeeds without a slot. Only the lookup comes back empty.
TEST_F(UIManagerTest, FormOfIdNoneLivesUnregistered) {
    RefPtr<TestForm> form(TestForm::create(WINDOW_ID_NONE));
    ASSERT_NE(form.get(), nullptr);
    EXPECT_EQ(registry().findForm(WINDOW_ID_NONE), nullptr);
}

TEST_F(UIManagerTest, CreateFormReplacesAndReturnsTheForm) {
    RefPtr<TestForm> a(TestForm::create(WINDOW_ID_HOME));
    RefPtr<TestForm> b(TestForm::create(WINDOW_ID_NIGHT_SCENE));
    // The form was built with another id, yet it is filed under the id passed in, and the call
    // returns that same form.
    EXPECT_EQ(registry().createForm(WINDOW_ID_HOME, b.get()), b.get());
    EXPECT_EQ(registry().findForm(WINDOW_ID_HOME), b.get());
    registry().releaseForm(WINDOW_ID_HOME);
    EXPECT_EQ(registry().findForm(WINDOW_ID_HOME), nullptr);
}

} // namespace
