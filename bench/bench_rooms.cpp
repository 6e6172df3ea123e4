/*
 * Times whole frames of the rooms' hubs and repair games, and a paint stroke on its own. A
 * benchmark that needs some progress first writes it to the shared Player, then hands frameOf a
 * function that makes the form and a settling time. frameOf opens the stage, adds the form, lets
 * the settling time pass untimed and then measures main-loop frames. Hence the order: the Player
 * is set before frameOf is called, and the form is made only once the stage exists. The stroke
 * benchmark runs its own stage because it needs the form's canvas and coverage.
 */
#include "BenchStage.h"
#include "GUI/Form.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/PaintStep.h"
#include "GUI/Kit/RoomServices.h"
#include "GUI/Rooms/Basement/BasementForm.h"
#include "GUI/Rooms/Basement/BasementSofaForm.h"
#include "GUI/Rooms/Bathroom/BathroomBathtubForm.h"
#include "GUI/Rooms/Kitchen/KitchenChairForm.h"
#include "GUI/Rooms/Kitchen/KitchenClosetForm.h"
#include "GUI/Rooms/Kitchen/KitchenForm.h"
#include "GUI/Rooms/Kitchen/KitchenFridgeForm.h"
#include "GUI/Rooms/LivingRoom/LivingRoomBedForm.h"
#include "GUI/Rooms/LivingRoom/LivingRoomClosetForm.h"
#include "GUI/Rooms/LivingRoom/LivingRoomForm.h"
#include "GUI/Rooms/LivingRoom/LivingRoomLampForm.h"
#include "GUI/Rooms/Parlour/ParlourFishBowlForm.h"
#include "GUI/Rooms/Parlour/ParlourForm.h"
#include "GUI/Rooms/Parlour/ParlourPianoForm.h"
#include "GUI/Rooms/Parlour/ParlourTvForm.h"
#include "GUI/Rooms/Toilet/ToiletFlushToiletForm.h"
#include "GUI/Rooms/Toilet/ToiletForm.h"
#include "GUI/Rooms/Toilet/ToiletMirrorForm.h"
#include "GUI/Rooms/Toilet/ToiletSinkForm.h"
#include "Scene/Director.h"
#include "Scene/DrawNode.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace engine;

constexpr float FRAME = BENCH_FRAME;

// A running plain scene; the rooms' screens do nothing.
struct RoomStage : BenchStage<Scene> {
    RoomStage()
        : BenchStage([] { return Scene::create(); }, [] { RoomServices::set(RoomServices::defaults()); }) {}
};

// Whole frames (input, timers, actions, particles, skeletons, drawing) of a form after `settle`
// seconds on stage.
void frameOf(benchmark::State& state, const std::function<Form*()>& make, float settle) {
    RoomStage stage;
    // Without a window there is nothing to draw on, so the benchmark is reported as failed and
    // `make` is not called.
    if (!stage.window) {
        state.SkipWithError("no GL context");
        return;
    }
    // The form is made here rather than by the caller, so its creation and any prepareTools call
    // already have the stage's window.
    stage.scene->addChild(make());
    // Entrances play out here, before the timing; the settling time thus decides which moment of
    // the form is measured.
    stage.run(settle);
    for (auto _ : state) {
        // finish() comes after each loop step so that the time includes the drawing itself and not
        // just the queuing of it.
        Director::getInstance()->mainLoop(FRAME);
        Renderer::getInstance().finish();
    }
}

void BM_BasementHubFrame(benchmark::State& state) {
    // Assigning the list replaces whatever it held. The Player is a single shared object and
    // nothing here puts it back, so this state outlasts the benchmark.
    Player::getInstance()->fixedSubModules = {WINDOW_ID_BASEMENT_SOFA};
    Player::getInstance()->startFixSubModule(WINDOW_ID_BASEMENT_WALL);
    Player::getInstance()->justFinished = true;
    frameOf(
        state, [] { return BasementForm::create(); }, 1.5f);
}
BENCHMARK(BM_BasementHubFrame)->Unit(benchmark::kMillisecond);

// Sets no progress on the Player: the form is measured as create() leaves it, half a second in.
void BM_BasementSofaFrame(benchmark::State& state) {
    frameOf(
        state, [] { return BasementSofaForm::create(); }, 0.5f);
}
BENCHMARK(BM_BasementSofaFrame)->Unit(benchmark::kMillisecond);

