/*
 * Exercises the GTools singleton group by group: world coordinates, layout codes, pixel reads, ad
 * rectangles, random choices, narrator lines, text and list helpers, cached animations and the
 * screen flash. Most fixtures build on WindowFixture, whose window size and captured log lines let
 * a test check both a result and the message that goes with a refused call. Tests of random
 * behaviour seed the shared generator, work out the expected draws, then seed it again before
 * calling the tool. Fixtures that plug something into a singleton, such as a host bridge, a
 * narrator callback or cached frames, take it out again in TearDown.
 */
#include "game/common/WindowFixture.h"
#include "game/sdk/RecordingHost.h"

#include "Common/GTools.h"
#include "Platform/FileUtils.h"
#include "Platform/Random.h"
#include "Render/Animation.h"
#include "Render/AnimationCache.h"
#include "Render/Image.h"
#include "Render/SpriteFrameCache.h"
#include "Render/TextureCache.h"
#include "SDK/KivSDK.h"
#include "Scene/Node.h"
#include "Scene/Scene.h"
#include "Testing/LogCapture.h"
#include "Testing/TestHarness.h"
#include "UI/Layout.h"

#include "Audio/AudioEngine.h"
#include "Audio/RecordingAudioBackend.h"
#include "Data/ConfigDataCenter.h"
#include "Entity/SoundList.h"
#include "game/data/DataTestSupport.h"
#include <functional>

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

GTools* tools() {
    return GTools::getInstance();
}

engine::Node* nodeAt(float x, float y) {
    auto* node = engine::Node::create();
    node->setPosition(x, y);
    return node;
}

// ---------------------------------------------------------------- world points and rectangles

class GToolsWorldTest : public WindowFixture {
protected:
    // Builds root at the origin with a parent at (100, 50) scaled by 2, so a child at (x, y) lands
    // at (100 + 2x, 50 + 2y) in the world unless root is moved.
    void SetUp() override {
        WindowFixture::SetUp();
        root = nodeAt(0, 0);
        parent = nodeAt(100, 50);
        parent->setScale(2.0f);
        root->addChild(parent);
    }
    engine::Node* root = nullptr;
    engine::Node* parent = nullptr;
};

TEST_F(GToolsWorldTest, PointGoesThroughEveryAncestor) {
    auto* child = nodeAt(10, 20);
    parent->addChild(child);
    // Moving root after the tree is built shows that the ancestors are read at the time of the
    // call: x is 5 + 100 + 2 * 10 = 125 and y is 5 + 50 + 2 * 20 = 95.
    root->setPosition(5, 5);
    EXPECT_EQ(tools()->toWorldPoint(child), engine::Vec2(125, 95));
}

TEST_F(GToolsWorldTest, PointOfANodeWithoutParentIsItsPosition) {
    EXPECT_EQ(tools()->toWorldPoint(root), engine::Vec2(0, 0));
    // The second node is in no tree at all, so there is no ancestor to apply and its own position
    // comes back.
    EXPECT_EQ(tools()->toWorldPoint(nodeAt(7, 8)), engine::Vec2(7, 8));
}

TEST_F(GToolsWorldTest, RectIsTheContentBoxUnderTheWorldTransform) {
    auto* child = nodeAt(10, 20);
    child->setContentSize({40, 30});
    child->setAnchorPoint({0.5f, 0.5f});
    parent->addChild(child);
    // The centred anchor puts the lower corner of the 40 x 30 box at (10 - 20, 20 - 15) = (-10, 5)
    // in the parent. Scaling by 2 and adding (100, 50) gives (80, 60), and the size doubles to 80
    // x 60.
    EXPECT_EQ(tools()->toWorldRect(child), engine::Rect(80, 60, 80, 60));
}

TEST_F(GToolsWorldTest, NullNodeGivesZerosAndALogLine) {
    EXPECT_EQ(tools()->toWorldRect(nullptr), engine::Rect());
    EXPECT_EQ(tools()->toWorldPoint(nullptr), engine::Vec2());
    // The whole list is compared, so each null call must log exactly one line, in call order.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"GTools::toWorldRect: no node", "GTools::toWorldPoint: no node"}));
}

