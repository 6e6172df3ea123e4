// The game scene's form switch and the hall menu's frame with the task board open.
#include "BenchStage.h"
#include "GUI/Form.h"
#include "GUI/Screens/GameScene.h"
#include "GUI/Screens/NavMenuForm.h"
#include "GUI/Screens/WindowForms.h"
#include "Scene/Director.h"
#include "UI/LayoutLoader.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr float FRAME = BENCH_FRAME;
// A free window id for the 300-node form.
constexpr int BENCH_FORM_ID = 24;

// A form whose layout holds 301 nodes (20 rows of 14 pictures and buttons).
class Bench300Form : public Form {
public:
    Bench300Form() : Form(static_cast<WINDOW_ID>(BENCH_FORM_ID)) {}
    bool init() override {
        if (!Form::init())
            return false;
        if (Node* root = ui::LayoutLoader::createNode("ui/UI_Bench300.csb"))
            addChild(root);
        return true;
    }
};

// A running game scene on the hall, with the 300-node form under its free id.
struct GameStage : BenchStage<GameScene> {
    GameStage()
        : BenchStage([] { return GameScene::scene(); },
                     [] { WindowForms::replaceForm(BENCH_FORM_ID, &WindowForms::build<Bench300Form>); }) {
        run(1.5f);
    }
    ~GameStage() { WindowForms::replaceForm(BENCH_FORM_ID, nullptr); }
};

// showWinForm to a form built at once: the old form goes, the new one's layout is read and built.
// Ids other than the hall and the room-done popup wait for the overlay, so finishLoading is timed
// for them, the step the overlay's end runs.
void switchTo(benchmark::State& state, int id) {
    GameStage stage;
    if (!stage.window) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        if (id == WINDOW_ID_HALL) {
            stage.scene->showWinForm(id);
        } else {
            stage.scene->setCurrentForm(id);
            stage.scene->finishLoading();
        }
        AutoreleasePool::getInstance().clear();
    }
}

void BM_ShowWinFormHall(benchmark::State& state) {
    switchTo(state, WINDOW_ID_HALL);
}
BENCHMARK(BM_ShowWinFormHall)->Unit(benchmark::kMillisecond);

void BM_ShowWinForm300NodeForm(benchmark::State& state) {
    switchTo(state, BENCH_FORM_ID);
}
BENCHMARK(BM_ShowWinForm300NodeForm)->Unit(benchmark::kMillisecond);

// A whole frame (input, timers, actions, particles, skeletons, drawing) of the hall with its menu
// and the open task board, once the board has flown out.
void BM_HallMenuFrameWithTaskBoard(benchmark::State& state) {
    GameStage stage;
    if (!stage.window) {
        state.SkipWithError("no GL context");
        return;
    }
    stage.scene->getNavForm()->onDailyTaskTouchCallback(nullptr);
    GameStage::run(1.0f);
    for (auto _ : state) {
        Director::getInstance()->mainLoop(FRAME);
        Renderer::getInstance().finish(); // the frame rasterised, not only submitted
    }
}
BENCHMARK(BM_HallMenuFrameWithTaskBoard)->Unit(benchmark::kMillisecond);

} // namespace
