// First use of the house catalogue: the nine house tables read from res/config, parsed and turned
// into records. Each iteration empties the configuration cache, so every table is read and parsed
// again, then rebuilds the catalogue.
#include "Data/JsonReader.h"
#include "Entity/ItemList.h"
#include "Platform/FileUtils.h"

#include <benchmark/benchmark.h>

static void BM_ItemListFirstUse(benchmark::State& state) {
    engine::FileUtils::getInstance().setSearchPaths({QUILLOP_SOURCE_DIR "/res"});
    ItemList* list = ItemList::getInstance();
    for (auto _ : state) {
        JsonReader::getInstance()->purgeAll();
        list->initItemList();
        benchmark::DoNotOptimize(list->getItemByID(18));
    }
}
BENCHMARK(BM_ItemListFirstUse)->Unit(benchmark::kMicrosecond);