TEST_F(GToolsWorldTest, ZOrderByNameReachesDeepNodesAndIgnoresUnknownNames) {
    auto* deep = engine::Node::create();
    deep->setName("Panel_Tools");
    parent->addChild(deep);
    // The named node is a grandchild of root, so looking only at direct children would miss it.
    tools()->setWidgetZOrder(root, "Panel_Tools", 90);
    EXPECT_EQ(deep->getLocalZOrder(), 90);
    tools()->setWidgetZOrder(root, "Panel_Missing", 5);
    EXPECT_EQ(deep->getLocalZOrder(), 90);
    EXPECT_EQ(parent->getLocalZOrder(), 0);
    tools()->setWidgetZOrder(nullptr, "Panel_Tools", 1);
    // Only the null root is logged; the unknown name above changed nothing and left no line.
    EXPECT_EQ(lines, std::vector<std::string>{"GTools::setWidgetZOrder: no node"});
}

// ---------------------------------------------------------------- layout codes

struct LayoutCase {
    const char* what;
    // Wrapping each call in a function lets one table hold argument lists of different lengths
    // next to the named layout methods.
    std::function<void(engine::Node*)> apply;
    engine::Vec2 expected;
};

using GToolsLayoutTest = WindowFixture;

TEST_F(GToolsLayoutTest, LayoutCodesMoveANodeIn1024x768) {
    // The window is 64 wider and 128 taller than the 960 x 640 design space. From (900, 600),
    // moving with the right edge gives 900 + 64 = 964, moving with the top edge gives 600 + 128 =
    // 728, and the centre is (512, 384).
    setWindow(1024, 768);
    GTools* t = tools();
    // Code 1 follows the top edge and 4 the right edge, while 2 and 3 leave the node where it is.
    // Code 5 centres both axes, 6 only x and 7 only y. Code 8 is centre x with top, 9 acts like 6,
    // 10 like 7, and 11 is right with centre y. Zero or a negative code ends the list, so codes
    // after it have no effect; an unknown code such as 17 is passed over and the list goes on.
    const std::vector<LayoutCase> cases = {
        {"top and right", [t](engine::Node* n) { t->autoLayoutNode(n, 1, 4, 0); }, {964, 728}},
        {"17 skipped, centre", [t](engine::Node* n) { t->autoLayoutNode(n, 17, 5, 0); }, {512, 384}},
        {"0 alone", [t](engine::Node* n) { t->autoLayoutNode(n, 0); }, {900, 600}},
        {"0 ends the list", [t](engine::Node* n) { t->autoLayoutNode(n, 1, 0, 4); }, {900, 728}},
        {"negative ends the list", [t](engine::Node* n) { t->autoLayoutNode(n, -3, 5); }, {900, 600}},
        {"no terminator", [t](engine::Node* n) { t->autoLayoutNode(n, 4); }, {964, 600}},
        {"bottom and left", [t](engine::Node* n) { t->autoLayoutNode(n, 2, 3, 0); }, {900, 600}},
        {"centre x", [t](engine::Node* n) { t->autoLayoutNode(n, 6, 0); }, {512, 600}},
        {"centre y", [t](engine::Node* n) { t->autoLayoutNode(n, 7, 0); }, {900, 384}},
        {"8", [t](engine::Node* n) { t->autoLayoutNode(n, 8, 0); }, {512, 728}},
        {"9", [t](engine::Node* n) { t->autoLayoutNode(n, 9, 0); }, {512, 600}},
        {"10", [t](engine::Node* n) { t->autoLayoutNode(n, 10, 0); }, {900, 384}},
        {"11", [t](engine::Node* n) { t->autoLayoutNode(n, 11, 0); }, {964, 384}},
        {"layoutTop", [t](engine::Node* n) { t->layoutTop(n); }, {900, 728}},
        {"layoutRight", [t](engine::Node* n) { t->layoutRight(n); }, {964, 600}},
        {"layoutCenter", [t](engine::Node* n) { t->layoutCenter(n); }, {512, 384}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs a new node, because the edge codes shift the current position and would
        // add up on a shared one.
        engine::Node* node = nodeAt(900, 600);
        c.apply(node);
        EXPECT_EQ(node->getPosition(), c.expected);
    }
}

TEST_F(GToolsLayoutTest, EdgeCodesKeepPositionsInTheDesignWindow) {
    setWindow(960, 640);
    engine::Node* node = nodeAt(900, 600);
    // The edge codes add the difference between window and design size, which is zero here, so the
    // node must not move.
    tools()->autoLayoutNode(node, 1, 4, 0);
    EXPECT_EQ(node->getPosition(), engine::Vec2(900, 600));
}

TEST_F(GToolsLayoutTest, ScaleCodesMultiplyByTheGameScales) {
    // Different factors for x and y expose an axis mix-up.
    GAME_SCALE_X = 2.0f;
    GAME_SCALE_Y = 3.0f;
    engine::Node* scaleBoth = nodeAt(10, 20);
    engine::Node* scaleX = nodeAt(10, 20);
    engine::Node* scaleY = nodeAt(10, 20);
    engine::Node* relayout = nodeAt(10, 20);
    relayout->setContentSize({5, 6});
    tools()->autoLayoutNode(scaleBoth, 12, 0);
    tools()->autoLayoutNode(scaleX, 13, 0);
    tools()->autoLayoutNode(scaleY, 14, 0);
    // Codes 15 and 16 together multiply position and content size instead of the node scale: (10,
    // 20) becomes (20, 60), 5 x 6 becomes 10 x 18, and the scale stays 1.
    tools()->autoLayoutNode(relayout, 15, 16, 0);
    EXPECT_EQ(engine::Vec2(scaleBoth->getScaleX(), scaleBoth->getScaleY()), engine::Vec2(2, 3));
    EXPECT_EQ(engine::Vec2(scaleX->getScaleX(), scaleX->getScaleY()), engine::Vec2(2, 1));
    EXPECT_EQ(engine::Vec2(scaleY->getScaleX(), scaleY->getScaleY()), engine::Vec2(1, 3));
    EXPECT_EQ(relayout->getPosition(), engine::Vec2(20, 60));
    EXPECT_EQ(relayout->getContentSize(), engine::Size(10, 18));
    EXPECT_EQ(engine::Vec2(relayout->getScaleX(), relayout->getScaleY()), engine::Vec2(1, 1));
}

TEST_F(GToolsLayoutTest, LayoutOfAMissingNodeIsLoggedAndSkipped) {
    tools()->autoLayoutNode(nullptr, 1, 4, 0);
    tools()->layoutTop(nullptr);
    tools()->nodeReLayout(nullptr);
    // Each entry point names itself in the log, so a null node is reported once by the method that
    // was called and not again by a helper.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"GTools::autoLayoutNode: no node", "GTools::layoutTop: no node",
                                        "GTools::nodeReLayout: no node"}));
}

