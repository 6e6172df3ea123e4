/*
 * Repairs the television in four stages: a wire is dropped on its box, the wires are linked, the
 * screen is cleaned and the remote is pressed three times. playTv switches the picture along the
 * way, from the closed look through the wire repair to the four settings. The cleaning is one
 * object that takes step indexes 2 to 4, which is why prepareTools3 is followed by prepareTools6
 * at index 5. _pressCount carries the remote's progress, and the third press starts a logo
 * animation whose end brings up the result.
 */
#include "GUI/Rooms/Parlour/ParlourTvForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Common/GTools.h"
#include "GUI/Kit/RoomServices.h"
#include "Scene/ClippingNode.h"
#include "Scene/Sprite.h"
#include "Skeleton/SkeletonNode.h"
#include "Sound/SoundManage.h"
#include "UI/LayoutLoader.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_PARLOUR_TV, ParlourTvForm)

namespace {
constexpr int RAG_ITEM = 15;
constexpr int SOUND_REMOTE = 401;
constexpr float WIRE_TO_PUZZLE_DELAY = 0.5f;
constexpr float REMOTE_PAUSE = 1.0f;
} // namespace

ParlourTvForm::ParlourTvForm() : Form(WINDOW_ID_PARLOUR_TV) {
    hideBanner();
}

ParlourTvForm::~ParlourTvForm() = default;

ParlourTvForm* ParlourTvForm::create() {
    return initOrRelease(new ParlourTvForm());
}

bool ParlourTvForm::init() {
    if (!Form::init())
        return false;
    createUI();
    hideBanner();
    return true;
}

void ParlourTvForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    const RoomLayout& layout = _kit->layout();
    layout.setZOrder("Panel_Puzzle", 90);
    layout.setZOrder("Panel_Tools", 99);
    // Puts the marker panel behind its siblings with the default z order; its positions can still
    // be read.
    layout.setZOrder("Panel_Location", -1);
    for (const char* name : {"Panel_Water", "Panel_Bubble"})
        if (Node* panel = layout.node(name, _kit->itemPanel()))
            panel->setVisible(false);
    if (Node* puzzle = layout.node("Panel_Puzzle"))
        puzzle->setVisible(false);
    // Null when the file cannot be read (the loader names it); its animations are then skipped.
    _tvTimeline = ui::LayoutLoader::createTimeline(LAYOUT);
    if (_tvTimeline && _kit->itemPanel())
        _kit->itemPanel()->runAction(_tvTimeline.get());
    // Loops until another animation takes over, the first being the wire repair.
    playTv("aniTvClose", true);
    prepareTools1();
}

// A missing timeline or animation is logged and skipped, so the repair goes on without that
// picture change.
void ParlourTvForm::playTv(const std::string& animation, bool loop) {
    if (_tvTimeline && _tvTimeline->IsAnimationInfoExists(animation))
        _tvTimeline->play(animation, loop);
    else
        log("%s: no animation \"%s\"", LAYOUT, animation.c_str());
}

void ParlourTvForm::prepareTools1() {
    _kit->beginStep(0);
    DropStep::Config config;
    config.part = _kit->layout().image("Img_Wire", _kit->toolsPanel());
    config.target = _kit->layout().widget("Img_WireBox", _kit->itemPanel());
    config.timing = {1.0f, 1.0f, 3, 4};
    // Leaves half a second between the wire's landing and the opening of the puzzle.
    config.nextDelay = WIRE_TO_PUZZLE_DELAY;
    config.next = [this] { prepareTools2(); };
    _wire = std::make_unique<DropStep>(*_kit, std::move(config));
    _wire->open();
}

void ParlourTvForm::prepareTools2() {
    _kit->beginStep(1);
    LinkPuzzle::Config config;
    config.itemPattern = "Img_Wire_%d";
    config.count = WIRES;
    config.sparkFile = "effect/wire/effect_dianliu_lanse.plist";
    config.done = [this] { finishWireRepaire(); };
    _puzzle = std::make_unique<LinkPuzzle>(*_kit, std::move(config));
    _puzzle->open();
}

// Called when the puzzle is done; the repair animation plays once, and the cleaning begins after
// the kit's delay.
void ParlourTvForm::finishWireRepaire() {
    playTv("aniWireRepair", false);
    _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools3(); });
}

