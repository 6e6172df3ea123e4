/*
 * Plays the sofa repair as ten steps in a fixed order: the old cover and board come off, the
 * springs are tapped and linked, a new board and cover go on, and three holes are patched and
 * sewn. Each prepareTools method opens one step and hands its successor over as a callback, so
 * control moves on only when the player finishes. The step objects are members because their
 * callbacks run long after the method that made them has returned.
 */
#include "GUI/Rooms/Basement/BasementSofaForm.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Common/GTools.h"
#include "Entity/ItemList.h"
#include "GUI/Kit/TraySlide.h"
#include "GUI/Screens/WindowForms.h"
#include "Platform/Random.h"
#include "Sound/SoundManage.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_BASEMENT_SOFA, BasementSofaForm)

namespace {
constexpr int SOUND_STITCH = 604;
constexpr int HOLES = 3;
constexpr int PATCH_DESIGNS = 5;
} // namespace

BasementSofaForm::BasementSofaForm() : Form(WINDOW_ID_BASEMENT_SOFA) {}

BasementSofaForm::~BasementSofaForm() = default;

BasementSofaForm* BasementSofaForm::create() {
    return initOrRelease(new BasementSofaForm());
}

bool BasementSofaForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void BasementSofaForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    _kit->layout().setZOrder("Panel_Puzzle", 90);
    _kit->layout().setZOrder("Panel_Tools", 99);
    if (Node* puzzle = _kit->layout().node("Panel_Puzzle"))
        puzzle->setVisible(false);
    squashSpringsLater();
    prepareTools1();
}

// Each spring draws its own wait, so they need not move together: a draw of 27 gives 27 % 10 + 5 =
// 12 seconds. The sequence is not repeated, so it fires once per spring.
void BasementSofaForm::squashSpringsLater() {
    Node* springs = _kit->layout().node("Panel_Spring", _kit->itemPanel());
    if (!springs)
        return;
    for (Node* spring : springs->getChildren()) {
        const float wait = static_cast<float>(engine::random() % 10 + 5);
        spring->runAction(Sequence::create(
            {DelayTime::create(wait), CallFunc::create([this, spring] { ButtonAction(spring); })}));
    }
}

// Shared by the two steps that remove an old part: the picture is dragged from the sofa itself to
// the common drop target. `next` is a member pointer, so the step order can be read in the short
// callers.
void BasementSofaForm::takeOff(int step, const std::string& partName, void (BasementSofaForm::*next)()) {
    _kit->beginStep(step);
    DropStep::Config config;
    config.part = _kit->layout().image(partName, _kit->itemPanel());
    config.target = _kit->layout().widget("Panel_Target", _kit->itemPanel());
    config.touchScale = 1.5f;
    config.slideIn = false;
    config.hintAtOnce = true;
    config.star = DropStep::Star::AT_PART;
    // The star shows where the part lay on the sofa.
    config.placed = [](ItemWidget* removed) {
        removed->_placeholder->setPosition(removed->getDefaultPosition());
    };
    config.next = [this, next] { (this->*next)(); };
    // Replaces the DropStep of the step before; only one exists at a time.
    _drop = std::make_unique<DropStep>(*_kit, std::move(config));
    _drop->open();
}

void BasementSofaForm::prepareTools1() {
    takeOff(0, "Img_Cover", &BasementSofaForm::prepareTools2);
}

void BasementSofaForm::prepareTools2() {
    takeOff(1, "Img_Board", &BasementSofaForm::prepareTools3);
}

void BasementSofaForm::prepareTools3() {
    _kit->beginStep(2);
    _kit->setCurrentWidget(nullptr);
    TapOnce::Config config;
    config.node = _kit->layout().widget("Panel_Spring", _kit->itemPanel());
    // The marker goes to the old board instead of the tapped panel. If the lookup gives null,
    // TapOnce falls back to the panel.
    config.hintAt = _kit->layout().optional("Img_Board", _kit->itemPanel());
    config.next = [this] { prepareTools4(); };
    _springs = std::make_unique<TapOnce>(*_kit, std::move(config));
    _springs->open();
}

void BasementSofaForm::prepareTools4() {
    _kit->beginStep(3);
    LinkPuzzle::Config config;
    config.itemPattern = "Img_Spring_%d";
    config.count = 3;
    config.sparkFile = "effect/wire/effect_dianliu_hongse.plist";
    config.entrance = LinkPuzzle::Motion::WINDOW_CENTRE;
    config.exit = LinkPuzzle::Motion::WINDOW_CENTRE;
    config.hideLinkedItem = true;
    config.starWhenDone = true;
    config.done = [this] { prepareTools5(); };
    _puzzle = std::make_unique<LinkPuzzle>(*_kit, std::move(config));
    _puzzle->open();
}

// The reverse of takeOff: a new part comes from the tools panel and is dropped on the sofa's own
// widget for the fitted part.
void BasementSofaForm::fitNew(int step, const std::string& partName, const std::string& fittedName,
                              void (BasementSofaForm::*next)()) {
    _kit->beginStep(step);
    DropStep::Config config;
    // The panel matters here, since old and new parts share names: "Img_Board" under the item
    // panel is the one taken off in step 1, under the tools panel the one fitted in step 4.
    config.part = _kit->layout().image(partName, _kit->toolsPanel());
    config.target = _kit->layout().widget(fittedName, _kit->itemPanel());
    config.hintAtOnce = true;
    config.star = DropStep::Star::AT_PART;
    config.next = [this, next] { (this->*next)(); };
    _drop = std::make_unique<DropStep>(*_kit, std::move(config));
    _drop->open();
}

