/*
 * Plays a three-piece board puzzle through the kit's test layout: the board opens, pieces are
 * dropped on their slots, and the board reports that it is done. The fixture prepares a Config
 * whose callbacks record landings and count completions, and open() hands it to a new BoardPuzzle
 * inside a kit step. Timing after the last piece is measured from the mark set by the latest
 * landing, which is why placeLast stops right there and advanceTo goes on from it. Options such as
 * heldBack, popFrom and starWhenDone are set on the Config before it is moved into open().
 */
#include "GUI/Kit/BoardPuzzle.h"
#include "Effects/ParticleSystem.h"
#include "game/kit/KitTestSupport.h"

using namespace engine;
using roomtest::contains;

namespace {
constexpr int SOUND_POP = 20;
}

class BoardPuzzleTest : public kittest::KitTest {
protected:
    // Three pieces; `placed` counts and marks the time of the latest landing, `done` counts.
    BoardPuzzle::Config config() {
        BoardPuzzle::Config setup;
        setup.count = 3;
        setup.placed = [this](ItemWidget* piece, ui::Widget* slot) {
            _landings.emplace_back(piece, slot);
            markTime();
        };
        setup.done = [this] { ++_done; };
        return setup;
    }
    // The order matters: the step begins before the puzzle is built, and the hint is registered
    // before the board opens. The hint looks up _puzzle when it fires, so _puzzle must outlive any
    // hint still to come.
    void open(BoardPuzzle::Config setup) {
        kit().beginStep(1);
        _puzzle = std::make_unique<BoardPuzzle>(kit(), std::move(setup));
        kit().setHint([this] { _puzzle->showHint(); });
        _puzzle->open();
    }
    Node* panel() { return find("Panel_Puzzle"); }
    Node* board() { return find("Img_Board", panel()); }
    ui::Widget* slot(int k) { return widget("Img_Part0" + std::to_string(k), panel()); }
    ui::ImageView* piece(int k) {
        return dynamic_cast<ui::ImageView*>(find("Img_Tools" + std::to_string(k)));
    }
    // Pieces are numbered from 1, the kit's list of step tools from 0.
    ItemWidget* tool(int k) { return kit().stepTools()[static_cast<std::size_t>(k - 1)]; }
    void place(int k) { drop(piece(k), slot(k)); }
    // Dropped, and time stepped only until it lands (the mark).
    void placeLast(int k) {
        // Stepping frame by frame ends on the frame of the landing, so later times count from
        // there. The limit of 120 frames turns a piece that never lands into a failed check and
        // not an endless loop.
        const std::size_t before = _landings.size();
        dragOnto(piece(k), slot(k));
        for (int frame = 0; frame < 120 && _landings.size() == before; ++frame)
            _harness.step();
        ASSERT_EQ(_landings.size(), before + 1);
    }
    int starsOnForm() const {
        int stars = 0;
        // A star is recognised as a particle system at z-order 100 directly on the form; other
        // particles are not counted.
        for (Node* child : _form->getChildren())
            if (dynamic_cast<ParticleSystem*>(child) && child->getLocalZOrder() == 100)
                ++stars;
        return stars;
    }

    std::unique_ptr<BoardPuzzle> _puzzle;
    std::vector<std::pair<ItemWidget*, ui::Widget*>> _landings;
    int _done = 0;
};

TEST_F(BoardPuzzleTest, BoardPopsOutOfTheBrokenPartAndClosesBackIntoIt) {
    BoardPuzzle::Config setup = config();
    setup.popFrom = find("Img_Broken");
    setup.popBack = true;
    open(std::move(setup));
    // The part sits at (200, 150) in a panel placed at (100, 100).
    const Vec2 part(300, 250), home(480, 380);
    EXPECT_TRUE(panel()->isVisible());
    // Before any time passes the board already sits on the part at scale 0; it then needs up to
    // 0.55 s to reach its place and full size.
    EXPECT_EQ(board()->getPosition(), part);
    EXPECT_EQ(board()->getScale(), 0.0f);
    EXPECT_TRUE(contains(takeSounds(), SOUND_POP));
    _harness.advance(0.55f);
    EXPECT_EQ(board()->getPosition(), home);
    EXPECT_EQ(board()->getScale(), 1.0f);

    place(3);
    place(1);
    placeLast(2);
    // Empties the record, so that a pop sound found below belongs to the closing and not to the
    // opening.
    takeSounds();
    advanceTo(0.45f);
    EXPECT_FALSE(contains(takeSounds(), SOUND_POP)) << "the board waits 0.5 s after the last piece";
    advanceTo(0.55f);
    EXPECT_TRUE(contains(takeSounds(), SOUND_POP));
    // The board sets off at about 0.5 s and has closed by 0.85 s. At 0.75 s it is still moving,
    // and done must wait for it.
    advanceTo(0.75f);
    EXPECT_EQ(_done, 0);
    EXPECT_LT(board()->getPositionX(), home.x) << "on its way back into the part";
    EXPECT_LT(board()->getPositionY(), home.y);
    advanceTo(0.85f);
    EXPECT_EQ(_done, 1);
    EXPECT_EQ(TestHarness::findByName(_scene, "Panel_Puzzle"), nullptr)
        << "the panel goes once it has closed";
    EXPECT_EQ(starsOnForm(), 0);
}

