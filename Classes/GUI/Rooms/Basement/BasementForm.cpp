/*
 * Sets up a hub with three task panels and, as its entry task, the cutting of the door tapes.
 * createUI fills the hub's config and collects the tapes before it calls build, because the entry
 * callbacks work on both. Scissor triggers then swap tapes for their cut pictures, and when no
 * tape is visible the scissors are retired and the hero enters.
 */
#include "GUI/Rooms/Basement/BasementForm.h"

#include "Common/GTools.h"
#include "Common/KivUtils.h"
#include "Entity/Item.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/RoomServices.h"
#include "GUI/Screens/WindowForms.h"
#include "Sound/SoundManage.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_BASEMENT, BasementForm)

namespace {
constexpr int SOUND_TAPES_DONE = 29;
}

BasementForm::BasementForm() : Form(WINDOW_ID_BASEMENT) {}

BasementForm::~BasementForm() = default;

BasementForm* BasementForm::create() {
    return initOrRelease(new BasementForm());
}

bool BasementForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void BasementForm::createUI() {
    HubCore::Config config;
    config.layoutFile = LAYOUT;
    config.objects = {{{WINDOW_ID_BASEMENT_SOFA, "Panel_Sofa"},
                       {WINDOW_ID_BASEMENT_WALL, "Panel_Wall"},
                       {WINDOW_ID_BASEMENT_STAIRS, "Panel_Stairs"}}};
    config.finishKey = SAVE_ID_MODULE_RESTROOM_FINISH;
    config.popupDelay = 2.0f;
    config.moduleFinishNarrator = true;
    config.startEntryTask = [this] { startTapeCutting(); };
    config.showEntryDone = [this] { showDoorOpen(); };
    _hub = std::make_unique<HubCore>(this, std::move(config));

    const RoomLayout& layout = _hub->layout();
    Node* location = layout.node("Panel_Location");
    Node* items = layout.node("Panel_Item");
    // Stored as point text, the form that showScissorsHint parses back to find where the hand
    // starts.
    if (ui::ImageView* scissors = layout.image("Img_Scissors", location))
        scissors->setTagData(kiv::KivUtils::pointToString(scissors->getPosition()));
    for (int i = 1; i <= 3; ++i)
        if (ui::Widget* tape = layout.widget(RoomLayout::numbered("Img_Door_Tape_%d", i), items)) {
            // A tag of 1 means uncut: onScissorsTrigger leaves a tape alone until its tag is down
            // to 0 or lower.
            tape->setTag(1);
            _tapes.push_back(tape);
        }
    _hub->build();
}

// Sets at once the picture that the cutting would leave behind: no scissors, no whole tapes, the
// cut ones showing.
void BasementForm::showDoorOpen() {
    if (Node* scissors = _hub->layout().optional("Img_Scissors"))
        scissors->setVisible(false);
    for (ui::Widget* tape : _tapes) {
        tape->setVisible(false);
        if (Node* cut = cutPicture(tape))
            cut->setVisible(true);
    }
}

// The cut picture is named after its tape: "Img_Door_Tape_2" goes with "Img_Door_Tape_2_0". If
// there is none, the result is null without a log line and the tape simply disappears.
Node* BasementForm::cutPicture(const Node* tape) const {
    return _hub->layout().optional(tape->getName() + "_0", _hub->itemPanel());
}

void BasementForm::startTapeCutting() {
    auto* image = dynamic_cast<ui::ImageView*>(_hub->layout().optional("Img_Scissors"));
    _scissors = ItemFactory::getInstance()->create(image, E_ITEM_NORMAL, SCISSORS_ITEM);
    if (!_scissors)
        return;
    // The scissors rub: each move over a tape cuts it, whatever the table says. The record is the
    // catalogue's own, so the change stays for the rest of the process.
    if (_scissors->_item)
        _scissors->_item->TriggerType = 1;
    _scissors->setEnabled(true);
    _scissors->_targets = _tapes;
    _scissors->setOnItemTouchCallback([](ItemWidget*) { RoomServices::get().hideTrack(); });
    _scissors->setOnItemReleaseCallback([this](ItemWidget*) { showScissorsHint(); });
    _scissors->setOnItemTriggerCallback([this](ItemWidget* scissors) { onScissorsTrigger(scissors); });
    // This gives the first hint; later ones come each time the scissors are let go.
    delayExecute(this, 1.0f, [this] { showScissorsHint(); });
}

void BasementForm::showScissorsHint() {
    Node* stairs = _hub->panel(WINDOW_ID_BASEMENT_STAIRS);
    // Finished scissors: the tapes are cut, and no hand points at a task already done.
    if (!_scissors || _scissors->_isFinished || !stairs)
        return;
    const Vec2 home = kiv::KivUtils::toPoint(_scissors->_placeholder->getTagData());
    // The hand ends half a panel width to the right of the stairs' world point, so a panel 300
    // wide adds 150.
    const Vec2 door =
        GTools::getInstance()->toWorldPoint(stairs) + Vec2(stairs->getContentSize().width / 2, 0);
    RoomServices::get().showSlideGuide(home, door);
}

void BasementForm::onScissorsTrigger(ItemWidget* scissors) {
    ui::Widget* tape = scissors->getCollideTarget();
    // The visibility test keeps a tape that is already cut from being handled again on later
    // triggers.
    if (tape && tape->getTag() <= 0 && tape->isVisible()) {
        tape->setVisible(false);
        if (Node* cut = cutPicture(tape))
            cut->setVisible(true);
    }
    // Visibility is the only record of progress, so a single tape still showing keeps the task
    // open.
    for (ui::Widget* each : _tapes)
        if (each->isVisible())
            return;
    // Must come before the closing sound is started below, or it would silence that too.
    SoundManage::getInstance()->stopSound();
    RoomServices::get().hideTrack();
    MiniGameKit::retire(scissors);
    addParticleOnNode(MiniGameKit::STAR, this,
                      GTools::getInstance()->toWorldPoint(_hub->panel(WINDOW_ID_BASEMENT_STAIRS)), 100);
    SoundManage::getInstance()->playSound(SOUND_TAPES_DONE, false, false);
    delayExecute(this, 0.5f, [this] { _hub->heroEntrance(); });
}