// ---------------------------------------------------------------- pixels

class GToolsPixelTest : public WindowFixture {
protected:
    // 3 x 2 pixels: pixel i holds (i, 10 + i, 20 + i, 30 + i), row 0 first.
    void SetUp() override {
        WindowFixture::SetUp();
        std::vector<uint8_t> rgba;
        // The four channels of a pixel differ and no two pixels are alike, so a wrong offset or a
        // swapped channel changes the colour read.
        for (uint8_t i = 0; i < 6; ++i)
            rgba.insert(rgba.end(), {i, static_cast<uint8_t>(10 + i), static_cast<uint8_t>(20 + i),
                                     static_cast<uint8_t>(30 + i)});
        image = engine::Image::create();
        ASSERT_TRUE(image->initWithRawData(3, 2, rgba.data()));
    }
    // Repeats the formula of the buffer above, so an expected colour can be given by pixel index.
    static engine::Color4B pixel(uint8_t i) { return {i, uint8_t(10 + i), uint8_t(20 + i), uint8_t(30 + i)}; }
    engine::Image* image = nullptr;
};

TEST_F(GToolsPixelTest, PointsCountFromOneAndBelowOneReadTheFirstPixel) {
    // Fractions are cut off, then each coordinate counts from 1, with anything lower taken as 1;
    // the index is (y - 1) * 3 + (x - 1). So (2.9, 1) reads pixel 1, (3, 2) reads 3 + 2 = 5, and
    // (-4, 2) reads the first pixel of the second row, 3.
    const std::vector<std::pair<engine::Vec2, uint8_t>> cases = {
        {{0.5f, 0.5f}, 0}, {{1, 1}, 0}, {{0, 0}, 0}, {{2, 1}, 1},  {{2.9f, 1}, 1},
        {{3, 1}, 2},       {{1, 2}, 3}, {{3, 2}, 5}, {{-4, 2}, 3},
    };
    for (const auto& [point, index] : cases) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        EXPECT_EQ(tools()->getSpriteColor4BByPixel(image, point), pixel(index));
    }
    // Coordinates below one are accepted silently; only those past the far edges are logged, as
    // the next test shows.
    EXPECT_TRUE(lines.empty());
}

