/*
 * Checks what a form does with the back key and when it asks the host to hide the banner. A key
 * test puts a form on the scene, sends one key, then reads the form's own lists, the host's calls
 * and the count of menu notifications. A listener on the scene itself gathers the keys that no
 * form consumed, so an empty list there means the form stopped the key. The banner tests read the
 * running total of host calls once after construction and again after the form enters the scene.
 */
#include "Events/EventDispatcher.h"
#include "Events/NotificationCenter.h"
#include "game/form/FormTestSupport.h"

namespace {

using engine::KeyCode;

// Counts the posts of the back-to-menu notification and the keys that reach the scene below the forms.
class FormKeyTest : public FormTest {
protected:
    // The base set-up has to run first, because it creates the scene that the listener below is
    // attached to.
    void SetUp() override {
        FormTest::SetUp();
        engine::NotificationCenter::getInstance()->addObserver(
            &_observer, [this](engine::Ref*) { ++_goBackPosts; }, "ENotify_Finish_GoBackMenu");
        auto* below = engine::EventListenerKeyboard::create();
        below->onKeyReleased = [this](KeyCode key) {
            _keysBelow.push_back(key);
            return true;
        };
        // The listener sits on the scene node and the forms are its children, so the forms are
        // asked first and this one sees what they let pass.
        _harness.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, _scene);
    }
    void TearDown() override {
        // The notification center outlives the test and its callback holds a pointer to this
        // fixture, so the observer must go before the fixture does.
        engine::NotificationCenter::getInstance()->removeAllObservers(&_observer);
        FormTest::TearDown();
    }
    void releaseKey(KeyCode key) {
        // The key is only queued here. The step that follows delivers it to the listeners.
        _harness.director()->queueKey(key, false);
        _harness.step();
    }

    // Carries no data. Its address is the handle under which the callback is added and later
    // removed.
    struct Observer : engine::Ref {
    } _observer;
    int _goBackPosts = 0;
    std::vector<KeyCode> _keysBelow;
};

// The effects a back key can have, of which each case expects at most one. The test checks all
// three counters every time, so an extra effect fails a case as much as a missing one.
enum class BackAction { EXIT_AD, GO_BACK_MENU, CLOSE_FORM, NOTHING };

struct BackCase {
    int id;
    BackAction action;
};

class FormBackKey : public FormKeyTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(FormBackKey, ActsByIdAndConsumesTheKey) {
    const BackCase& c = GetParam();
    TestForm* form = addForm(static_cast<WINDOW_ID>(c.id));
    _harness.step();
    // Capture starts once the form is up, so the log line checked below has to come from the key
    // press.
    engine::LogCapture log;

    _harness.pressBack();

    EXPECT_TRUE(log.contains("Form::onKeyReleased   _ID=" + std::to_string(c.id)));
    EXPECT_EQ(hostCalls("ExitAD"), c.action == BackAction::EXIT_AD ? 1 : 0);
    EXPECT_EQ(_goBackPosts, c.action == BackAction::GO_BACK_MENU ? 1 : 0);
    // A close by the back key passes a null sender, so the expected list holds one null entry and
    // is not empty.
    EXPECT_EQ(form->closedBy, c.action == BackAction::CLOSE_FORM ? std::vector<engine::Ref*>{nullptr}
                                                                 : std::vector<engine::Ref*>{});
    // The key is consumed for every id in the table, even where the expected action is NOTHING.
    EXPECT_TRUE(_keysBelow.empty());
}

// Ids next to each other can differ, so the table pairs them: 45 goes back to the menu while 46
// does nothing, and 13 closes the form while 12 and 14 do nothing.
INSTANTIATE_TEST_SUITE_P(
    Ids, FormBackKey,
    ::testing::Values(BackCase{0, BackAction::EXIT_AD}, BackCase{1, BackAction::EXIT_AD},
                      BackCase{5, BackAction::GO_BACK_MENU}, BackCase{20, BackAction::GO_BACK_MENU},
                      BackCase{23, BackAction::GO_BACK_MENU}, BackCase{30, BackAction::GO_BACK_MENU},
                      BackCase{33, BackAction::GO_BACK_MENU}, BackCase{40, BackAction::GO_BACK_MENU},
                      BackCase{45, BackAction::GO_BACK_MENU}, BackCase{50, BackAction::GO_BACK_MENU},
                      BackCase{53, BackAction::GO_BACK_MENU}, BackCase{60, BackAction::GO_BACK_MENU},
                      BackCase{63, BackAction::GO_BACK_MENU}, BackCase{70, BackAction::GO_BACK_MENU},
                      BackCase{74, BackAction::GO_BACK_MENU}, BackCase{13, BackAction::CLOSE_FORM},
                      BackCase{2, BackAction::NOTHING}, BackCase{3, BackAction::NOTHING},
                      BackCase{4, BackAction::NOTHING}, BackCase{6, BackAction::NOTHING},
                      BackCase{11, BackAction::NOTHING}, BackCase{12, BackAction::NOTHING},
                      BackCase{14, BackAction::NOTHING}, BackCase{24, BackAction::NOTHING},
                      BackCase{46, BackAction::NOTHING}, BackCase{54, BackAction::NOTHING},
                      BackCase{75, BackAction::NOTHING}));

