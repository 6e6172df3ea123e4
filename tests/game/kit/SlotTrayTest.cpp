/*
 * Drags numbered parts from a tray onto slots and checks which drops count, when the tray is done
 * and where the hint hand points. Each test fills a config, hands it to start, which builds the
 * tray and registers its hint with the kit, and then works through drop. Results are read from
 * slot tags, visibility and pictures, from _done and from the recorded slides. A slot's tag is 1
 * by default while it is free and 0 once it is filled.
 */
#include "GUI/Kit/SlotTray.h"
#include "game/kit/KitTestSupport.h"

using namespace engine;
using roomtest::countOf;

namespace {
constexpr int SOUND_PLACED = 508;
}

class SlotTrayTest : public kittest::KitTest {
protected:
    SlotTrayTest() : KitTest("ui/UI_TestSlotTray.csb") {}
    // Parts are looked up inside the tray and slots inside their panel, so a node of the same name
    // elsewhere in the layout is not picked up.
    Node* part(int n) { return find("Img_Tools_" + std::to_string(n), find("Img_Tray")); }
    ui::ImageView* slot(int n) { return image("Img_Slot_" + std::to_string(n), find("Panel_Slots")); }
    ItemWidget* tool(int n) { return _tray->part(n); }
    Vec2 world(const Node* node) { return GTools::getInstance()->toWorldPoint(node); }
    SlotTray::Config config(int slots) {
        SlotTray::Config config;
        config.tray = find("Img_Tray");
        config.parts = 4;
        for (int n = 1; n <= slots; ++n)
            config.slots.push_back(slot(n));
        // Counts the calls instead of setting a flag, so a second finish would show as 2.
        config.done = [this] { ++_done; };
        return config;
    }
    // Takes the config by value and moves it into the tray, so slots and callbacks must be set
    // before the call. The hint lambda reads _tray only when the kit asks for a hint, after build
    // has run.
    void start(SlotTray::Config config) {
        _tray = std::make_unique<SlotTray>(kit(), std::move(config));
        _tray->build();
        kit().setHint([this] { _tray->showHint(); });
    }
    // A dropped part flies onto its slot before it counts.
    void drop(int n, const Vec2& at) {
        // The drag starts at the part's present centre. A part that is hidden or already out of
        // play gets the same touches, which lets tests prove that it ignores them.
        _harness.drag(centre(part(n)), at, 0.3f, 8);
        _harness.advance(0.8f);
    }
    void drop(int n, const Node* onto) { drop(n, centre(onto)); }
    std::unique_ptr<SlotTray> _tray;
    int _done = 0;
};

TEST_F(SlotTrayTest, AnyFreeSlotEndsWithTheLastPartThoughSlotsStayEmptyAndAFilledSlotTakesNoSecond) {
    SlotTray::Config settings = config(6);
    settings.choice = SlotTray::SlotChoice::ANY_FREE_SLOT;
    settings.slotTakesPicture = true;
    settings.placedSound = SOUND_PLACED;
    // Hidden at the start, so a slot that becomes visible can only have been filled.
    for (int n = 1; n <= 6; ++n)
        slot(n)->setVisible(false);
    start(std::move(settings));
    // The point halfway between slots 1 and 2 lets a dropped part reach both, so the tray has to
    // choose. The second drop at the same point must then go to slot 2.
    const Vec2 overlap = (centre(slot(1)) + centre(slot(2))) * 0.5f;

    drop(1, overlap);
    EXPECT_TRUE(slot(1)->isVisible()) << "the lower-numbered of two free slots";
    EXPECT_EQ(slot(1)->getTag(), 0);
    EXPECT_EQ(slot(1)->getRenderFile(), "imgs/test/part_1.png");
    EXPECT_FALSE(slot(2)->isVisible());
    EXPECT_EQ(countOf(takeSounds(), SOUND_PLACED), 1);
    drop(2, overlap);
    EXPECT_EQ(slot(1)->getRenderFile(), "imgs/test/part_1.png") << "a filled slot takes no second part";
    EXPECT_EQ(slot(2)->getRenderFile(), "imgs/test/part_2.png");

    // Empties the sound list, so the zero counted after the missed drop is not spoiled by part 2.
    takeSounds();
    drop(3, find("Img_Board"));
    EXPECT_TRUE(part(3)->isVisible()) << "released away from every free slot";
    EXPECT_FALSE(tool(3)->_isFinished);
    EXPECT_EQ(countOf(takeSounds(), SOUND_PLACED), 0);
    _harness.advance(1.0f);
    ASSERT_TRUE(_services.has("slide"));
    // Parts 3 and 4 and slots 3 to 6 are still open, and the hint may join any of these parts to
    // any of these slots, so the test accepts each pair.
    const std::vector<Vec2> freeSlots = {world(slot(3)), world(slot(4)), world(slot(5)), world(slot(6))};
    EXPECT_NE(std::find(freeSlots.begin(), freeSlots.end(), _services.slideTo), freeSlots.end());
    EXPECT_TRUE(_services.slideFrom == world(part(3)) || _services.slideFrom == world(part(4)));

    drop(3, slot(5));
    EXPECT_EQ(_done, 0);
    drop(4, slot(6));
    EXPECT_EQ(_done, 1) << "four parts in six slots";
    EXPECT_TRUE(_tray->isDone());
    // The parts went to slots 1, 2, 5 and 6. Slots 3 and 4 stay hidden because the tray ends with
    // its parts, not with its slots.
    EXPECT_FALSE(slot(3)->isVisible());
    EXPECT_FALSE(slot(4)->isVisible());
    // Earlier hints are already in the record, so the count before and after is compared.
    const int slides = _services.count("slide");
    _tray->showHint();
    EXPECT_EQ(_services.count("slide"), slides) << "no part left to point at";
}