TEST_F(GToolsPixelTest, PointsOutsideTheImageReadTransparentBlackWithALogLine) {
    // The first two points are just one past the width of 3 and the height of 2, which pins down
    // both upper limits.
    for (engine::Vec2 point : {engine::Vec2(4, 1), engine::Vec2(1, 3), engine::Vec2(100000, 100000)})
        EXPECT_EQ(tools()->getSpriteColor4BByPixel(image, point), engine::Color4B(0, 0, 0, 0));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "GTools::getSpriteColor4BByPixel: (4, 1) lies outside the 3 x 2 image");
}

TEST_F(GToolsPixelTest, AMissingOrEmptyImageReadsTransparentBlackWithALogLine) {
    EXPECT_EQ(tools()->getSpriteColor4BByPixel(nullptr, {1, 1}), engine::Color4B(0, 0, 0, 0));
    // An image that was created but never given pixels is treated and logged like a null one.
    EXPECT_EQ(tools()->getSpriteColor4BByPixel(engine::Image::create(), {1, 1}), engine::Color4B(0, 0, 0, 0));
    EXPECT_EQ(lines, std::vector<std::string>(2, "GTools::getSpriteColor4BByPixel: no image"));
}

// ---------------------------------------------------------------- native ads

class GToolsAdTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The signatures are in JNI form: five ints for the first method, four for the second,
        // both returning nothing. The arguments expected in the tests have matching lengths.
        host->offer("showNativeAdWithRect", "(IIIII)V");
        host->offer("showOptAD", "(IIII)V");
        KivSDK::getInstance()->setHostBridge(host);
    }
    void TearDown() override {
        // The SDK object outlives the test, so the bridge is taken away before the fixture goes;
        // otherwise later tests would still call into this recording host.
        KivSDK::getInstance()->setHostBridge(nullptr);
        WindowFixture::TearDown();
    }
    // Keeps the arguments in call order and drops the method names, so a test that cares which
    // method was called must look at host->calls.
    std::vector<HostArguments> calledWith() const {
        std::vector<HostArguments> arguments;
        for (const RecordingHost::Call& call : host->calls)
            arguments.push_back(call.arguments);
        return arguments;
    }
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

TEST_F(GToolsAdTest, HalfWindowAdsIn960x640) {
    setWindow(960, 640);
    GAME_DESTINY_X = 2.0f;
    GAME_DESTINY_Y = 1.5f;
    // Six calls leave only four records: types 0 to 3 each show one ad, while 4 and -1 reach no
    // host method. Half the window in device pixels is 960 / 2 * 2 = 960 across and 640 / 2 * 1.5
    // = 480 up.
    for (int type = 0; type <= 4; ++type)
        tools()->showNativeAd(type, true);
    tools()->showNativeAd(-1, false);
    EXPECT_EQ(calledWith(),
              (std::vector<HostArguments>{
                  {-1, 480, -1, 480, 0}, {-1, 0, -1, 480, 0}, {0, 0, 960, -1, 0}, {960, 0, 960, -1, 0}}));
}

