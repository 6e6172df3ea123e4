/*
 * Plays the stairs repair: two nails are pulled from the broken stair, bugs are squashed in a
 * close-up, a new stair is fitted and its two nails are screwed in. Some tests jump straight to
 * the close-up with prepareTools4(), while the last one plays every step up to the popup. Nails
 * and bugs carry their progress in their tags, and a bug at 0 is squashed. Strokes and taps need
 * the right moment, so the helpers wait for tools to settle and for bugs to come out.
 */
#include "GUI/Rooms/Basement/BasementStairsForm.h"
#include "UI/ImageView.h"
#include "game/rooms/RoomTestSupport.h"

#include <set>

using namespace engine;
using roomtest::contains;
using roomtest::countOf;

namespace {
constexpr int SOUND_STAIR_OUT = 201;
constexpr int SOUND_STAIR_FITTED = 507;

// Both ends count, so 204 to 206 covers three ids.
int inRange(const std::vector<int>& ids, int first, int last) {
    return static_cast<int>(
        std::count_if(ids.begin(), ids.end(), [=](int id) { return id >= first && id <= last; }));
}
} // namespace

class BasementStairsTest : public roomtest::RoomTest {
protected:
    BasementStairsTest() {
        Player::getInstance()->startFixSubModule(WINDOW_ID_BASEMENT_STAIRS);
        _form = BasementStairsForm::create();
        _scene->addChild(_form);
        _harness.step();
    }
    // Both stairs have nails with the same names, so the stair is found first and the nail inside
    // it.
    Node* nail(const std::string& stair, int n) {
        return find("Img_Nail_" + std::to_string(n), find(stair, find("Panel_Item")));
    }
    const std::string& picture(Node* node) { return dynamic_cast<ui::ImageView*>(node)->getRenderFile(); }
    // One stroke anywhere: a screwdriver settled on its nail turns once.
    void stroke() {
        _harness.drag(Vec2(150, 500), Vec2(350, 500), 0.25f, 8);
        _harness.advance(0.7f);
    }
    void screwdriverOnto(Node* target) {
        dragOnto(_form->kit().currentWidget()->_placeholder, target);
        // Gives the screwdriver time to settle on the nail, because a stroke turns it only from
        // there.
        _harness.advance(1.2f);
    }
    // Taps every live bug while the wave shows it; waves until all are squashed.
    void squashAll() {
        // One pass lasts 0.7 s plus 2.2 s, or 2.9 s. Ten passes are the limit, so a bug that can't
        // be squashed ends in a failed check, not an endless loop.
        for (int wave = 0; wave < 10 && !_form->bugs().empty(); ++wave) {
            _harness.advance(0.7f);
            // Works on a copy, because a tap can take bugs out of the form's own list during the
            // loop.
            std::vector<ui::ImageView*> bugs = _form->bugs();
            for (ui::ImageView* bug : bugs)
                if (bug->getTag() > 0 && bug->getScale() > 0.5f) {
                    _harness.tap(centre(bug));
                    // Leaves at once after the last squash, so a caller can time what follows from
                    // that moment.
                    if (_form->bugs().empty())
                        return;
                }
            _harness.advance(2.3f - 0.1f);
        }
    }
    void unscrewBrokenStair() {
        _harness.advance(1.6f);
        screwdriverOnto(nail("Img_Stair_Bad", 2));
        stroke();
        stroke();
        // After nail 2 is out, 1.0 s passes before the next step and 1.0 s more while the
        // screwdriver flies to nail 1. The next two strokes then need no drag.
        _harness.advance(1.0f + 1.0f);
        stroke();
        stroke();
        _harness.advance(1.0f);
    }
    BasementStairsForm* _form = nullptr;
};

TEST_F(BasementStairsTest, FirstScrewdriverPullsBothNailsAndMovesOnByItself) {
    _harness.advance(1.6f);
    ItemWidget* screwdriver = _form->kit().currentWidget();
    ASSERT_NE(screwdriver, nullptr);
    Node* second = nail("Img_Stair_Bad", 2);
    screwdriverOnto(second);
    // A nail takes two strokes: the first leaves its tag at 1 and changes its picture, the second
    // hides it.
    stroke();
    EXPECT_EQ(second->getTag(), 1);
    EXPECT_EQ(picture(second), "imgs/basement/stairs/stair_nail_2.png");
    stroke();
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(screwdriver->_placeholder->isVisible()) << "stays at the nail";
    _harness.advance(1.0f);
    EXPECT_EQ(_form->kit().stepIndex(), 1);
    _harness.advance(1.0f);
    Node* first = nail("Img_Stair_Bad", 1);
    EXPECT_LT(centre(screwdriver->_placeholder).distance(centre(first)), 60.0f) << "flew on to nail 1";
    stroke();
    stroke();
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(screwdriver->_isFinished);
    takeSounds();
    _harness.advance(1.0f);
    EXPECT_EQ(_form->kit().stepIndex(), 2);
    EXPECT_TRUE(contains(takeSounds(), SOUND_STAIR_OUT));
    _harness.advance(1.05f);
    EXPECT_EQ(_form->kit().stepIndex(), 3) << "the timeline's last frame opens the close-up";
}

