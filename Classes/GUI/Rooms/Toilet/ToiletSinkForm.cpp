/*
 * Takes the sink through five steps, each opened by the callback of the one before: wrench, pipe
 * puzzle, brush, tap and choice of tap style. Wrench, puzzle, tap and tray have helper objects of
 * their own, while the brush is bound directly on the kit. Parts are looked up in the tools panel
 * and their targets below _imgSink, which createUI finds before the first step. The step number
 * kept by the kit decides which hint onScheduleGuide gives.
 */
#include "GUI/Rooms/Toilet/ToiletSinkForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Base/Log.h"
#include "GUI/Kit/RubReactions.h"
#include "GUI/Kit/TraySlide.h"
#include "SDK/KivSDK.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_TOILET_SINK, ToiletSinkForm)

namespace {
constexpr int SOUND_STEP_DONE = 29;
}

ToiletSinkForm::ToiletSinkForm() : Form(WINDOW_ID_TOILET_SINK) {
    KivSDK::getInstance()->hideBannerAD();
}

ToiletSinkForm::~ToiletSinkForm() = default;

ToiletSinkForm* ToiletSinkForm::create() {
    return initOrRelease(new ToiletSinkForm());
}

bool ToiletSinkForm::init() {
    if (!Form::init())
        return false;
    createUI();
    KivSDK::getInstance()->hideBannerAD();
    return true;
}

void ToiletSinkForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    _kit->layout().setZOrder("Panel_Puzzle", 60);
    // Kept out of sight during the wrench step; the puzzle belongs to step 1.
    if (Node* puzzle = _kit->layout().node("Panel_Puzzle"))
        puzzle->setVisible(false);
    _imgSink = _kit->layout().image("Img_Sink", _kit->itemPanel());
    if (_imgSink)
        for (const char* pipe : {"Img_Mirror_Pipe1", "Img_Mirror_Pipe2"})
            if (Node* node = _kit->layout().node(pipe, _imgSink))
                node->setLocalZOrder(-1);
    prepareTools1();
}

void ToiletSinkForm::prepareTools1() {
    _kit->beginStep(0);
    GestureChain::Config config;
    config.image = _kit->layout().image("Img_Wrench", _kit->toolsPanel());
    config.itemId = WRENCH_ITEM;
    config.hits = SCREW_HITS;
    _wrench = std::make_unique<GestureChain>(*_kit, std::move(config));
    // Without the sink the target is null. Otherwise the callback hides the screws at once, and
    // the pause lets the player see them gone before the puzzle opens.
    _wrench->settleOn(_imgSink ? _kit->layout().widget("Panel_Luosi", _imgSink) : nullptr,
                      [this](ui::Widget* screws) {
                          screws->setVisible(false);
                          _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools2(); });
                      });
}

void ToiletSinkForm::prepareTools2() {
    _kit->beginStep(1);
    // The puzzle has several pieces and no single tool, so no widget stays current.
    _kit->setCurrentWidget(nullptr);
    BoardPuzzle::Config config;
    config.count = PIPES;
    config.popFrom = _imgSink ? _kit->layout().node("Img_Mirror_Pipe2", _imgSink) : nullptr;
    config.popBack = true;
    config.placed = [](ItemWidget*, ui::Widget* slot) {
        // Cascading must be off: the slot is made fully transparent, and its child Img_Part would
        // vanish with it although it is the picture to be seen.
        slot->setCascadeOpacityEnabled(false);
        slot->setOpacity(0);
        if (Node* fitted = slot->getChildByName("Img_Part"))
            fitted->setVisible(true);
    };
    config.done = [this] { finishUsingTools2(); };
    _pipes = std::make_unique<BoardPuzzle>(*_kit, std::move(config));
    _pipes->open();
}

