// A whole frame of every registered form, counting the draw calls of its last frame.
#include "FormStage.h"

#include "Scene/Director.h"

namespace {

using namespace engine;

void formFrame(benchmark::State& state, int id) {
    FormStage form;
    if (!form.show(state, id))
        return;
    for (auto _ : state) {
        Director::getInstance()->mainLoop(BENCH_FRAME);
        Renderer::getInstance().finish(); // the frame rasterised, not only submitted
    }
    state.counters["draw_calls"] = Renderer::getInstance().getLastFrameDrawCalls();
}

} // namespace

int main(int argc, char** argv) {
    return runFormBenchmarks(argc, argv, "BM_FormFrame", formFrame);
}
