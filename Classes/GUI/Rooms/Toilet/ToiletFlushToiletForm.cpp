/*
 * Chains the repair through callbacks: a prepareTools method sets up one step and hands over what
 * opens the next, so the order of the game lies in these links and not in a central loop.
 * Brushing, fitting and picking are left to helper objects built on the kit, while pumping and
 * flushing run here on plain actions. The steps share _kit and _imgToilet, which createUI must set
 * first. The number given to beginStep is what onScheduleGuide later reads to choose a hint.
 */
#include "GUI/Rooms/Toilet/ToiletFlushToiletForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Actions/Actions.h"
#include "Common/GTools.h"
#include "GUI/Kit/TraySlide.h"
#include "Sound/SoundManage.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_TOILET_FLUSH_TOILET, ToiletFlushToiletForm)

namespace {
constexpr int SOUND_PLUNGER = 211;
constexpr int SOUND_FLUSH = 212;
constexpr int SOUND_TRAY_IN = 24;
constexpr int SOUND_STEP_DONE = 29;
// One pump is four strokes of 0.2 s, 0.8 s in all, so the rest of 1.0 s outlasts it.
constexpr float PUMP_REST = 1.0f;
constexpr float PUMP_STROKE_TIME = 0.2f;
constexpr float PUMP_DEPTH = 30.0f;
constexpr float SWIRL_TIME = 1.0f;
// In degrees: three full turns within SWIRL_TIME.
constexpr float SWIRL_TURN = 1080.0f;

void play(int sound) {
    SoundManage::getInstance()->playSound(sound, false, false);
}
} // namespace

ToiletFlushToiletForm::ToiletFlushToiletForm() : Form(WINDOW_ID_TOILET_FLUSH_TOILET) {}

ToiletFlushToiletForm::~ToiletFlushToiletForm() = default;

ToiletFlushToiletForm* ToiletFlushToiletForm::create() {
    return initOrRelease(new ToiletFlushToiletForm());
}

bool ToiletFlushToiletForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

// The kit comes first because the lookups go through its layout. _imgToilet may stay null, so the
// steps check it before they search below it.
void ToiletFlushToiletForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    _imgToilet = _kit->layout().image("Img_Toliet", _kit->itemPanel());
    prepareTools1();
}

// Both brush steps use _cleaning, and the second object destroys the first. Fitting, pumping and
// flushing lie between them in the chain, so a cleaning is not replaced from inside its own
// callback. The same holds for _fit.
void ToiletFlushToiletForm::brushStep(int step, const std::string& brushName, int itemId,
                                      const std::string& dirtName, std::function<void()> next) {
    CleaningLayers::Config config;
    config.wiper = {brushName, E_ITEM_BRUSH, itemId};
    // Without the toilet or the named dirt the list stays empty, so no null gets into it.
    if (ui::Widget* dirt = _imgToilet ? _kit->layout().widget(dirtName, _imgToilet) : nullptr)
        config.dirt = {dirt};
    config.dirtWork = DIRT_WORK;
    config.firstStep = step;
    config.hintAtOnce = true;
    config.starOn = _imgToilet;
    config.done = std::move(next);
    _cleaning = std::make_unique<CleaningLayers>(*_kit, std::move(config));
    _cleaning->start();
}

void ToiletFlushToiletForm::fitStep(int step, const std::string& partName, const std::string& targetName,
                                    std::function<void()> next) {
    _kit->beginStep(step);
    DropStep::Config config;
    config.part = _kit->layout().image(partName, _kit->toolsPanel());
    config.target = _imgToilet ? _kit->layout().widget(targetName, _imgToilet) : nullptr;
    config.hintAtOnce = true;
    config.sound = SOUND_STEP_DONE;
    config.star = DropStep::Star::AT_TARGET;
    config.next = std::move(next);
    // The target takes no touches while the part is being fitted; for the plunger, prepareTools3
    // turns them on again.
    if (config.target)
        config.target->setTouchEnabled(false);
    _fit = std::make_unique<DropStep>(*_kit, std::move(config));
    _fit->open();
}

void ToiletFlushToiletForm::prepareTools1() {
    brushStep(0, "Img_Brush_1", FIRST_BRUSH_ITEM, "Img_Toliet_Dirty_1", [this] { prepareTools2(); });
}

void ToiletFlushToiletForm::prepareTools2() {
    fitStep(1, "Img_Plunger", "Img_Toliet_Plunger", [this] { prepareTools3(); });
}

void ToiletFlushToiletForm::prepareTools3() {
    _kit->beginStep(2);
    _kit->setCurrentWidget(nullptr);
    ui::Widget* plunger = _imgToilet ? _kit->layout().widget("Img_Toliet_Plunger", _imgToilet) : nullptr;
    if (plunger) {
        plunger->setTouchEnabled(true);
        // The tag counts the pumps still to do: it starts at 3, and pumpDone takes one off after a
        // full pump.
        plunger->setTag(PUMPS);
        plunger->addTouchEventListener([this, plunger](Ref*, ui::Widget::TouchEventType type) {
            onTouchPlungerCallback(plunger, type);
        });
    }
    _kit->rearmHint();
}

