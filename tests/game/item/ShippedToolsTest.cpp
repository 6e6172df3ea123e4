#include "ItemTestSupport.h"

#include "Data/JsonReader.h"
#include "Platform/FileUtils.h"
#include "Testing/LogCapture.h"

#include <algorithm>

namespace {

using engine::Vec2;
using itemtest::CallbackLog;
using itemtest::ItemTest;

struct ShippedTool {
    const char* name;
    int itemId;
    EGameItemType kind;
};

// The gesture tools of config/Item.json with the kinds the rooms build them as.
const ShippedTool kGestureTools[] = {
    {"saw", 1, E_ITEM_SAW},       {"hammer", 2, E_ITEM_HAMMER},  {"bed hammer", 7, E_ITEM_HAMMER},
    {"wrench", 9, E_ITEM_NORMAL}, {"pliers", 12, E_ITEM_NORMAL}, {"screwdriver", 13, E_ITEM_NORMAL},
    {"bed saw", 14, E_ITEM_SAW},  {"needle", 18, E_ITEM_NORMAL},
};

// The bench panel of the tool tests, with the game's own tables and tool layouts from res/.
class ShippedToolsTest : public ItemTest, public ::testing::WithParamInterface<ShippedTool> {
protected:
    ShippedToolsTest() {
        engine::FileUtils::getInstance().setSearchPaths(
            {QUILLOP_SOURCE_DIR "/res", QUILLOP_SOURCE_DIR "/tests/fixtures/item"});
        JsonReader::getInstance()->purgeAll();
        ItemList::getInstance()->initItemList();
        AniList::getInstance()->initAniList(ConfigDataCenter::getInstance()->animation());
        SoundList::getInstance()->initSoundList(ConfigDataCenter::getInstance()->sound());
    }

    // One hit as the tool's row asks for it: a tap for GestureID 0, a stroke otherwise.
    void hitOnce(const Vec2& at) {
        if (ItemList::getInstance()->getItemByID(GetParam().itemId)->GestureID == 0)
            _harness.tap(at);
        else
            _harness.drag(at - Vec2(100, 0), at + Vec2(100, 0), 0.3f, 6);
        _harness.advance(1.5f);
    }
};

// Every shipped gesture tool settles on its target, and each hit takes exactly one from the work
// left until the step is done: its layout holds the animations and the one "OnHit" the tool needs.
TEST_P(ShippedToolsTest, FinishesAStepOfTwoHits) {
    engine::LogCapture log;
    ItemWidget* tool = makeTool(GetParam().kind, GetParam().itemId);
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(itemtest::timelineOf(tool), nullptr) << "the tool shows its animation layout";
    CallbackLog calls;
    calls.attach(tool);
    tool->_targets = {_targetA};
    _targetA->setTag(2);
    _harness.drag(HOME, Vec2(520, 120), 0.4f, 5);
    _harness.advance(1.0f);
    const Vec2 onTarget = _placeholder->getPosition();

    hitOnce(onTarget);
    EXPECT_EQ(_targetA->getTag(), 1);
    hitOnce(onTarget);
    EXPECT_EQ(_targetA->getTag(), 0);
    EXPECT_EQ(std::count(calls.calls.begin(), calls.calls.end(), "hit"), 2);
    EXPECT_EQ(calls.calls.back(), "finish");
    _harness.advance(1.5f);
    EXPECT_EQ(_placeholder->getPosition(), HOME);
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("no animation"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Res, ShippedToolsTest, ::testing::ValuesIn(kGestureTools),
                         [](const ::testing::TestParamInfo<ShippedTool>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