void BasementSofaForm::prepareTools5() {
    fitNew(4, "Img_Board", "Img_Board_Goods", &BasementSofaForm::prepareTools6);
}

void BasementSofaForm::prepareTools6() {
    fitNew(5, "Img_Cover", "Img_Cover_Goods", &BasementSofaForm::prepareTools7);
}

void BasementSofaForm::prepareTools7() {
    _kit->beginStep(6);
    Node* tray = _kit->layout().node("Img_Tools_Bg", _kit->toolsPanel());
    // This only starts the slide. With the default timing the callback comes about a second later,
    // after the patches below have been built; without a tray it does not come at all.
    TraySlide::slideIn(tray, _kit->markerPosition(3), [this] {
        _kit->setCurrentWidget(nullptr);
        _kit->rearmHint();
    });
    SlotTray::Config config;
    config.tray = tray;
    config.parts = PATCH_DESIGNS;
    config.choice = SlotTray::SlotChoice::ANY_FREE_SLOT;
    for (int n = 1; n <= HOLES; ++n)
        if (ui::Widget* hole =
                _kit->layout().widget(RoomLayout::numbered("Img_Broken_%d", n), _kit->itemPanel())) {
            hole->setTagInt(n);
            config.slots.push_back(hole);
        }
    config.placed = [this](ItemWidget* patch, ui::Widget* hole) {
        if (auto* image = dynamic_cast<ui::ImageView*>(hole)) {
            // From here on the hole carries the design of its patch, which the sewing steps read
            // back. With patch 4 in hole 2, each later picture of hole 2 is looked up under design
            // 4.
            image->setTagInt(patch->_placeholder->getTagInt());
            showPatch(image, 0);
        }
    };
    config.done = [this, tray] {
        _kit->starAtCentre();
        // Sewing opens only when the tray has left the screen.
        TraySlide::slideOut(tray, [this] { prepareTools8(); });
    };
    _patches = std::make_unique<SlotTray>(*_kit, std::move(config));
    _patches->build();
    // The design numbers can be set after build because they are read only when a patch is placed.
    for (int design = 1; design <= PATCH_DESIGNS; ++design)
        if (Node* patch = _kit->layout().optional(RoomLayout::numbered("Img_Tools_%d", design), tray))
            patch->setTagInt(design);
    _kit->rearmHint();
}

// Finds the picture by the design stored on the hole and the index passed in: 0 when the patch is
// laid on, then 3, 2 and 1 as holes 1, 3 and 2 are sewn. Without a record the old picture stays.
void BasementSofaForm::showPatch(ui::ImageView* hole, int stage) const {
    const SofaPatch* patch = ItemList::getInstance()->getSofaPatchByIndex(hole->getTagInt(), stage);
    if (!patch) {
        log("%s: no SofaPatch of design %d and index %d in config/SofaPatch.json; \"%s\" keeps its picture",
            LAYOUT, hole->getTagInt(), stage, hole->getName().c_str());
        return;
    }
    hole->loadTexture(patch->Icon);
}

// Points the shared needle at one hole. When that hole is finished, the star shows, the picture
// changes and `next` runs, in that order. The needle must already exist, so prepareTools8 has to
// come before the other two sewing steps.
void BasementSofaForm::sew(int hole, int stage, std::function<void()> next) {
    _needle->settleOn(_kit->layout().widget(RoomLayout::numbered("Img_Broken_%d", hole), _kit->itemPanel()),
                      [this, stage, next = std::move(next)](ui::Widget* sewn) {
                          _kit->starAt(GTools::getInstance()->toWorldPoint(sewn));
                          if (auto* image = dynamic_cast<ui::ImageView*>(sewn))
                              showPatch(image, stage);
                          next();
                      });
}

void BasementSofaForm::prepareTools8() {
    _kit->beginStep(7);
    GestureChain::Config config;
    config.image = _kit->layout().image("Img_Needle", _kit->toolsPanel());
    config.itemId = NEEDLE_ITEM;
    config.targets = HOLES;
    config.slideIn = {1.0f, 1.0f};
    config.hitBegan = [](ui::Widget*) { SoundManage::getInstance()->playSound(SOUND_STITCH, false, false); };
    // Made once and kept for all three holes; the later steps only give it a new target.
    _needle = std::make_unique<GestureChain>(*_kit, std::move(config));
    sew(1, 3, [this] { _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools9(); }); });
    _kit->rearmHint();
}

void BasementSofaForm::prepareTools9() {
    // Hole 3 comes before hole 2, and the picture index follows the sewing order, not the hole
    // number.
    _kit->beginStep(8);
    sew(3, 2, [this] { _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools10(); }); });
}

void BasementSofaForm::prepareTools10() {
    _kit->beginStep(9);
    // The last hole leads to the game result after half a second instead of to another step.
    sew(2, 1, [this] { _kit->after(0.5f, [this] { _kit->showGameResult(); }); });
}

// The cases are the indices passed to beginStep, so moving or adding a step means changing them
// here too. Drag steps use the kit's tool hint; the springs, the puzzle and the patches give their
// own.
void BasementSofaForm::onScheduleGuide() {
    switch (_kit->stepIndex()) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 7:
        _kit->toolHint();
        break;
    case 2:
        if (_springs)
            _springs->showHint();
        break;
    case 3:
        if (_puzzle)
            _puzzle->showHint();
        break;
    case 6:
        if (_patches)
            _patches->showHint();
        break;
    default:
        break;
    }
}
