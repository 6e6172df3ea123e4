// The pixels every registered form fills in one frame against the window's area: `fill` as drawn
// (hidden shapes left out), `fill_unculled` the same frame with every shape drawn.
// Rasterising is what a frame costs on a software GL, so a form should fill at most 1.5 windows.
#include "FormStage.h"

#include "Scene/Director.h"

namespace {

using namespace engine;

constexpr double MAX_FILL = 1.5;
// Fill does not vary with time: a few frames show it.
constexpr int FRAMES = 5;

// The running scene drawn again as it stands.
double redrawnFill(bool culling) {
    Renderer& renderer = Renderer::getInstance();
    renderer.setHiddenShapeCulling(culling);
    renderer.drawScene(Director::getInstance()->getRunningScene());
    renderer.finish();
    const Size frame = Director::getInstance()->getFrameSize();
    return renderer.getLastFrameFilledPixels() / (frame.width * frame.height);
}

void formFill(benchmark::State& state, int id) {
    FormStage form;
    if (!form.show(state, id))
        return;
    double fill = 0;
    for (auto _ : state) {
        Director::getInstance()->mainLoop(BENCH_FRAME);
        fill = redrawnFill(true);
    }
    const int hidden = Renderer::getInstance().getLastFrameHiddenShapes();
    state.counters["fill"] = fill;
    state.counters["fill_unculled"] = redrawnFill(false);
    state.counters["hidden_shapes"] = hidden;
    Renderer::getInstance().setHiddenShapeCulling(true);
    if (fill > MAX_FILL)
        state.SetLabel(formClassName(form.stage.scene->getCurrentFormNode()) + " ABOVE 1.5");
}

} // namespace

int main(int argc, char** argv) {
    return runFormBenchmarks(argc, argv, "BM_FormFill", formFill, FRAMES);
}
