/*
 * Leads the piano repair through step indexes 0 to 6. pullKey and removeNut hold the shared body
 * of the repeated steps and take the following step as a member pointer, so the prepareTools
 * methods around them just pass numbers on. The two boards report back through finishFixKeyboard
 * and finishSpringLink, which show the repaired part and then continue or end the game. The pliers
 * are created in the first step and the screwdriver in the fifth, and later steps reuse them, so
 * no step can be entered ahead of its turn.
 */
#include "GUI/Rooms/Parlour/ParlourPianoForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Actions/Actions.h"
#include "Common/GTools.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_PARLOUR_PIANO, ParlourPianoForm)

namespace {
constexpr float NUT_DROP_TIME = 0.5f;
}

ParlourPianoForm::ParlourPianoForm() : Form(WINDOW_ID_PARLOUR_PIANO) {
    KivSDK::getInstance()->hideBannerAD();
}

ParlourPianoForm::~ParlourPianoForm() = default;

ParlourPianoForm* ParlourPianoForm::create() {
    return initOrRelease(new ParlourPianoForm());
}

bool ParlourPianoForm::init() {
    if (!Form::init())
        return false;
    createUI();
    KivSDK::getInstance()->hideBannerAD();
    return true;
}

void ParlourPianoForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    const RoomLayout& layout = _kit->layout();
    layout.setZOrder("Panel_Puzzle_Spring", 90);
    layout.setZOrder("Panel_Puzzle_Keyboard", 90);
    layout.setZOrder("Panel_Tools", 99);
    // Both boards stay out of sight until their own step opens them.
    for (const char* board : {"Panel_Puzzle_Spring", "Panel_Puzzle_Keyboard"})
        if (Node* panel = layout.node(board))
            panel->setVisible(false);
    prepareTools1();
}

ui::Widget* ParlourPianoForm::item(const std::string& name) const {
    return _kit->layout().widget(name, _kit->itemPanel());
}

// The two halves are independent: if one picture is missing from the layout, the other is still
// switched.
void ParlourPianoForm::swapLook(const std::string& hidden, const std::string& shown) const {
    if (ui::Widget* before = item(hidden))
        before->setVisible(false);
    if (ui::Widget* after = item(shown))
        after->setVisible(true);
}

// `step` counts from 0 and `number` from 1, so the first call is pullKey(0, 1). It settles the
// pliers on Img_Key_1, then hides that picture and shows Img_Key_1_0 in its place.
void ParlourPianoForm::pullKey(int step, int number, void (ParlourPianoForm::*next)()) {
    _kit->beginStep(step);
    const std::string key = RoomLayout::numbered("Img_Key_%d", number);
    // `key` and `next` are captured by value because the callback can run after this method has
    // returned.
    _pliers->settleOn(item(key), [this, key, next](ui::Widget*) {
        swapLook(key, key + "_0");
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this, next] { (this->*next)(); });
    });
}

void ParlourPianoForm::prepareTools1() {
    GestureChain::Config pliers;
    pliers.image = _kit->layout().image("Img_Pliers", _kit->toolsPanel());
    pliers.itemId = PLIERS_ITEM;
    // KEYS must equal the number of pullKey steps, since each of them settles the pliers once.
    pliers.targets = KEYS;
    _pliers = std::make_unique<GestureChain>(*_kit, std::move(pliers));
    pullKey(0, 1, &ParlourPianoForm::prepareTools2);
}

void ParlourPianoForm::prepareTools2() {
    pullKey(1, 2, &ParlourPianoForm::prepareTools3);
}

void ParlourPianoForm::prepareTools3() {
    pullKey(2, 3, &ParlourPianoForm::prepareTools4);
}