TEST_F(BasementStairsTest, BugsPopFromDistinctHolesAndTheCloseUpEndsHalfASecondAfterTheLastSquash) {
    // Starts the close-up directly, without unscrewing the stair first.
    _form->prepareTools4();
    ASSERT_EQ(_form->bugs().size(), 6u);
    _harness.advance(0.7f);
    // A set keeps equal positions once, so two bugs sharing a hole would make it smaller than six.
    std::set<std::pair<float, float>> spots;
    for (ui::ImageView* bug : _form->bugs())
        spots.insert({bug->getPositionX(), bug->getPositionY()});
    EXPECT_EQ(spots.size(), 6u) << "one hole per live bug";
    EXPECT_EQ(inRange(takeSounds(), 204, 206), 1) << "one wave sound";
    ui::ImageView* first = _form->bugs().front();
    // Remembered before the tap, to show that a squashed bug stops growing or shrinking with the
    // wave.
    const float scale = first->getScale();
    _harness.tap(centre(first));
    EXPECT_EQ(first->getTag(), 0);
    EXPECT_EQ(picture(first).find("_dead") != std::string::npos, true);
    // The second tap comes before the sounds are taken, so the single squash sound covers both
    // taps.
    _harness.tap(centre(first));
    EXPECT_EQ(inRange(takeSounds(), 207, 209), 1) << "a squashed bug takes no second squash";
    _harness.advance(0.3f);
    EXPECT_EQ(first->getScale(), scale) << "it keeps the scale it had";
    _harness.advance(3.0f);
    EXPECT_EQ(first->getOpacity(), 0) << "never returns";
    squashAll();
    EXPECT_TRUE(_form->bugs().empty());
    markTime();
    // The close-up is still open 0.45 s after the last squash. By 0.9 s its panel is gone and step
    // 4 has begun.
    advanceTo(0.45f);
    EXPECT_EQ(_form->kit().stepIndex(), 3);
    advanceTo(0.9f);
    EXPECT_EQ(_form->kit().stepIndex(), 4);
    EXPECT_EQ(TestHarness::findByName(_form, "Panel_Puzzle"), nullptr);
}

TEST_F(BasementStairsTest, BugTouchCountsOnlyOnAFreshPress) {
    _form->prepareTools4();
    _harness.advance(0.7f);
    ui::ImageView* bug = _form->bugs().front();
    // The finger goes down away from the bugs and only then moves onto one, so the press itself
    // never hits it.
    _harness.touchDown(0, Vec2(20, 20));
    _harness.touchMove(0, centre(bug));
    _harness.touchUp(0, centre(bug));
    EXPECT_EQ(bug->getTag(), 1) << "sliding onto a bug does nothing";
}

TEST_F(BasementStairsTest, MoreBugsThanHolesIsLoggedNotAnEndlessDraw) {
    // With one hole fewer, the six bugs can't each have their own. The draw for a free hole has to
    // give up and log it, or this test would never end.
    find("Img_Hole_6")->removeFromParent();
    _form->prepareTools4();
    _harness.advance(0.1f);
    EXPECT_TRUE(_log.contains("more live bugs than holes"));
}

TEST_F(BasementStairsTest, PlaysFromTheBrokenStairToThePopup) {
    unscrewBrokenStair();
    _harness.advance(1.1f);
    ASSERT_EQ(_form->kit().stepIndex(), 3);
    _harness.advance(0.3f);
    squashAll();
    _harness.advance(1.0f);
    ASSERT_EQ(_form->kit().stepIndex(), 4);
    _harness.advance(1.6f);
    takeSounds();
    // The new stair is dragged to the place of Img_Stair_OK, which is visible once the flight has
    // ended.
    dragOnto(_form->kit().currentWidget()->_placeholder, find("Img_Stair_OK"));
    _harness.advance(0.8f);
    EXPECT_TRUE(contains(takeSounds(), SOUND_STAIR_FITTED));
    EXPECT_TRUE(find("Img_Stair_OK")->isVisible());
    _harness.advance(1.0f + 1.6f);
    ASSERT_EQ(_form->kit().stepIndex(), 5);
    Node* second = nail("Img_Stair_OK", 2);
    screwdriverOnto(second);
    stroke();
    EXPECT_EQ(picture(second), "imgs/basement/stairs/stair_nail_2.png");
    stroke();
    // Here the second stroke leaves the nail visible with its last picture, whereas a nail of the
    // broken stair disappears.
    EXPECT_EQ(picture(second), "imgs/basement/stairs/stair_nail_3.png");
    _harness.advance(1.0f + 1.0f);
    stroke();
    stroke();
    EXPECT_EQ(picture(nail("Img_Stair_OK", 1)), "imgs/basement/stairs/stair_nail_3.png");
    EXPECT_TRUE(nail("Img_Stair_OK", 1)->isVisible());
    EXPECT_FALSE(_services.has("welldone"));
    _harness.advance(1.05f);
    EXPECT_TRUE(_services.has("welldone"));
    EXPECT_FALSE(loggedMissingNode());
}
