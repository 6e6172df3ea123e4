/*
 * Runs a stair repair as seven steps, with prepareTools1 to prepareTools7 matching step indexes 0
 * to 6 on the shared MiniGameKit. Each step hands the next one on as a callback, so control moves
 * forward through nail hooks, a timeline's last frame, the closing of a close-up and a finished
 * drop. Widget tags carry the working state: hits left on a nail, and 1 or 0 for a live or
 * squashed bug. The helper objects live in members because they go on working after the method
 * that made them has returned.
 */
#include "GUI/Rooms/Basement/BasementStairsForm.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Common/GTools.h"
#include "GUI/Screens/WindowForms.h"
#include "Platform/Random.h"
#include "Sound/SoundManage.h"
#include "UI/LayoutLoader.h"

#include <array>

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_BASEMENT_STAIRS, BasementStairsForm)

namespace {
constexpr int SOUND_STAIR_OUT = 201;
constexpr int SOUND_STAIR_FITTED = 507;
constexpr int NAIL_TURNS = 2;
constexpr float WAVE_PERIOD = 3.0f;

void play(int sound) {
    SoundManage::getInstance()->playSound(sound, false, false);
}

// The nail's picture by the hits left on it; other counts keep the picture.
void showNail(ui::Widget* nail, bool pullOut) {
    static const std::array<const char*, 3> pictures = {"imgs/basement/stairs/stair_nail_1.png",
                                                        "imgs/basement/stairs/stair_nail_2.png",
                                                        "imgs/basement/stairs/stair_nail_3.png"};
    const int left = nail->getTag();
    // The range follows the three pictures and NAIL_TURNS of 2. With more turns, the first hits
    // would leave the picture unchanged until new pictures and a new range are added.
    if (left < 0 || left > 2)
        return;
    // Pulling out, 2 hits left shows the nail screwed in (3); screwing in, it shows the nail out (1).
    const int index = pullOut ? left : 2 - left;
    if (auto* image = dynamic_cast<ui::ImageView*>(nail))
        image->loadTexture(pictures[static_cast<std::size_t>(index)]);
}

// Kind 1 picks the second bug and any other value the first, so the 0 or 1 drawn in
// prepareTools4() covers both.
const char* bugPicture(int kind, bool squashed) {
    if (kind == 1)
        return squashed ? "imgs/basement/stairs/bug_2_dead.png" : "imgs/basement/stairs/bug_2.png";
    return squashed ? "imgs/basement/stairs/bug_1_dead.png" : "imgs/basement/stairs/bug_1.png";
}
} // namespace

BasementStairsForm::BasementStairsForm() : Form(WINDOW_ID_BASEMENT_STAIRS) {}

BasementStairsForm::~BasementStairsForm() = default;

BasementStairsForm* BasementStairsForm::create() {
    return initOrRelease(new BasementStairsForm());
}

bool BasementStairsForm::init() {
    if (!Form::init())
        return false;
    // The kit is made in here, so kit() may be called only once init() has got this far.
    createUI();
    return true;
}

void BasementStairsForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    const RoomLayout& layout = _kit->layout();
    layout.setZOrder("Panel_Item", 1);
    layout.setZOrder("Panel_Tools", 99);
    if (Node* markers = layout.optional("Panel_Location"))
        markers->setLocalZOrder(-1);
    _puzzle = layout.node("Panel_Puzzle");
    if (_puzzle)
        _puzzle->setVisible(false);
    // Null when the file cannot be read (the loader names it); the stair then goes at once.
    _stairsTimeline = ui::LayoutLoader::createTimeline(LAYOUT);
    // Parked on frame 0 so that the stair keeps its starting pose through the two nail steps;
    // prepareTools3() plays the named animation later.
    if (_stairsTimeline && _kit->root()) {
        _stairsTimeline->gotoFrameAndPause(0);
        _kit->root()->runAction(_stairsTimeline.get());
    }
    prepareTools1();
}

// One chain serves both nails of a stair, two hits on each, so it is made for the first nail and
// used again for the second. `pullOut` is captured by value because the hook runs long after this
// call.
std::unique_ptr<GestureChain> BasementStairsForm::screwdriver(const std::string& imageName, bool pullOut) {
    GestureChain::Config config;
    config.image = _kit->layout().image(imageName, _kit->toolsPanel());
    config.itemId = SCREWDRIVER_ITEM;
    config.targets = 2;
    config.hits = NAIL_TURNS;
    config.hit = [pullOut](ui::Widget* nail) { showNail(nail, pullOut); };
    return std::make_unique<GestureChain>(*_kit, std::move(config));
}

// Both stairs use the same nail names, so the search starts from the named stair. A missing stair
// gives null.
ui::Widget* BasementStairsForm::nail(const std::string& stairName, const std::string& nailName) const {
    Node* stair = _kit->layout().node(stairName, _kit->itemPanel());
    return stair ? _kit->layout().widget(nailName, stair) : nullptr;
}