TEST_F(BoardPuzzleTest, EachPieceFitsOnlyItsOwnSlotInAnyOrder) {
    open(config());
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(slot(k)->getTag(), 1) << k;
    const Vec2 start = piece(1)->getPosition();
    // A wrong slot must leave no trace: no landing, and a piece that is visible, unfinished and
    // back where it started.
    drop(piece(1), slot(2));
    EXPECT_TRUE(_landings.empty());
    EXPECT_TRUE(piece(1)->isVisible());
    EXPECT_EQ(piece(1)->getPosition(), start) << "flown home";
    EXPECT_FALSE(tool(1)->_isFinished);

    place(2);
    place(1);
    ASSERT_EQ(_landings.size(), 2u);
    // Landings are reported in the order of placing, each with its own slot, whatever the piece
    // numbers are.
    EXPECT_EQ(_landings[0], std::make_pair(tool(2), slot(2)));
    EXPECT_EQ(_landings[1], std::make_pair(tool(1), slot(1)));
    for (int k : {1, 2}) {
        EXPECT_FALSE(piece(k)->isVisible()) << k;
        EXPECT_TRUE(tool(k)->_isFinished) << k;
        EXPECT_FALSE(tool(k)->isEnabled()) << k;
    }
    EXPECT_EQ(_done, 0);
}

TEST_F(BoardPuzzleTest, HeldBackPieceWaitsWithItsSlotAndTheHintNeverPointsAtIt) {
    BoardPuzzle::Config setup = config();
    setup.heldBack = 3;
    // Slots then carry their own number as tag in place of the usual 1.
    setup.slotTagIsNumber = true;
    open(std::move(setup));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(slot(k)->getTag(), k);
    EXPECT_FALSE(piece(3)->isVisible());
    EXPECT_FALSE(tool(3)->isEnabled());
    EXPECT_FALSE(slot(3)->isVisible());
    _harness.advance(0.55f);

    const Vec2 slot3 = GTools::getInstance()->toWorldPoint(slot(3));
    // The hint may start from either loose piece, so several rounds are run, and each accepts
    // piece 1 or 2 as long as the slot matches.
    for (int round = 0; round < 6; ++round) {
        _services.calls.clear();
        // Restarts the 1.5 s wait, so the two checks fall at 1.45 s and 1.55 s of this round.
        kit().rearmHint();
        _harness.advance(1.45f);
        EXPECT_FALSE(_services.has("slide")) << "1.5 s after the last action";
        _harness.advance(0.1f);
        ASSERT_TRUE(_services.has("slide"));
        EXPECT_NE(_services.slideTo, slot3);
        const bool fromOne = _services.slideFrom == GTools::getInstance()->toWorldPoint(piece(1));
        EXPECT_EQ(_services.slideTo, GTools::getInstance()->toWorldPoint(slot(fromOne ? 1 : 2)));
    }

    place(1);
    EXPECT_FALSE(piece(3)->isVisible()) << "piece 2 is still loose";
    place(2);
    EXPECT_TRUE(piece(3)->isVisible());
    EXPECT_TRUE(tool(3)->isEnabled());
    EXPECT_TRUE(slot(3)->isVisible());
    placeLast(3);
    advanceTo(0.85f);
    EXPECT_EQ(_done, 1);

    // Slides from the earlier rounds are still recorded and would hide whether this call adds one.
    _services.calls.clear();
    _puzzle->showHint();
    EXPECT_FALSE(_services.has("slide")) << "no piece left";
}

TEST_F(BoardPuzzleTest, BoardWithoutAPartPopsInPlaceAndTheStarFollowsTheLastPieceWhereAsked) {
    BoardPuzzle::Config setup = config();
    setup.starWhenDone = true;
    // Read before opening, because without popFrom the board must open at its layout position.
    const Vec2 home = board()->getPosition();
    open(std::move(setup));
    EXPECT_EQ(board()->getPosition(), home);
    _harness.advance(0.55f);
    place(1);
    place(2);
    EXPECT_EQ(starsOnForm(), 0);
    placeLast(3);
    // The star is there on the frame of the landing, ahead of done, which follows within 0.85 s.
    EXPECT_EQ(starsOnForm(), 1);
    advanceTo(0.85f);
    EXPECT_EQ(_done, 1);
}

TEST_F(BoardPuzzleTest, WithoutItsPanelThePuzzleIsDoneAtOnce) {
    BoardPuzzle::Config setup = config();
    setup.panelName = "Panel_Missing";
    open(std::move(setup));
    // A missing panel is logged and done is still called once, so the room's step can go on.
    EXPECT_EQ(_done, 1);
    EXPECT_TRUE(_log.contains("ui/UI_TestBoard.csb: no node \"Panel_Missing\""));
}