// The kitchen lit, the hero in, the chair's celebration just past; each game with its first tool in.
void BM_KitchenHubFrame(benchmark::State& state) {
    // The closet is listed as repaired, while the chair is the module just finished, the one the
    // hub celebrates.
    Player::getInstance()->fixedSubModules = {WINDOW_ID_KITCHEN_CLOSET};
    Player::getInstance()->startFixSubModule(WINDOW_ID_KITCHEN_CHAIR);
    Player::getInstance()->justFinished = true;
    frameOf(
        state, [] { return KitchenForm::create(); }, 3.0f);
}
BENCHMARK(BM_KitchenHubFrame)->Unit(benchmark::kMillisecond);

// Settles for 1.6 s, against 0.5 s for the closet and the fridge, so that the first tool is in
// before the timing starts.
void BM_KitchenChairFrame(benchmark::State& state) {
    frameOf(
        state, [] { return KitchenChairForm::create(); }, 1.6f);
}
BENCHMARK(BM_KitchenChairFrame)->Unit(benchmark::kMillisecond);

void BM_KitchenClosetFrame(benchmark::State& state) {
    frameOf(
        state, [] { return KitchenClosetForm::create(); }, 0.5f);
}
BENCHMARK(BM_KitchenClosetFrame)->Unit(benchmark::kMillisecond);

void BM_KitchenFridgeFrame(benchmark::State& state) {
    frameOf(
        state, [] { return KitchenFridgeForm::create(); }, 0.5f);
}
BENCHMARK(BM_KitchenFridgeFrame)->Unit(benchmark::kMillisecond);

// The bathtub's last step: the paint tray in, a band of paint already on the tub (drawn through
// the recolour program and its clip).
void BM_BathtubPaintFrame(benchmark::State& state) {
    Player::getInstance()->startFixSubModule(WINDOW_ID_BATHROOM_BATHTUB);
    frameOf(
        state,
        [] {
            BathroomBathtubForm* form = BathroomBathtubForm::create();
            // Goes straight to the wanted step instead of playing up to it. The paint step is used
            // just below, so this call has to come first.
            form->prepareTools3();
            RefPtr<DrawNode> brush(DrawNode::create());
            // Drawn around the brush's own origin, so moving the node is enough to move the disc
            // and it is built only once.
            brush->drawSolidCircle(Vec2(), PaintStep::BRUSH_RADIUS, 0, 50, Color4F(1, 0, 0, 1));
            RenderTexture* canvas = form->paintStep()->renderTexture();
            // Without a canvas the loop ends at once and no band is painted. Otherwise discs land
            // 20 apart: a canvas 100 wide would get five, at x = 0, 20, 40, 60 and 80. All this is
            // done while the form is made, outside the timing.
            for (float x = 0; canvas && x < canvas->getPixelsWide(); x += 20) {
                brush->setPosition(Vec2(x, 140));
                canvas->begin();
                canvas->draw(brush.get());
                canvas->end();
            }
            return form;
        },
        1.1f);
}
BENCHMARK(BM_BathtubPaintFrame)->Unit(benchmark::kMillisecond);

// The paint step on a 420 x 260 part.
class PaintBenchForm : public Form {
public:
    // The constructor is private, so this is the only way to get a form, and it has been through
    // init().
    static PaintBenchForm* create() { return initOrRelease(new PaintBenchForm()); }
    bool init() override {
        if (!Form::init())
            return false;
        // The kit comes first: the tray and the part are looked up in its layout, and PaintStep is
        // built on it.
        kit = std::make_unique<MiniGameKit>(this, "ui/UI_BenchPaint.csb");
        PaintStep::Config config;
        // Both names must match nodes in UI_BenchPaint.csb.
        config.tray = kit->layout().node("Img_PaintTools");
        config.part = kit->layout().image("Img_Part");
        config.threshold = 0.3f;
        paint = std::make_unique<PaintStep>(*kit, std::move(config));
        // Opened during init, before the form is on stage, so the tray's entrance falls within the
        // settling time.
        paint->open();
        return true;
    }
    // Keep `kit` declared before `paint`: members are destroyed in reverse order, so the paint
    // step goes before the kit it was built on.
    std::unique_ptr<MiniGameKit> kit;
    std::unique_ptr<PaintStep> paint;

private:
    // Form wants a window id; the bathtub's is borrowed, as this form has none of its own.
    PaintBenchForm() : Form(WINDOW_ID_BATHROOM_BATHTUB) {}
};