// `next` is moved into the hook, which keeps it alive until the nail is done. The following step
// opens only after the delay, so the star has time to show.
GestureChain::TargetHook BasementStairsForm::nailDone(bool pulledOut, std::function<void()> next) {
    return [this, pulledOut, next = std::move(next)](ui::Widget* worked) {
        _kit->starAt(GTools::getInstance()->toWorldPoint(worked));
        if (pulledOut)
            worked->setVisible(false);
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, next);
    };
}

void BasementStairsForm::prepareTools1() {
    _kit->beginStep(0);
    // The chain stays in the member because prepareTools2() works the other nail with it and makes
    // none of its own.
    _screwdriver = screwdriver("Img_Screwdriver", true);
    _screwdriver->settleOn(nail("Img_Stair_Bad", "Img_Nail_2"), nailDone(true, [this] { prepareTools2(); }));
}

void BasementStairsForm::prepareTools2() {
    _kit->beginStep(1);
    _screwdriver->settleOn(nail("Img_Stair_Bad", "Img_Nail_1"), nailDone(true, [this] { prepareTools3(); }));
}

void BasementStairsForm::prepareTools3() {
    _kit->beginStep(2);
    play(SOUND_STAIR_OUT);
    // Without the timeline, the root or the animation there is no last frame to wait for, so the
    // next step is opened directly and the game still goes on.
    if (!_stairsTimeline || !_kit->root() || !_stairsTimeline->IsAnimationInfoExists("AniRemoveStairs")) {
        log("%s: no animation \"AniRemoveStairs\"; the stair goes at once", LAYOUT);
        prepareTools4();
        return;
    }
    // The hook is set before play() because it is the only way on to the bug step from here.
    _stairsTimeline->setLastFrameCallFunc([this] {
        _stairsTimeline->clearLastFrameCallFunc();
        prepareTools4();
    });
    _stairsTimeline->play("AniRemoveStairs", false);
}

void BasementStairsForm::prepareTools4() {
    _kit->beginStep(3);
    // No close-up means no bugs to squash, so the step is passed over.
    if (!_puzzle) {
        prepareTools5();
        return;
    }
    _closeUp = std::make_unique<PopMotion>(this, _puzzle, _kit->layout().node("Img_Board", _puzzle),
                                           PopMotion::Path{});
    _closeUp->open();
    for (int i = 1; i <= 6; ++i)
        if (ui::Widget* hole = _kit->layout().widget(RoomLayout::numbered("Img_Hole_%d", i), _puzzle))
            _bugHoles.push_back(hole);
    Node* body = _kit->layout().node("Panel_PuzzleBody", _puzzle);
    for (int i = 0; i < BUGS && body; ++i) {
        const int kind = engine::random() % 2;
        ui::ImageView* bug = ui::ImageView::create(bugPicture(kind, false));
        // Named for scripts that play the close-up by node paths.
        bug->setName(RoomLayout::numbered("Img_Bug_%d", i + 1));
        // The two tags differ in use: the int tag keeps the bug's kind, so that the squashed
        // picture matches the live one, while the plain tag is its life, 1 until it is touched.
        bug->setTagInt(kind);
        bug->setTag(1);
        // Invisible at scale 0 until wave() gives the bug a hole and lets it grow.
        bug->setScale(0);
        bug->setTouchEnabled(true);
        bug->addTouchEventListener(
            [this, bug](Ref*, ui::Widget::TouchEventType type) { onTouchBugCallback(bug, type); });
        _bugs.push_back(bug);
        body->addChild(bug);
    }
    // The call comes before the delay, so the first wave starts without waiting out a period.
    _puzzle->runAction(RepeatForever::create(
        Sequence::create({CallFunc::create([this] { wave(); }), DelayTime::create(WAVE_PERIOD)})));
}