TEST_F(GToolsAdTest, HalfExtentsAreTruncatedIn1024x768) {
    setWindow(1024, 768);
    GAME_DESTINY_X = 1.5f;
    GAME_DESTINY_Y = 1.33f;
    // Half the height is 768 / 2 * 1.33 = 510.72, passed on as 510 and not rounded to 511. Half
    // the width is 1024 / 2 * 1.5 = 768 exactly.
    tools()->showNativeAd(0, false);
    tools()->showNativeAd(3, false);
    EXPECT_EQ(calledWith(), (std::vector<HostArguments>{{-1, 510, -1, 510, 0}, {768, 0, 768, -1, 0}}));
}

TEST_F(GToolsAdTest, RectangleAdsAreInDevicePixels) {
    GAME_DESTINY_X = 2.0f;
    GAME_DESTINY_Y = 1.5f;
    // x and width are multiplied by 2, y and height by 1.5, and the fractions are cut: 50.7 * 1.5
    // = 76.05 becomes 76. For the second rectangle 2.5, 4.5 and 7.5 become 2, 4 and 7.
    tools()->showNativeWithRect({10.5f, 20, 100, 50.7f});
    tools()->showOptAdWithRect({1.25f, 3, 4, 5});
    ASSERT_EQ(host->calls.size(), 2u);
    EXPECT_EQ(host->calls[0].arguments, (HostArguments{21, 30, 200, 76, 0}));
    EXPECT_EQ(host->calls[1].name, "showOptAD");
    EXPECT_EQ(host->calls[1].arguments, (HostArguments{2, 4, 8, 7}));
}

// ---------------------------------------------------------------- chance and narrators

using GToolsRandomTest = WindowFixture;

TEST_F(GToolsRandomTest, RandomCountsValuesFromA) {
    // With a single value to choose from, the result is the start value whatever is drawn, so no
    // seed is needed here.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(tools()->random(5, 1), 5);
    engine::seedRandom(42);
    // The second argument is a count, not an upper bound: 3 and 4 give a value from 3 to 6.
    int expected = 3 + engine::random() % 4;
    // Puts the generator back to where the expected value was drawn; the match then holds only if
    // the tool's first draw decides the result.
    engine::seedRandom(42);
    EXPECT_EQ(tools()->random(3, 4), expected);
    EXPECT_TRUE(lines.empty());
}

TEST_F(GToolsRandomTest, RandomWithoutValuesGivesAAndALogLine) {
    // A count of zero would be a division by zero in the remainder, so such calls return the start
    // value and log a line.
    EXPECT_EQ(tools()->random(5, 0), 5);
    EXPECT_EQ(tools()->random(5, -2), 5);
    EXPECT_EQ(lines.size(), 2u);
}

// Pairs a narrator method, held as a member pointer, with the ids it may play. The order of the
// ids matters, because the expected sequence indexes into them.
struct NarratorCase {
    const char* what;
    void (GTools::*play)();
    std::vector<int> ids;
};

class GToolsNarratorTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The callback captures this fixture while GTools lives on, so TearDown has to remove it
        // before the fixture is destroyed.
        tools()->setNarratorPlayer([this](int id) { played.push_back(id); });
    }
    void TearDown() override {
        tools()->setNarratorPlayer(nullptr);
        WindowFixture::TearDown();
    }
    std::vector<int> played;
};

TEST_F(GToolsNarratorTest, EachGroupPlaysItsIdAtRandIndex) {
    // The groups do not overlap, and the ids 1009 and 1013 belong to none of them.
    const std::vector<NarratorCase> cases = {
        {"step finish", &GTools::playRandomStepFinishNarrator, {1001, 1002, 1003, 1004, 1005}},
        {"terrible", &GTools::playRandomTerribleNarrator, {1006, 1007, 1008}},
        {"clean up", &GTools::playRandomCleanUpNarrator, {1010, 1011, 1012}},
        {"module finish", &GTools::playRandomModuleFinishNarrator, {1014, 1015, 1016}},
        {"module fixed success", &GTools::playRandomModuleFixedSuccessNarrator, {1017, 1018, 1019}},
    };
    for (const NarratorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected ids come from the same seed, one draw per line, each reduced by the group's
        // size. A tool that drew twice per call, or not at all, would fall out of step with this
        // list.
        engine::seedRandom(7);
        std::vector<int> expected;
        for (int i = 0; i < 60; ++i)
            expected.push_back(c.ids[engine::random() % c.ids.size()]);
        engine::seedRandom(7);
        played.clear();
        for (int i = 0; i < 60; ++i)
            (tools()->*c.play)();
        EXPECT_EQ(played, expected);
        // Shows that the 60 draws reached every id of the group, so the comparison above has
        // covered the whole table.
        EXPECT_EQ(std::set<int>(played.begin(), played.end()), std::set<int>(c.ids.begin(), c.ids.end()));
    }
}