// One brush disc drawn into the part's texture and the coverage read back, as one move and one
// release cost.
void BM_PaintStrokeWithCoverage(benchmark::State& state) {
    RoomStage stage;
    if (!stage.window) {
        state.SkipWithError("no GL context");
        return;
    }
    PaintBenchForm* form = PaintBenchForm::create();
    stage.scene->addChild(form);
    // The form settles before its canvas is fetched, and none of this is timed.
    stage.run(1.1f);
    RenderTexture* canvas = form->paint->renderTexture();
    RefPtr<DrawNode> brush(DrawNode::create());
    brush->drawSolidCircle(Vec2(), PaintStep::BRUSH_RADIUS, 0, 50, Color4F(1, 0, 0, 1));
    float x = 0;
    double covered = 0;
    for (auto _ : state) {
        brush->setPosition(Vec2(x, 130));
        // Steps the disc 7 to the right and wraps after passing 420: x = 420 still moves on to
        // 427, and only then back to 0. That makes 62 positions, so later rounds paint over pixels
        // already covered.
        x = x > 420 ? 0 : x + 7;
        canvas->begin();
        canvas->draw(brush.get());
        canvas->end();
        // Part of the timed work in each iteration, so the result is the sum of a move and a
        // release, not either alone.
        covered = form->paint->coverage();
        benchmark::DoNotOptimize(covered);
    }
    // The canvas size is reported next to the time, since reading coverage back depends on the
    // number of pixels.
    state.counters["pixels"] = canvas->getPixelsWide() * canvas->getPixelsHigh();
}
BENCHMARK(BM_PaintStrokeWithCoverage)->Unit(benchmark::kMillisecond);

// The toilet: the hub celebrating its repaired sink in its chosen style, the flush toilet's
// fragrance tray, the mirror's glue strips, the sink's pipe board.
void BM_ToiletHubFrame(benchmark::State& state) {
    Player::getInstance()->fixedSubModules = {WINDOW_ID_TOILET_MIRROR};
    Player::getInstance()->startFixSubModule(WINDOW_ID_TOILET_SINK);
    Player::getInstance()->justFinished = true;
    // The chosen style is passed as text and must be set before the hub is made inside frameOf.
    Player::getInstance()->addParameter(ToiletForm::SINK_TAP_PARAMETER, "3");
    frameOf(
        state, [] { return ToiletForm::create(); }, 2.2f);
}
BENCHMARK(BM_ToiletHubFrame)->Unit(benchmark::kMillisecond);

void BM_ToiletFlushFrame(benchmark::State& state) {
    Player::getInstance()->startFixSubModule(WINDOW_ID_TOILET_FLUSH_TOILET);
    frameOf(
        state,
        [] {
            ToiletFlushToiletForm* form = ToiletFlushToiletForm::create();
            // Jumps to the fragrance tray without playing the earlier steps; the 1.1 s afterwards
            // let it arrive.
            form->prepareTools7();
            return form;
        },
        1.1f);
}
BENCHMARK(BM_ToiletFlushFrame)->Unit(benchmark::kMillisecond);

void BM_ToiletMirrorFrame(benchmark::State& state) {
    Player::getInstance()->startFixSubModule(WINDOW_ID_TOILET_MIRROR);
    frameOf(
        state,
        [] {
            ToiletMirrorForm* form = ToiletMirrorForm::create();
            // Skips ahead to the glue strips, which get a longer settling time, 2.1 s.
            form->prepareTools4();
            return form;
        },
        2.1f);
}
BENCHMARK(BM_ToiletMirrorFrame)->Unit(benchmark::kMillisecond);