TEST_F(SlotTrayTest, AnyFreeSlotAlsoEndsWhenEverySlotIsFilledAndThePartsLeftTakeNoMoreTouches) {
    SlotTray::Config settings = config(3);
    settings.choice = SlotTray::SlotChoice::ANY_FREE_SLOT;
    start(std::move(settings));
    // Part and slot numbers differ on purpose: 1 goes to 3, 2 to 1 and 4 to 2, which leaves part 3
    // over.
    drop(1, slot(3));
    drop(2, slot(1));
    EXPECT_EQ(_done, 0);
    drop(4, slot(2));
    EXPECT_EQ(_done, 1) << "three slots for four parts";
    EXPECT_FALSE(tool(3)->_isFinished);

    // The next step works on a filled slot again: the part left over takes no touch, fills nothing.
    slot(1)->setTag(1);
    // With its tag back at 1 the slot looks free, so only the finished state of the tray can keep
    // part 3 from filling it.
    drop(3, slot(1));
    EXPECT_EQ(_done, 1);
    EXPECT_EQ(slot(1)->getTag(), 1);
    EXPECT_FALSE(tool(3)->_isFinished);
}

class SlotTrayHeldBackTest : public SlotTrayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SlotTrayHeldBackTest, APartFitsOnlyItsOwnSlotAndTheHeldBackOneComesInAfterTheRoomsReaction) {
    const bool slotsShown = GetParam();
    for (int n = 1; n <= 4; ++n)
        slot(n)->setVisible(slotsShown);
    SlotTray::Config settings = config(4);
    // Part 4 waits for parts 1, 2 and 3. They are dropped in the order 3, 1, 2 below, so the
    // release depends on the whole set and not on which part comes last.
    settings.heldBack = {{4, {1, 2, 3}}};
    // Filled by the placed callback through a reference, one entry for each part that lands. The
    // rejected drops of parts 4 and 1 add nothing.
    std::vector<bool> fourthShownWhenPlaced;
    settings.placed = [&](ItemWidget*, ui::Widget*) {
        fourthShownWhenPlaced.push_back(part(4)->isVisible());
    };
    start(std::move(settings));
    EXPECT_FALSE(part(4)->isVisible());
    EXPECT_FALSE(slot(4)->isVisible()) << "the waiting part's slot is out of play too";

    drop(4, slot(4));
    EXPECT_FALSE(tool(4)->_isFinished) << "a hidden part takes no touch";
    drop(1, slot(2));
    EXPECT_FALSE(tool(1)->_isFinished) << "another part's slot";
    EXPECT_EQ(slot(2)->getTag(), 1);
    drop(3, slot(3));
    drop(1, slot(1));
    EXPECT_FALSE(part(4)->isVisible());
    drop(2, slot(2));
    // Three entries, all false: even for the third part the callback runs before part 4 is shown,
    // so a room can react first.
    EXPECT_EQ(fourthShownWhenPlaced, std::vector<bool>({false, false, false}));
    EXPECT_TRUE(part(4)->isVisible());
    EXPECT_EQ(slot(4)->isVisible(), slotsShown) << "the slot back as it was";
    EXPECT_TRUE(slot(1)->isVisible());
    EXPECT_EQ(_done, 0);

    // Only part 4 and slot 4 are left, so both ends of the slide can be checked exactly.
    _harness.advance(1.5f);
    ASSERT_TRUE(_services.has("slide"));
    EXPECT_EQ(_services.slideFrom, world(part(4)));
    EXPECT_EQ(_services.slideTo, world(slot(4)));
    drop(4, slot(4));
    EXPECT_EQ(_done, 1);
}

INSTANTIATE_TEST_SUITE_P(SlotsShownOrHidden, SlotTrayHeldBackTest, ::testing::Bool());

TEST_F(SlotTrayTest, SlotsStartWithTheirConfiguredTags) {
    struct Case {
        SlotTray::SlotTags tags;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {SlotTray::SlotTags::ONE, {1, 1, 1, 1}},
        {SlotTray::SlotTags::NUMBER, {1, 2, 3, 4}},
        {SlotTray::SlotTags::FROM_LAYOUT, {7, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        // Set again on each pass because the tray before it may have rewritten the tags. 7 is a
        // value that neither ONE nor NUMBER gives to four slots, so it proves that FROM_LAYOUT
        // left them alone.
        for (int n = 1; n <= 4; ++n)
            slot(n)->setTag(7);
        SlotTray::Config settings = config(4);
        settings.slotTags = c.tags;
        SlotTray tray(kit(), std::move(settings));
        tray.build();
        std::vector<int> tags;
        for (int n = 1; n <= 4; ++n)
            tags.push_back(slot(n)->getTag());
        EXPECT_EQ(tags, c.expected);
    }
}

TEST_F(SlotTrayTest, TheHandGoesToTheNamedNodeAndThePartsTakeTheirTouchScale) {
    SlotTray::Config settings = config(6);
    settings.choice = SlotTray::SlotChoice::ANY_FREE_SLOT;
    // Six slots are free, yet the slide must end at the board: a named node goes before the choice
    // of a slot.
    settings.hintTo = find("Img_Board");
    settings.touchScale = 0.6f;
    start(std::move(settings));
    EXPECT_FLOAT_EQ(tool(2)->_touchScale, 0.6f);
    _tray->showHint();
    ASSERT_TRUE(_services.has("slide"));
    EXPECT_EQ(_services.slideTo, world(find("Img_Board")));
}