TEST_F(GToolsNarratorTest, ByDefaultTheLineGoesToTheSoundManager) {
    datatest::ConfigFolder gameData(QUILLOP_SOURCE_DIR "/res");
    // The sound list is filled from the configuration before anything plays, so the narrator id
    // can be resolved to a sound.
    SoundList::getInstance()->initSoundList(ConfigDataCenter::getInstance()->sound());
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    engine::RecordingAudioBackend* recorder = backend.get();
    engine::AudioEngine::getInstance().setBackend(std::move(backend));
    // Setting no player brings back the default route, which is what this test is about.
    tools()->setNarratorPlayer(nullptr);
    tools()->playRandomTerribleNarrator();
    bool playedAnEffect = false;
    for (const auto& call : recorder->getCalls())
        playedAnEffect |= call.kind == engine::RecordingAudioBackend::Kind::PlayEffect;
    // Removing the backend ends the use of recorder, so the calls are examined first and only the
    // flag is checked afterwards.
    engine::AudioEngine::getInstance().setBackend(nullptr);
    EXPECT_TRUE(playedAnEffect);
}

// ---------------------------------------------------------------- text and lists

TEST(GToolsText, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(tools()->split("a,,b", ","), (Pieces{"a", "", "b"}));
    EXPECT_EQ(tools()->split("a,b,", ","), (Pieces{"a", "b", ""}));
    // Empty text still gives one empty piece, so the result is not an empty list.
    EXPECT_EQ(tools()->split("", ","), (Pieces{""}));
    EXPECT_EQ(tools()->split("1::2", "::"), (Pieces{"1", "2"}));
    // An empty separator cannot cut anything, so the text comes back whole as one piece.
    EXPECT_EQ(tools()->split("a,b", ""), (Pieces{"a,b"}));
}

TEST(GToolsText, PieceByIndexIsEmptyPastTheLastPiece) {
    EXPECT_EQ(tools()->getStrInPatternString("a,b", ",", 1), "b");
    // Two pieces have the indices 0 and 1, so 2 is the first index past the end; it and a negative
    // one give empty text. A caller cannot tell this apart from a piece that is itself empty.
    EXPECT_EQ(tools()->getStrInPatternString("a,b", ",", 2), "");
    EXPECT_EQ(tools()->getStrInPatternString("a,b", ",", -1), "");
}

TEST(GToolsText, SecondsAsMinutesWithinTheHour) {
    // 125 seconds are 2 * 60 + 5; the seconds are padded to two digits and the minutes are not.
    EXPECT_EQ(tools()->intToTime(125), "2:05");
    // 3725 is 3600 + 125: the full hour is dropped, so the text equals that of 125 seconds.
    EXPECT_EQ(tools()->intToTime(3725), "2:05");
    EXPECT_EQ(tools()->intToTime(610), "10:10");
    EXPECT_EQ(tools()->intToTime(0), "0:00");
}

TEST(GToolsText, ClockTexts) {
    // These read the current time, so only the form of the text and a lower bound for the number
    // can be checked.
    std::string now = tools()->currentTime();
    ASSERT_EQ(now.size(), 5u);
    EXPECT_EQ(now[2], '/');
    EXPECT_GT(tools()->currentMachineTime(), 1600000000);
}

TEST(GToolsLists, FindValueGivesTheFirstIndexOrMinusOne) {
    // The value 7 stands at indices 1 and 2, and the lower one is returned.
    EXPECT_EQ(tools()->findValueInList({4, 7, 7}, 7), 1);
    EXPECT_EQ(tools()->findValueInList({4, 7}, 9), -1);
    EXPECT_EQ(tools()->findValueInList({}, 0), -1);
}