void ParlourTvForm::prepareTools3() {
    // Loops behind the whole cleaning, until the first press of the remote replaces it.
    playTv("aniTvSetting1", true);
    CleaningLayers::Config config;
    config.water = _kit->layout().node("Panel_Water", _kit->itemPanel());
    config.bubbles = _kit->layout().node("Panel_Bubble", _kit->itemPanel());
    config.wiper = {"Img_Rag", E_ITEM_NORMAL, RAG_ITEM};
    config.dirt = {_kit->layout().widget("Img_Television_Dust", _kit->itemPanel())};
    config.dirtWork = DUST_RUBS;
    config.dirtLook = CleaningLayers::DirtLook::FADES_WHEN_DONE;
    // The cleaning starts at index 2. prepareTools6 goes on with index 5, and onScheduleGuide
    // treats 2, 3 and 4 alike, so these three places must agree.
    config.firstStep = 2;
    config.hintAtOnce = true;
    config.starOn = _kit->layout().node("Img_Television", _kit->itemPanel());
    config.done = [this] { prepareTools6(); };
    _cleaning = std::make_unique<CleaningLayers>(*_kit, std::move(config));
    _cleaning->start();
}

void ParlourTvForm::prepareTools6() {
    _kit->beginStep(5);
    // The remote is a plain widget and not a kit tool, so no tool is current during this step.
    _kit->setCurrentWidget(nullptr);
    _controller = _kit->layout().widget("Img_Controller", _kit->toolsPanel());
    if (!_controller)
        return;
    _controller->setTouchEnabled(true);
    _controller->addTouchEventListener(
        [this](Ref*, ui::Widget::TouchEventType type) { onRemoteTouched(type); });
    // The remote waits 1 second and moves for half a second, so the hint is armed anew 1.5 seconds
    // in, when the remote has arrived. The call below the sequence runs first, right away.
    _controller->runAction(
        Sequence::create({DelayTime::create(1.0f), MoveTo::create(0.5f, _kit->markerPosition(2)),
                          CallFunc::create([this] { _kit->rearmHint(); })}));
    _kit->rearmHint();
}

// A press counts only when the finger lifts on the remote; the other touch events are ignored.
void ParlourTvForm::onRemoteTouched(ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    SoundManage::getInstance()->playSound(SOUND_REMOTE, false, false);
    // Blocks further presses straight away. The first two presses hand the remote to
    // delayEnableWidget with a pause of 1 second; the third does not, so it stays blocked.
    _controller->setTouchEnabled(false);
    // The switch shrinks to 80% and grows back in 0.4 seconds, well inside the pause between
    // presses.
    if (Node* button = _kit->layout().node("Img_Controller_Switch", _controller))
        button->runAction(Sequence::create({ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, 1.0f)}));
    // The count is read before it is raised, so the presses see 0, 1 and 2 and play aniTvSetting2,
    // aniTvSetting3 and aniTvSetting4.
    switch (_pressCount) {
    case 0:
        playTv("aniTvSetting2", false);
        delayEnableWidget(_controller, REMOTE_PAUSE);
        break;
    case 1:
        playTv("aniTvSetting3", false);
        delayEnableWidget(_controller, REMOTE_PAUSE);
        break;
    default:
        _kit->cancelGuide();
        _controller->runAction(MoveTo::create(0.5f, _kit->markerPosition(1)));
        playTv("aniTvSetting4", false);
        showLogo();
        break;
    }
    ++_pressCount;
}

// Plays the logo animation inside the shape of the logo picture. This method's listener is what
// brings up the game result.
void ParlourTvForm::showLogo() {
    ui::ImageView* logo = _kit->layout().image("Img_Television_Logo");
    if (!logo)
        return;
    logo->setVisible(true);
    // The stencil is the logo's own picture. With a threshold of 0 its clear pixels cut the
    // animation off, so nothing shows outside the logo's outline.
    ClippingNode* clip = ClippingNode::create(Sprite::create(logo->getRenderFile()));
    clip->setAlphaThreshold(0);
    const Size size = logo->getContentSize();
    // Child positions count from the logo's lower left corner, so a logo of 300 by 120 gets the
    // clip at 150, 60, its middle.
    clip->setPosition(size.width / 2, size.height / 2);
    logo->addChild(clip);
    SkeletonNode* animation = SkeletonNode::createWithFile(LOGO_SKELETON, LOGO_ATLAS, 1.0f);
    clip->addChild(animation);
    // Set before the animation starts, so its end cannot be missed. The animation does not loop,
    // so the result is asked for once.
    animation->setCompleteListener([this](TrackEntry*) { _kit->showGameResult(); });
    animation->setAnimation(0, LOGO_ANIMATION, false);
}

void ParlourTvForm::onScheduleGuide() {
    switch (_kit->stepIndex()) {
    case 0:
        _kit->toolHint();
        break;
    case 1:
        if (_puzzle)
            _puzzle->showHint();
        break;
    case 2:
    case 3:
    case 4:
        _kit->indicatorHint(_kit->stepTargets());
        break;
    case 5:
        // The indicator points at the switch on the remote, and is left out when either of them
        // was not found.
        if (Node* button = _controller ? _kit->layout().node("Img_Controller_Switch", _controller) : nullptr)
            RoomServices::get().showIndicator(GTools::getInstance()->toWorldPoint(button));
        break;
    default:
        break;
    }
}