void ParlourPianoForm::prepareTools4() {
    _kit->beginStep(3);
    BoardPuzzle::Config board;
    board.panelName = "Panel_Puzzle_Keyboard";
    board.boardName = "Img_Board_Keyboard";
    board.slotPattern = "Img_Part_%d";
    board.piecePattern = "Img_Tools_%d";
    board.count = KEY_PIECES;
    // The slot takes over the picture file of the piece laid on it, so the board looks filled. A
    // slot that is not an image view is left as it is.
    board.placed = [](ItemWidget* piece, ui::Widget* slot) {
        if (auto* picture = dynamic_cast<ui::ImageView*>(slot))
            picture->loadTexture(piece->_placeholder->getRenderFile());
    };
    board.done = [this] { finishFixKeyboard(); };
    _keyboard = std::make_unique<BoardPuzzle>(*_kit, std::move(board));
    _keyboard->open();
}

// Called when the keyboard board is done. The good keys show for the kit's usual delay before the
// screwdriver comes.
void ParlourPianoForm::finishFixKeyboard() {
    swapLook("Img_Piano_Key_Bad", "Img_Piano_Key_Good");
    _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools5(); });
}

// Works like pullKey, but the nut falls instead of changing its picture. The next step is timed by
// the kit and not by the end of the fall.
void ParlourPianoForm::removeNut(int step, int number, void (ParlourPianoForm::*next)()) {
    _kit->beginStep(step);
    _screwdriver->settleOn(item(RoomLayout::numbered("Img_Piano_Nut_%d", number)), [this,
                                                                                    next](ui::Widget* nut) {
        // A fall of one whole window height takes the nut off the screen from wherever it sits: in
        // a window 640 high, a nut at y 400 ends at -240. Spawn fades it out during the same half
        // second.
        const float fall = Director::getInstance()->getWinSize().height;
        nut->runAction(
            Spawn::create({MoveBy::create(NUT_DROP_TIME, Vec2(0, -fall)), FadeOut::create(NUT_DROP_TIME)}));
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this, next] { (this->*next)(); });
    });
}

void ParlourPianoForm::prepareTools5() {
    GestureChain::Config screwdriver;
    screwdriver.image = _kit->layout().image("Img_Screwdriver", _kit->toolsPanel());
    screwdriver.itemId = SCREWDRIVER_ITEM;
    // NUTS has to match the two removeNut steps, 4 and 5, which share this one chain.
    screwdriver.targets = NUTS;
    _screwdriver = std::make_unique<GestureChain>(*_kit, std::move(screwdriver));
    removeNut(4, 1, &ParlourPianoForm::prepareTools6);
}

void ParlourPianoForm::prepareTools6() {
    removeNut(5, 2, &ParlourPianoForm::prepareTools7);
}

void ParlourPianoForm::prepareTools7() {
    _kit->beginStep(6);
    LinkPuzzle::Config springs;
    springs.panelName = "Panel_Puzzle_Spring";
    springs.itemPattern = "Img_Piano_Sping_%d";
    springs.count = SPRINGS;
    // The red spark; the puzzle tints every spark blue.
    springs.sparkFile = "effect/wire/effect_dianliu_hongse.plist";
    springs.done = [this] { finishSpringLink(); };
    _springs = std::make_unique<LinkPuzzle>(*_kit, std::move(springs));
    _springs->open();
}

// Ends the repair. The good springs are shown first and the star is placed on them in world
// coordinates; the result follows after the kit's delay.
void ParlourPianoForm::finishSpringLink() {
    SoundManage::getInstance()->playSound(SOUND_SPRINGS_DONE, false, false);
    swapLook("Img_Piano_Spring_Bad", "Img_Piano_Spring_Good");
    if (ui::Widget* good = item("Img_Piano_Spring_Good"))
        _kit->starAt(GTools::getInstance()->toWorldPoint(good));
    _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { _kit->showGameResult(); });
}

// Steps 1, 2 and 5 fall to the default because they go on with a tool already in use. The boards
// are checked for null, as they exist only once their step has begun.
void ParlourPianoForm::onScheduleGuide() {
    switch (_kit->stepIndex()) {
    case 0:
    case 4:
        _kit->toolHint();
        break;
    case 3:
        if (_keyboard)
            _keyboard->showHint();
        break;
    case 6:
        if (_springs)
            _springs->showHint();
        break;
    default:
        break;
    }
}