TEST(GToolsLists, RandomIndicesAreDistinctAndOnlyForFewerThanTheList) {
    const std::vector<int> list = {10, 20, 30, 40, 50};
    engine::seedRandom(3);
    std::vector<int> indices = tools()->randomIndexFromList(list, 4);
    // Stops the test on a wrong size, as reading the first and last element of an empty set below
    // would be undefined.
    ASSERT_EQ(indices.size(), 4u);
    std::set<int> distinct(indices.begin(), indices.end());
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_GE(*distinct.begin(), 0);
    // The results are positions in the list and not its values, so with five entries they lie
    // between 0 and 4.
    EXPECT_LE(*distinct.rbegin(), 4);
    // Asking for as many indices as there are entries gives nothing at all, not a shuffled list;
    // four is the most this list can yield.
    EXPECT_TRUE(tools()->randomIndexFromList(list, 5).empty());
    EXPECT_TRUE(tools()->randomIndexFromList(list, 0).empty());
    EXPECT_TRUE(tools()->randomIndexFromList({}, 1).empty());
}

TEST(GToolsAds, RandomPopAdIsAlwaysAllowed) {
    EXPECT_TRUE(tools()->canShowRandomPopAd());
}

// ---------------------------------------------------------------- animations

// The frames walk01..walk03, hop01 and hop03 in the sprite-frame cache; caches emptied afterwards.
class GToolsAnimationTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        // The sheet is given by a relative name, so the fixture folder must be on the search path
        // before it is loaded.
        engine::FileUtils::getInstance().setSearchPaths({QUILLOP_SOURCE_DIR "/tests/fixtures/common"});
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/frames.plist"));
        // Forgets whatever was logged while loading, so the tests count only lines from the tool
        // calls.
        lines.clear();
    }
    void TearDown() override {
        // These are all the cache keys the tests pass to addAnimation. A test that adds one under
        // a new key must list it here, or it stays in the shared cache.
        for (const char* name : {"walk", "hop", "none"})
            engine::AnimationCache::getInstance().removeAnimation(name);
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
        WindowFixture::TearDown();
    }
    static engine::Animation* cached(const std::string& name) {
        return engine::AnimationCache::getInstance().getAnimation(name);
    }
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    std::vector<std::string> savedPaths;
};

