/*
 * Pins down what ItemFactory::create hands back for a placeholder, a kind and an item id. The
 * parameterised suites call it through makeTool() on the fixture's placeholder, one with kinds
 * that have a widget class and one with numbers that have none. A refusal shows as a null result,
 * a log line and a placeholder left without children.
 */
#include "GUI/Item/SawWidget.h"
#include "GUI/Item/ToolKinds.h"
#include "ItemTestSupport.h"
#include "Testing/LogCapture.h"

#include <functional>

namespace {

using itemtest::ItemTest;

struct KindCase {
    EGameItemType type;
    std::function<bool(ItemWidget*)> isKind;
};

// True for subclasses of T as well. Every tool is an ItemWidget, so is<ItemWidget> could not tell
// E_ITEM_NORMAL from the other kinds; that case compares typeid instead.
template <typename T> bool is(ItemWidget* tool) {
    return dynamic_cast<T*>(tool) != nullptr;
}

class ItemFactoryKinds : public ItemTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ItemFactoryKinds, BuildsTheClassOfTheKindIntoThePlaceholder) {
    ItemWidget* tool = makeTool(GetParam().type, 1);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(GetParam().isKind(tool));
    EXPECT_EQ(tool->getItemType(), GetParam().type);
    EXPECT_EQ(tool->getParent(), _placeholder);
    EXPECT_EQ(tool->_itemId, 1);
    EXPECT_EQ(tool->_item, ItemList::getInstance()->getItemByID(1));
    _harness.step(); // the placeholder is the tool's only owner once the pool drains
    EXPECT_EQ(tool->getReferenceCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ItemFactoryKinds,
    ::testing::Values(KindCase{E_ITEM_NORMAL,
                               [](ItemWidget* widget) { return typeid(*widget) == typeid(ItemWidget); }},
                      KindCase{E_ITEM_WATERING, is<WateringWidget>}, KindCase{E_ITEM_BRUSH, is<BrushWidget>},
                      KindCase{E_ITEM_RAG, is<RagWidget>}, KindCase{E_ITEM_HAMMER, is<HammerWidget>},
                      KindCase{E_ITEM_SAW, is<SawWidget>}, KindCase{E_ITEM_BLOWER, is<BlowerWidget>},
                      KindCase{E_ITEM_GLUE, is<GlueWidget>}));

class ItemFactoryRefusals : public ItemTest, public ::testing::WithParamInterface<int> {};

TEST_P(ItemFactoryRefusals, KindWithoutClassGivesNullAndTheAssertionLine) {
    // The capture has to exist before create() runs, or the line logged by the refusal is missed.
    engine::LogCapture log;
    EXPECT_EQ(makeTool(static_cast<EGameItemType>(GetParam()), 1), nullptr);
    EXPECT_TRUE(log.contains("ItemFactory::create"));
    EXPECT_TRUE(_placeholder->getChildren().empty());
}

INSTANTIATE_TEST_SUITE_P(Unassigned, ItemFactoryRefusals, ::testing::Values(5, 7, 8, -1, 11));

TEST_F(ItemTest, FactoryRefusesAMissingPlaceholderOrItemRow) {
    engine::LogCapture log;
    EXPECT_EQ(ItemFactory::getInstance()->create(nullptr, E_ITEM_NORMAL, 1), nullptr);
    EXPECT_EQ(makeTool(E_ITEM_NORMAL, 99), nullptr);
    EXPECT_TRUE(log.contains("item 99"));
    EXPECT_TRUE(_placeholder->getChildren().empty());
    // A successful build leaves the placeholder touchable, so touch still being off shows that the
    // refusals stopped before that step.
    EXPECT_FALSE(_placeholder->isTouchEnabled());
}

TEST_F(ItemTest, FactoryIsOneNodeForTheProcess) {
    EXPECT_EQ(ItemFactory::getInstance(), ItemFactory::getInstance());
    EXPECT_EQ(ItemFactory::getInstance()->getParent(), nullptr);
}

} // namespace