// Id 5 posts the notification on the back key, so the zero count here shows that the key decides,
// not the id alone.
TEST_F(FormKeyTest, OtherKeysAreLoggedAndPassOn) {
    TestForm* form = addForm(WINDOW_ID_HALL);
    engine::LogCapture log;
    releaseKey(KeyCode::ENTER);
    EXPECT_EQ(form->keys, std::vector<KeyCode>{KeyCode::ENTER});
    EXPECT_TRUE(log.contains("Form::onKeyReleased   _ID=5"));
    EXPECT_EQ(_goBackPosts, 0);
    EXPECT_EQ(_keysBelow, std::vector<KeyCode>{KeyCode::ENTER});
}

// The basement form would post the notification if it heard the key, as the next test shows, so a
// zero count confirms that the form at z order 10 stopped it.
TEST_F(FormKeyTest, TopmostFormHearsTheBackKeyAndStopsIt) {
    TestForm* hub = addForm(WINDOW_ID_BASEMENT, true, 1);
    TestForm* popup = addForm(WINDOW_ID_WELLDONE, true, 10);
    _harness.pressBack();
    EXPECT_EQ(popup->keys, std::vector<KeyCode>{KeyCode::BACK});
    EXPECT_TRUE(hub->keys.empty());
    EXPECT_EQ(_goBackPosts, 0);
}

TEST_F(FormKeyTest, FormWithBackKeyDisabledLetsTheKeyThrough) {
    TestForm* hub = addForm(WINDOW_ID_BASEMENT, true, 1);
    TestForm* menu = addForm(WINDOW_ID_NAV_MENU, false, 3);
    _harness.pressBack();
    // TestForm records a key before the base class sees it, so an empty list means the disabled
    // form was not called at all.
    EXPECT_TRUE(menu->keys.empty());
    EXPECT_EQ(hub->keys, std::vector<KeyCode>{KeyCode::BACK});
    EXPECT_EQ(_goBackPosts, 1);
}

TEST_F(FormKeyTest, FormOffTheStageHearsNoKey) {
    // The scene holds the other lasting reference, so without this RefPtr the form could be
    // destroyed on removal and could not be added again.
    engine::RefPtr<TestForm> form(addForm(WINDOW_ID_HALL));
    form->removeFromParentAndCleanup(false);
    _harness.pressBack();
    EXPECT_TRUE(form->keys.empty());
    EXPECT_EQ(_keysBelow, std::vector<KeyCode>{KeyCode::BACK});

    _scene->addChild(form.get());
    _harness.pressBack();
    EXPECT_EQ(form->keys, std::vector<KeyCode>{KeyCode::BACK});
    // The one entry is left from the first press. The form, back on the stage, consumed the
    // second.
    EXPECT_EQ(_keysBelow.size(), 1u);
}

// Banner requests: one per construction, and one more on entering the stage for the listed ids.
struct BannerCase {
    int id;
    int requestsOnEnter;
};

class FormBanner : public FormTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(FormBanner, HiddenOnConstructionAndForListedIdsOnEnter) {
    // The form is created but not yet on the scene, so the first check counts the construction
    // alone.
    engine::RefPtr<TestForm> form(TestForm::create(static_cast<WINDOW_ID>(GetParam().id)));
    EXPECT_EQ(hostCalls("hideBannerAD"), 1);
    _scene->addChild(form.get());
    // The count runs on from construction: id 0 reaches 1 + 1 = 2, while id 5 stays at 1 + 0 = 1.
    EXPECT_EQ(hostCalls("hideBannerAD"), 1 + GetParam().requestsOnEnter);
}

INSTANTIATE_TEST_SUITE_P(Ids, FormBanner,
                         ::testing::Values(BannerCase{0, 1}, BannerCase{1, 1}, BannerCase{2, 1},
                                           BannerCase{3, 1}, BannerCase{4, 1}, BannerCase{6, 1},
                                           BannerCase{11, 1}, BannerCase{12, 1}, BannerCase{13, 1},
                                           BannerCase{31, 1}, BannerCase{41, 1}, BannerCase{43, 1},
                                           BannerCase{51, 1}, BannerCase{52, 1}, BannerCase{63, 1},
                                           BannerCase{75, 1}, BannerCase{5, 0}, BannerCase{14, 0},
                                           BannerCase{20, 0}, BannerCase{32, 0}, BannerCase{42, 0},
                                           BannerCase{62, 0}, BannerCase{70, 0}, BannerCase{73, 0}));

TEST_F(FormTest, HostCallsOfTheForm) {
    TestForm* form = addForm(WINDOW_ID_PARLOUR);
    form->showPopAD();
    form->hideBanner();
    EXPECT_EQ(hostCalls("showPopAD"), 1);
    // One request comes from construction and one from the hideBanner call, so entering the stage
    // adds none for this id.
    EXPECT_EQ(hostCalls("hideBannerAD"), 2);
}

} // namespace