// Swaps the broken pipe for the repaired one. Each is looked up by itself, so a missing node does
// not stop the other change or the next step.
void ToiletSinkForm::finishUsingTools2() {
    if (_imgSink) {
        if (Node* broken = _kit->layout().node("Img_Mirror_Pipe1", _imgSink))
            broken->setVisible(false);
        if (Node* fixed = _kit->layout().node("Img_Mirror_Pipe2", _imgSink))
            fixed->setVisible(true);
    }
    prepareTools3();
}

void ToiletSinkForm::prepareTools3() {
    _kit->beginStep(2);
    ItemWidget* brush =
        _kit->makeTool(_kit->layout().image("Img_Brush", _kit->toolsPanel()), E_ITEM_NORMAL, BRUSH_ITEM);
    _kit->setCurrentWidget(brush);
    ui::Widget* dirt = _imgSink ? _kit->layout().widget("Img_Sink_Dirty", _imgSink) : nullptr;
    if (!brush || !dirt)
        return;
    // The tag holds the rubbing still to do, and the dirt's opacity is worked out from it against
    // the same DIRT_WORK. Starting the tag from another number would put the fading out of scale.
    dirt->setTag(DIRT_WORK);
    _kit->stepTargets().push_back(dirt);
    // Set before the slide, so the brush has its resting place by the time it comes in.
    brush->setDefaultPosition(_kit->markerPosition(1));
    _kit->bindWork(
        brush,
        [](ui::Widget* target) {
            RubReaction::opacityFollowsTag(target, DIRT_WORK);
            log("target.opacity=%d", target->getOpacity());
        },
        [this, brush] {
            _kit->endToolStep(
                brush, [this] { prepareTools4(); }, _imgSink);
        },
        true);
    _kit->slideIn(brush);
    _kit->rearmHint();
}

void ToiletSinkForm::prepareTools4() {
    _kit->beginStep(3);
    DropStep::Config config;
    config.part = _kit->layout().image("Img_Sink_WaterTap", _kit->toolsPanel());
    // The tap in the sink has the same name as the one in the tools panel; the parent given to the
    // lookup tells them apart.
    config.target = _imgSink ? _kit->layout().widget("Img_Sink_WaterTap", _imgSink) : nullptr;
    config.hintAtOnce = true;
    config.sound = SOUND_STEP_DONE;
    config.star = DropStep::Star::AT_TARGET;
    config.next = [this] { prepareTools5(); };
    _tap = std::make_unique<DropStep>(*_kit, std::move(config));
    _tap->open();
}

void ToiletSinkForm::prepareTools5() {
    _kit->beginStep(4);
    Node* tray = _kit->layout().node("Img_WaterTap_List", _kit->toolsPanel());
    if (!tray)
        return;
    ChoiceTray::Config config;
    config.tray = tray;
    config.count = TAP_STYLES;
    config.tagOffset = -1;
    // The tap fitted in the step before is the one the choice applies to.
    config.target = _imgSink ? _kit->layout().image("Img_Sink_WaterTap", _imgSink) : nullptr;
    // The choice has to outlast this form, because the room's hub shows the repaired sink with the
    // chosen tap; hence a parameter key.
    config.parameterKey = TAP_PARAMETER;
    config.confirmed = [this] { showGameResult(); };
    _tapStyles = std::make_unique<ChoiceTray>(*_kit, std::move(config));
    TraySlide::slideIn(tray, _kit->markerPosition(3), [this] {
        _kit->setCurrentWidget(nullptr);
        _kit->rearmHint();
    });
    _tapStyles->open();
}

void ToiletSinkForm::onScheduleGuide() {
    switch (_kit->stepIndex()) {
    case 0:
    case 2:
    case 3:
        _kit->toolHint();
        break;
    case 1:
        // The step number is set before the puzzle is made, so a hint in between finds null.
        if (_pipes)
            _pipes->showHint();
        break;
    // Step 4, the tray of tap styles, gets no hint from here.
    default:
        break;
    }
}

void ToiletSinkForm::showGameResult() {
    _kit->showGameResultWithoutPopup();
}