// BEGAN gives only the sound; the pump starts on ENDED, so a cancelled touch moves nothing. While
// strokes run, the first check drops both events, so pumps cannot overlap.
void ToiletFlushToiletForm::onTouchPlungerCallback(ui::Widget* plunger, ui::Widget::TouchEventType type) {
    // A plunger with its pumps done takes no further pump, whatever enables its touch.
    if (plunger->getNumberOfRunningActions() > 0 || plunger->getTag() < 1)
        return;
    if (type == ui::Widget::TouchEventType::BEGAN)
        play(SOUND_PLUNGER);
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    // Touch goes off at once and comes back after the rest. On the last pump that is later than
    // pumpDone's own switch-off, 1.0 s against 0.8 s, so the tag check above has to stop a fourth
    // pump.
    plunger->setTouchEnabled(false);
    delayEnableWidget(plunger, PUMP_REST);
    auto stroke = [](float dy) { return MoveBy::create(PUMP_STROKE_TIME, Vec2(0, dy)); };
    // Down and up twice: -30 + 30 - 30 + 30 = 0, so the plunger ends where it began and repeated
    // pumps add no drift.
    plunger->runAction(
        Sequence::create({stroke(-PUMP_DEPTH), stroke(PUMP_DEPTH), stroke(-PUMP_DEPTH), stroke(PUMP_DEPTH),
                          CallFunc::create([this, plunger] { pumpDone(plunger); })}));
}

// The tag goes from 3 to 2, 1 and 0; the first two calls return with pumps left, and the third
// hides the plunger and starts the flush.
void ToiletFlushToiletForm::pumpDone(ui::Widget* plunger) {
    plunger->setTag(plunger->getTag() - 1);
    if (plunger->getTag() > 0)
        return;
    plunger->setVisible(false);
    plunger->setTouchEnabled(false);
    _kit->starAt(GTools::getInstance()->toWorldPoint(plunger));
    prepareTools4();
}

void ToiletFlushToiletForm::prepareTools4() {
    _kit->beginStep(3);
    _kit->rearmHint();
    play(SOUND_FLUSH);
    Node* oldWater = _imgToilet ? _kit->layout().node("Img_Toliet_Water1", _imgToilet) : nullptr;
    Node* cleanWater = _imgToilet ? _kit->layout().node("Img_Toliet_Water2", _imgToilet) : nullptr;
    // The swirl needs both waters; if one is missing, the game goes straight on to the second
    // brush.
    if (!oldWater || !cleanWater) {
        prepareTools5();
        return;
    }
    // Shrunk to nothing while the old water still turns, so that it can grow from the centre
    // afterwards.
    cleanWater->setScale(0);
    auto swirl = [](float scale) {
        return Spawn::create({ScaleTo::create(SWIRL_TIME, scale), RotateBy::create(SWIRL_TIME, SWIRL_TURN)});
    };
    // The clean water starts from the old water's last action, so the swirls follow each other:
    // 1.0 s down to scale 0, 1.0 s up to scale 1, then prepareTools5.
    oldWater->runAction(Sequence::create({swirl(0), CallFunc::create([this, cleanWater, swirl] {
                                              cleanWater->setVisible(true);
                                              cleanWater->runAction(Sequence::create(
                                                  {swirl(1), CallFunc::create([this] { prepareTools5(); })}));
                                          })}));
}

void ToiletFlushToiletForm::prepareTools5() {
    brushStep(4, "Img_Brush_2", SECOND_BRUSH_ITEM, "Img_Toliet_Dirty_2", [this] { prepareTools6(); });
}

void ToiletFlushToiletForm::prepareTools6() {
    fitStep(5, "Img_Pomander", "Img_Toliet_Pomander", [this] { prepareTools7(); });
    // The freshener is heard as it slides in.
    _kit->after(MiniGameKit::SlideIn{}.wait, [] { play(SOUND_TRAY_IN); });
}

void ToiletFlushToiletForm::prepareTools7() {
    _kit->beginStep(6);
    Node* tray = _kit->layout().node("Img_Tools_List", _kit->toolsPanel());
    if (!tray)
        return;
    ChoiceTray::Config config;
    config.tray = tray;
    config.count = FRAGRANCES;
    config.tagOffset = -1;
    // The freshener that the step before has just fitted into the toilet.
    config.target = _imgToilet ? _kit->layout().image("Img_Toliet_Pomander", _imgToilet) : nullptr;
    config.confirmed = [this] { showGameResult(); };
    _fragrances = std::make_unique<ChoiceTray>(*_kit, std::move(config));
    TraySlide::slideIn(tray, _kit->markerPosition(3), [this] {
        _kit->setCurrentWidget(nullptr);
        _kit->rearmHint();
    });
    _fragrances->open();
}

void ToiletFlushToiletForm::onScheduleGuide() {
    switch (_kit->stepIndex()) {
    case 0:
    case 1:
    case 4:
        _kit->toolHint();
        break;
    case 2:
        if (_imgToilet)
            _kit->clickHint(_kit->layout().node("Img_Toliet_Plunger", _imgToilet));
        break;
    // Steps 3, 5 and 6 show nothing from here; step 3, the flush, runs without the player.
    default:
        break;
    }
}

void ToiletFlushToiletForm::showGameResult() {
    _kit->showGameResultWithoutPopup();
}