// Sends each live bug through one pop at a new hole. The kit's step targets are rebuilt from the
// live bugs every time, and squashed ones are skipped, so their fade is not disturbed.
void BasementStairsForm::wave() {
    MiniGameKit::TargetList& alive = _kit->stepTargets();
    alive.clear();
    // Made anew for each wave, so two bugs cannot get the same hole within one wave, while a hole
    // can be used again in the next.
    std::vector<bool> taken(_bugHoles.size(), false);
    for (ui::ImageView* bug : _bugs) {
        if (bug->getTag() <= 0)
            continue;
        const bool first = alive.empty();
        alive.push_back(bug);
        // Drops what is left of the last pop, so two sequences never pull on the scale together.
        bug->stopAllActions();
        bug->setScale(0);
        bug->setOpacity(255);
        const float rise = static_cast<float>(engine::random() % 4) * 0.1f;
        const float grow = static_cast<float>(engine::random() % 2) * 0.1f + 0.2f;
        const float stay = static_cast<float>(engine::random() % 5) * 0.1f + 1.5f;
        const float shrink = static_cast<float>(engine::random() % 2) * 0.1f + 0.2f;
        std::vector<FiniteTimeAction*> steps{DelayTime::create(rise), ScaleTo::create(grow, 1.0f)};
        // Only the first live bug carries the sound, one of 204 to 206, so a wave is heard once
        // however many bugs rise.
        if (first)
            steps.push_back(CallFunc::create([] { play(engine::random() % 3 + 204); }));
        steps.push_back(DelayTime::create(stay));
        steps.push_back(ScaleTo::create(shrink, 0.0f));
        bug->runAction(Sequence::create(steps));
        // The position is copied without conversion, so holes and bugs must share one coordinate
        // space.
        if (ui::Widget* hole = freeHole(taken))
            bug->setPosition(hole->getPosition());
    }
}

// Draws at random first and falls back to a scan, so the search always ends. With five of six
// holes taken a draw hits the free one 1 time in 6, so 100 draws rarely fail. `taken` must be as
// long as _bugHoles, since one index serves both.
ui::Widget* BasementStairsForm::freeHole(std::vector<bool>& taken) const {
    // Also keeps the remainder below from dividing by zero.
    if (taken.empty())
        return nullptr;
    for (int draw = 0; draw < HOLE_DRAWS; ++draw) {
        const std::size_t index = static_cast<std::size_t>(engine::random() % static_cast<int>(taken.size()));
        if (!taken[index]) {
            taken[index] = true;
            return _bugHoles[index];
        }
    }
    for (std::size_t index = 0; index < taken.size(); ++index)
        if (!taken[index]) {
            taken[index] = true;
            return _bugHoles[index];
        }
    log("%s: more live bugs than holes; a bug stays where it was", LAYOUT);
    return nullptr;
}

void BasementStairsForm::onTouchBugCallback(ui::ImageView* bug, ui::Widget::TouchEventType type) {
    // A bug counts once: after the first touch its tag is 0 and later events stop here.
    if (type != ui::Widget::TouchEventType::BEGAN || bug->getTag() <= 0)
        return;
    bug->loadTexture(bugPicture(bug->getTagInt(), true));
    bug->setTag(0);
    // Stops the pop before the fade, otherwise the bug would go on growing or shrinking while it
    // fades.
    bug->stopAllActions();
    bug->setTouchEnabled(false);
    bug->runAction(FadeOut::create(0.5f));
    play(engine::random() % 3 + 207);
    if (MiniGameKit::anyWorkLeft(_kit->stepTargets()))
        return;
    // The repeating wave is not stopped here; with the lists empty it has nothing left to move.
    _bugHoles.clear();
    _bugs.clear();
    _kit->starAtCentre();
    // The wait equals the 0.5 s fade, so the last bug is gone before the close-up shuts.
    _kit->after(0.5f, [this] { _closeUp->close([this] { prepareTools5(); }); });
}

void BasementStairsForm::prepareTools5() {
    _kit->beginStep(4);
    DropStep::Config config;
    config.part = _kit->layout().image("Img_Stair", _kit->toolsPanel());
    // The picture the stair is dropped on is also the parent of the two nails that the last steps
    // screw in.
    config.target = _kit->layout().widget("Img_Stair_OK", _kit->itemPanel());
    config.hintAtOnce = true;
    config.sound = SOUND_STAIR_FITTED;
    config.star = DropStep::Star::AT_TARGET;
    config.next = [this] { prepareTools6(); };
    _newStair = std::make_unique<DropStep>(*_kit, std::move(config));
    _newStair->open();
}

void BasementStairsForm::prepareTools6() {
    _kit->beginStep(5);
    // The new stair has its own screwdriver picture and its nails go in, so the chain from the
    // first stair is replaced.
    _screwdriver = screwdriver("Img_Screwdriver_2", false);
    _screwdriver->settleOn(nail("Img_Stair_OK", "Img_Nail_2"), nailDone(false, [this] { prepareTools7(); }));
}

void BasementStairsForm::prepareTools7() {
    _kit->beginStep(6);
    _screwdriver->settleOn(nail("Img_Stair_OK", "Img_Nail_1"),
                           nailDone(false, [this] { _kit->showGameResult(); }));
}

void BasementStairsForm::onScheduleGuide() {
    const int step = _kit->stepIndex();
    ItemWidget* tool = _kit->currentWidget();
    // Only the steps that bring in a new tool or part get the sliding hint. Steps 1 and 6 go on
    // with the screwdriver already in use, step 2 is an animation and step 3 is played by tapping.
    if ((step == 0 || step == 4 || step == 5) && tool)
        _kit->slideHint(tool->_placeholder, tool->getTargetWidget());
}