// The sink's pipe board popped up over the basin.
void BM_ToiletSinkFrame(benchmark::State& state) {
    Player::getInstance()->startFixSubModule(WINDOW_ID_TOILET_SINK);
    frameOf(
        state,
        [] {
            ToiletSinkForm* form = ToiletSinkForm::create();
            form->prepareTools2();
            return form;
        },
        0.6f);
}
BENCHMARK(BM_ToiletSinkFrame)->Unit(benchmark::kMillisecond);
// The living room: the hub once the bed is repaired, the bed's ladder being painted, the lamp's wire
// board open, the wardrobe being wiped.
void BM_LivingRoomHubFrame(benchmark::State& state) {
    // Unlike the other hubs here, this one does not assign fixedSubModules, so the list is used as
    // it stands when the benchmark starts.
    Player::getInstance()->startFixSubModule(WINDOW_ID_LIVING_ROOM_BED);
    Player::getInstance()->justFinished = true;
    frameOf(
        state, [] { return LivingRoomForm::create(); }, 3.0f);
}
BENCHMARK(BM_LivingRoomHubFrame)->Unit(benchmark::kMillisecond);

void BM_LivingRoomBedPaintFrame(benchmark::State& state) {
    Player::getInstance()->startFixSubModule(WINDOW_ID_LIVING_ROOM_BED);
    frameOf(
        state,
        [] {
            LivingRoomBedForm* form = LivingRoomBedForm::create();
            // Goes straight to the painting of the ladder, so frames include the paint step.
            form->prepareTools7();
            return form;
        },
        1.1f);
}
BENCHMARK(BM_LivingRoomBedPaintFrame)->Unit(benchmark::kMillisecond);

void BM_LivingRoomLampBoardFrame(benchmark::State& state) {
    Player::getInstance()->startFixSubModule(WINDOW_ID_LIVING_ROOM_LAMP);
    frameOf(
        state,
        [] {
            LivingRoomLampForm* form = LivingRoomLampForm::create();
            // Opens the wire board directly; the timing starts one second later.
            form->prepareTools7();
            return form;
        },
        1.0f);
}
BENCHMARK(BM_LivingRoomLampBoardFrame)->Unit(benchmark::kMillisecond);

void BM_LivingRoomClosetCleaningFrame(benchmark::State& state) {
    Player::getInstance()->startFixSubModule(WINDOW_ID_LIVING_ROOM_CLOSET);
    frameOf(
        state,
        [] {
            LivingRoomClosetForm* form = LivingRoomClosetForm::create();
            // Starts at the wiping step, 1.6 s before the first measured frame.
            form->prepareTools6();
            return form;
        },
        1.6f);
}
BENCHMARK(BM_LivingRoomClosetCleaningFrame)->Unit(benchmark::kMillisecond);

void BM_ParlourHubFrame(benchmark::State& state) {
    // The parameter's value is a picture path, so it must name a file that exists in the
    // resources.
    Player::getInstance()->addParameter(ParlourFishBowlForm::TREASURE_PARAMETER,
                                        "imgs/parlour/fishbowl/deco_big_4.png");
    Player::getInstance()->fixedSubModules = {WINDOW_ID_PARLOUR_PIANO};
    Player::getInstance()->startFixSubModule(WINDOW_ID_PARLOUR_FISH_BOWL);
    Player::getInstance()->justFinished = true;
    frameOf(
        state, [] { return ParlourForm::create(); }, 2.5f);
}
BENCHMARK(BM_ParlourHubFrame)->Unit(benchmark::kMillisecond);

void BM_ParlourPianoFrame(benchmark::State& state) {
    frameOf(
        state, [] { return ParlourPianoForm::create(); }, 1.6f);
}
BENCHMARK(BM_ParlourPianoFrame)->Unit(benchmark::kMillisecond);

// Needs no progress on the Player; only the 2.1 s of settling decide what is on stage.
void BM_ParlourFishBowlFrame(benchmark::State& state) {
    frameOf(
        state, [] { return ParlourFishBowlForm::create(); }, 2.1f);
}
BENCHMARK(BM_ParlourFishBowlFrame)->Unit(benchmark::kMillisecond);

// The television's last press: the logo skeleton drawn through its stencil clip, the heaviest draw
// of the game.
void BM_ParlourTvLogoFrame(benchmark::State& state) {
    Player::getInstance()->startFixSubModule(WINDOW_ID_PARLOUR_TV);
    frameOf(
        state,
        [] {
            ParlourTvForm* form = ParlourTvForm::create();
            // The step is prepared before the logo is shown, both while the form is being made.
            // Half a second later the timing begins, with the logo on stage.
            form->prepareTools6();
            form->showLogo();
            return form;
        },
        0.5f);
}
BENCHMARK(BM_ParlourTvLogoFrame)->Unit(benchmark::kMillisecond);

} // namespace