TEST_F(GToolsAnimationTest, FramesBelowTheCountUpToTheFirstMissingOne) {
    struct Case {
        const char* prefix;
        int count;
        std::vector<std::string> frames;
    };
    // Frame names are the prefix and a two-digit number from 01, and the count itself is excluded:
    // 4 asks for 01 to 03. The run ends at the first gap, so hop stops after hop01 because hop02
    // is missing, although hop03 exists.
    const std::vector<Case> cases = {
        {"walk", 4, {"walk01.png", "walk02.png", "walk03.png"}},
        {"walk", 3, {"walk01.png", "walk02.png"}},
        {"walk", 2, {"walk01.png"}},
        {"walk", 50, {"walk01.png", "walk02.png", "walk03.png"}},
        {"hop", 4, {"hop01.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prefix << " " << c.count);
        // Every case uses the same key, so each successful call must replace the animation stored
        // by the one before.
        ASSERT_TRUE(tools()->addAnimation(c.prefix, "walk", c.count));
        engine::Animation* animation = cached("walk");
        ASSERT_NE(animation, nullptr);
        std::vector<engine::SpriteFrame*> frames;
        for (const auto& shown : animation->getFrames())
            frames.push_back(shown.get());
        std::vector<engine::SpriteFrame*> expected;
        for (const std::string& name : c.frames)
            expected.push_back(frame(name));
        // Compares pointers: the animation has to use the very frames held in the sprite-frame
        // cache, in order.
        EXPECT_EQ(frames, expected);
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
        EXPECT_EQ(animation->getLoops(), 1u);
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(GToolsAnimationTest, WithoutAFirstFrameNothingIsAddedOrReplaced) {
    ASSERT_TRUE(tools()->addAnimation("walk", "walk", 4));
    engine::Animation* walk = cached("walk");
    // Because the count is excluded, even 1 asks for no frame; the call fails as it does for zero
    // and negative counts.
    for (int count : {1, 0, -3})
        EXPECT_FALSE(tools()->addAnimation("walk", "walk", count)) << count;
    EXPECT_FALSE(tools()->addAnimation("swim", "walk", 4));
    EXPECT_FALSE(tools()->addAnimation("swim", "none", 4));
    // The pointer is unchanged, so a failed call leaves the earlier animation under that key in
    // place instead of removing it first.
    EXPECT_EQ(cached("walk"), walk);
    EXPECT_EQ(cached("none"), nullptr);
    // Three failed counts and two failed prefixes give one line each.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.back(), "GTools::addAnimation: no frame swim01.png for \"none\"");
}

TEST_F(GToolsAnimationTest, RemovedAnimationLeavesTheOthers) {
    ASSERT_TRUE(tools()->addAnimation("walk", "walk", 4));
    ASSERT_TRUE(tools()->addAnimation("hop", "hop", 4));
    tools()->removeAnimation("walk");
    // Removing a key a second time, or one that was never added, must do no harm to the other
    // entries.
    tools()->removeAnimation("walk");
    tools()->removeAnimation("none");
    EXPECT_EQ(cached("walk"), nullptr);
    EXPECT_NE(cached("hop"), nullptr);
}

// ---------------------------------------------------------------- screen flash

class GToolsSplashTest : public ::testing::Test {
protected:
    // Returns the first child that is a Layout, or null. The tests add only plain nodes
    // themselves, so a Layout found here is the flash.
    engine::ui::Layout* splashOf(engine::Scene* scene) const {
        for (engine::Node* child : scene->getChildren())
            if (auto* layout = dynamic_cast<engine::ui::Layout*>(child))
                return layout;
        return nullptr;
    }
    // The fade needs frames to pass, so this fixture uses the harness, which can advance time,
    // instead of WindowFixture.
    engine::TestHarness harness;
};

TEST_F(GToolsSplashTest, WhiteWindowLayerOnTopFadesOutAndRemovesItself) {
    harness.setWindowSize({1024, 768});
    engine::Scene* scene = engine::Scene::create();
    // A sibling at order 10 gives the flash something to lie above, and it must be the one child
    // left at the end.
    scene->addChild(engine::Node::create(), 10);
    harness.director()->runWithScene(scene);
    tools()->screenSplash();

    engine::ui::Layout* splash = splashOf(scene);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getLocalZOrder(), 100);
    EXPECT_EQ(splash->getBackGroundColorType(), engine::ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(splash->getBackGroundColor(), engine::Color3B::WHITE);
    EXPECT_EQ(splash->getBackGroundColorOpacity(), 255);
    // The layer has to fill the actual 1024 x 768 window and not just the 960 x 640 design area.
    EXPECT_EQ(splash->getBoundingBoxInWorld(), engine::Rect(0, 0, 1024, 768));
    EXPECT_EQ(splash->getOpacity(), 255);

    // Halfway, give or take the frame in which the fade starts.
    harness.advance(0.25f);
    ASSERT_EQ(splashOf(scene), splash);
    // The fade lasts half a second, so after 0.25 the opacity is near 255 / 2; the margin of 10
    // allows for the starting frame.
    EXPECT_NEAR(splash->getOpacity(), 128, 10);
    harness.advance(0.2f);
    ASSERT_EQ(splashOf(scene), splash);
    // At 0.45 seconds about a tenth of the fade is left, roughly 25 of 255. The layer must still
    // be in the scene at this point.
    EXPECT_LT(splash->getOpacity(), 50);
    harness.advance(0.1f);
    // At 0.55 seconds the fade is over, and the layer must have left the scene without further
    // calls.
    EXPECT_EQ(splashOf(scene), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(GToolsSplashTest, WithoutARunningSceneNothingIsAdded) {
    // This fixture does not collect log lines by itself, so the test needs its own capture,
    // created before the call.
    engine::LogCapture log;
    tools()->screenSplash();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"GTools::screenSplash: no running scene"});
}

} // namespace
