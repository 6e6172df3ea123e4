// One rub move of a held tool over ten targets: the tool follows the finger, tests the targets in
// order and wears down the last one, the only one under it, then reports the trigger.
#include "Data/JsonReader.h"
#include "Entity/ItemList.h"
#include "GUI/Item/ItemWidget.h"
#include "Platform/FileUtils.h"
#include "Scene/Scene.h"
#include "UI/ImageView.h"
#include "UI/Layout.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace {

// Opens the drag step to the benchmark.
class BenchTool : public ItemWidget {
public:
    static BenchTool* create(engine::ui::ImageView* placeholder) {
        auto* tool = new BenchTool();
        tool->init();
        tool->autorelease();
        tool->_itemId = 6; // a rub tool without sounds
        tool->_placeholder = placeholder;
        tool->doWidget();
        return tool;
    }
    using ItemWidget::TouchMove;

private:
    BenchTool() : ItemWidget(E_ITEM_RAG) {}
};

engine::ui::Layout* addTarget(engine::Node* parent, const engine::Vec2& origin) {
    auto* target = engine::ui::Layout::create();
    target->setAnchorPoint(engine::Vec2(0, 0));
    target->setContentSize(engine::Size(80, 80));
    target->setPosition(origin);
    target->setTag(std::numeric_limits<int>::max());
    parent->addChild(target);
    return target;
}

} // namespace

static void BM_RubMoveOverTenTargets(benchmark::State& state) {
    engine::FileUtils::getInstance().setSearchPaths({QUILLOP_SOURCE_DIR "/tests/fixtures/item"});
    JsonReader::getInstance()->purgeAll();
    ItemList::getInstance()->initItemList();
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    auto* panel = engine::ui::Layout::create();
    panel->setContentSize(engine::Size(960, 640));
    scene->addChild(panel);
    auto* placeholder = engine::ui::ImageView::create();
    placeholder->ignoreContentAdaptWithSize(false);
    placeholder->setContentSize(engine::Size(40, 40));
    placeholder->setPosition(engine::Vec2(100, 100));
    panel->addChild(placeholder);
    BenchTool* tool = BenchTool::create(placeholder);
    for (int i = 0; i < 9; ++i)
        tool->setTargetWidget(addTarget(panel, engine::Vec2(300 + 60 * i, 500)));
    // The finger rests at the world origin (no touch has moved it), inside the last target.
    engine::ui::Layout* last = addTarget(panel, engine::Vec2(-40, -40));
    tool->setTargetWidget(last);
    int triggers = 0;
    tool->setOnItemTriggerCallback([&triggers](ItemWidget*) { ++triggers; });
    for (auto _ : state)
        tool->TouchMove();
    benchmark::DoNotOptimize(triggers);
    state.counters["triggers"] = triggers;
}
BENCHMARK(BM_RubMoveOverTenTargets)->Unit(benchmark::kNanosecond);
