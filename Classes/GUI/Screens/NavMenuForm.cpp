/*
 * Runs the menu laid over the game scene: a hall variant whose buttons fold out of Btn_Open, a
 * game variant with a back button, and the calendar. createUI() finds and binds the widgets, then
 * shows the hall variant folded in. _menuState is 1 while the items are out and 0 while they are
 * in, and _isMenuMoving keeps the open and close buttons from starting a fold during another. Back
 * requests, from the button or by notification, meet in goBackFrom(), which asks with a dialog
 * before anything is left.
 */
#include "GUI/Screens/NavMenuForm.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Base/Value.h"
#include "Common/GTools.h"
#include "Common/KivUtils.h"
#include "Data/SaveManage.h"
#include "Entity/ItemList.h"
#include "Events/EventDispatcher.h"
#include "Events/NotificationCenter.h"
#include "GUI/Screens/GameScene.h"
#include "GUI/Screens/PhotoForm.h"
#include "GUI/Screens/UIGuideForm.h"
#include "GUI/Screens/WindowForms.h"
#include "GUI/UIManager.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"
#include "UI/ImageView.h"
#include "UI/LayoutLoader.h"
#include "UI/Timeline.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr const char* LAYOUT = "ui/UI_NavMenu.csb";
constexpr int BUTTON_SOUND = 11;
constexpr int CAPTURE_SOUND = 12;
constexpr float LOCK_TIME = 0.5f;
constexpr float MENU_MOVE_TIME = 1.0f;
constexpr float BACK_READY_DELAY = 1.0f;
constexpr float ITEM_MOVE_TIME = 0.5f;
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float ITEM_STEP = 120.0f;
constexpr int EXIT_HALL_MESSAGE = 10;
constexpr int EXIT_GAME_MESSAGE = 1;

void playButtonSound(int sound) {
    SoundManage::getInstance()->playSound(sound, false, false);
}
} // namespace

NavMenuForm::NavMenuForm() : Form(WINDOW_ID_NAV_MENU) {
    _isBackKeyEnabled = false;
    // The three observers capture this, so the destructor has to remove them before the menu is
    // gone.
    NotificationCenter* center = NotificationCenter::getInstance();
    center->addObserver(
        this, [this](Ref* sender) { goBackFrom(sender); }, NOTIFY_GO_BACK_MENU);
    center->addObserver(
        this, [this](Ref* sender) { onDailyTaskTouchCallback(sender); }, NOTIFY_SHOW_DAILY_TASK_BOARD);
    center->addObserver(
        this, [this](Ref* sender) { showTipDialog(sender); }, NOTIFY_DIALOG_TIP);
}

NavMenuForm::~NavMenuForm() {
    if (_touchListener) {
        // peekInstance() may give null, for example when the director has already gone at
        // shutdown; then there is no dispatcher to deregister from.
        if (Director* director = Director::peekInstance())
            director->getEventDispatcher()->removeEventListener(_touchListener.get());
    }
    NotificationCenter::getInstance()->removeAllObservers(this);
}

bool NavMenuForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

// Without a save the day is 1. Stored values outside the range are pulled in: 0 becomes 1 and 9
// becomes 7, so the day picture's name stays between day_1 and day_7.
int NavMenuForm::currentDay() {
    return std::clamp(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 1), 1, 7);
}

void NavMenuForm::createUI() {
    _layout = LayoutNodes::loadInto(this, LAYOUT);
    _rootNode = _layout.root();
    _touchListener = EventListenerTouchOneByOne::create();
    // The listener just watches for touches. It swallows none and its callback returns false, so
    // the widgets beneath still get them.
    _touchListener->setSwallowTouches(false);
    _touchListener->onTouchBegan = [this](Touch*) { return onScreenTouchBegan(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touchListener.get(), this);
    if (!_rootNode)
        return;
    if ((_panelGameMenu = _layout.child(_layout.root(), "Panel_GameMenu")))
        _panelGameMenu->setVisible(false);
    _panelHallMenu = _layout.child(_layout.root(), "Panel_HallMenu");
    GTools* tools = GTools::getInstance();
    tools->autoLayoutNode(_layout.find("Img_Dot_1"), 1, 3);
    tools->autoLayoutNode(_layout.find("Img_Dot_2"), 1, 4);
    tools->autoLayoutNode(_layout.find("Img_Dot_3"), 1, 4);
    bindButtons();
    if ((_calendar = _layout.find<ui::Widget>("Img_Calendar"))) {
        ui::Timeline* timeline = ui::LayoutLoader::createTimeline(LAYOUT);
        timeline->play("aniBoard", true);
        _calendar->runAction(timeline);
        _calendar->setTouchEnabled(true);
        onButton(_calendar, BUTTON_SOUND, false, [this] { onDailyTaskTouchCallback(nullptr); });
        if (auto* day = _layout.child<ui::ImageView>(_calendar, "Img_Task_Day")) {
            // Set before the texture is loaded, so the image takes the size of the day's picture
            // rather than the size stored in the layout.
            day->ignoreContentAdaptWithSize(true);
            day->loadTexture(formatString("imgs/task/day_%d.png", currentDay()));
        }
    }
    showHallMenu();
}

// Btn_Back belongs to the game panel, the others to the hall panel. A lookup may give null;
// onButton() and the loops below accept that.
void NavMenuForm::bindButtons() {
    _btnOpen = _layout.child<ui::Widget>(_panelHallMenu, "Btn_Open");
    _btnClose = _layout.child<ui::Widget>(_panelHallMenu, "Btn_Close");
    _btnBack = _layout.child<ui::Widget>(_panelGameMenu, "Btn_Back");
    _btnHome = _layout.child<ui::Widget>(_panelHallMenu, "Btn_Home");
    _btnCapture = _layout.child<ui::Widget>(_panelHallMenu, "Btn_Capture");
    _btnSoundOn = _layout.child<ui::Widget>(_panelHallMenu, "Btn_SoundOn");
    _btnSoundOff = _layout.child<ui::Widget>(_panelHallMenu, "Btn_SoundOff");

    // Opening acts on release without the lock the other buttons use; _isMenuMoving is what stops
    // a repeated tap here.
    onButton(_btnOpen, BUTTON_SOUND, true, [this] {
        scaleBack(_btnOpen);
        if (!_isMenuMoving)
            showMenu();
    });
    onButton(_btnClose, BUTTON_SOUND, true, [this] {
        scaleBack(_btnClose);
        if (!_isMenuMoving)
            hideMenu();
        // With no step to run, this just keeps the close button from taking touches for half a
        // second.
        locked(_btnClose, nullptr);
    });
    onButton(_btnHome, BUTTON_SOUND, true, [this] {
        locked(_btnHome, [] {
            KivSDK::getInstance()->hideNativeAd();
            goHome();
        });
    });
    onButton(_btnCapture, CAPTURE_SOUND, true,
             [this] { locked(_btnCapture, [this] { showCaptureForm(); }); });
    onButton(_btnSoundOn, BUTTON_SOUND, true, [this] {
        locked(_btnSoundOn, [this] {
            SoundManage::getInstance()->setSoundOn(false);
            setSoundButtons(false);
        });
    });
    onButton(_btnSoundOff, BUTTON_SOUND, true, [this] {
        locked(_btnSoundOff, [this] {
            SoundManage::getInstance()->setDefaultScene(1);
            SoundManage::getInstance()->setSoundOn(true);
            setSoundButtons(true);
        });
    });
    onButton(_btnBack, BUTTON_SOUND, true, [this] { locked(_btnBack, [this] { goBackFrom(nullptr); }); });

    for (ui::Widget* button :
         {_btnOpen, _btnClose, _btnBack, _btnHome, _btnCapture, _btnSoundOn, _btnSoundOff}) {
        if (!button)
            continue;
        // The tag keeps the position from the layout file. It has to be written before
        // layoutTop(), which may move the button, or the moved position would be stored.
        button->setTagData(kiv::KivUtils::pointToString(button->getPosition()));
        GTools::getInstance()->layoutTop(button);
    }
    // The menu begins folded in, so Btn_Open is the one hall button left showing.
    for (ui::Widget* button : {_btnClose, _btnHome, _btnCapture, _btnSoundOn, _btnSoundOff})
        if (button)
            button->setVisible(false);
}

// Sound and optional press effect come on touch began, the action on a release over the button. A
// null button is ignored, which is why the callbacks can use their button unchecked.
void NavMenuForm::onButton(ui::Widget* button, int sound, bool press, std::function<void()> ended) {
    if (!button)
        return;
    button->addTouchEventListener([this, button, sound, press, ended](Ref*, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::BEGAN) {
            if (press)
                ButtonAction(button);
            playButtonSound(sound);
        } else if (type == ui::Widget::TouchEventType::ENDED) {
            ended();
        }
    });
}

void NavMenuForm::scaleBack(ui::Widget* button) {
    // The press effect is stopped first; if it were still running, it would overwrite the scale on
    // the next frame.
    button->stopAllActions();
    button->setScale(1);
}

// Blocks the button, waits, then runs the step. After a tap at 0 s, touch returns at 0.5 s and the
// step follows in the same call, so further taps in between cannot queue it twice.
void NavMenuForm::locked(ui::Widget* button, std::function<void()> step) {
    // The wait runs on the menu, not on the button: folding the menu in stops the button's actions,
    // which would drop the step and leave the button without touch for the rest of the scene.
    button->setTouchEnabled(false);
    delayExecute(this, LOCK_TIME, [button, step = std::move(step)] {
        button->setTouchEnabled(true);
        if (step)
            step();
    });
}

// Opacity is set along with visibility because unfolding leaves the unused sound button at opacity
// 0. Making it visible alone would show nothing.
void NavMenuForm::setSoundButtons(bool soundOn) {
    if (_btnSoundOn) {
        _btnSoundOn->setVisible(soundOn);
        _btnSoundOn->setOpacity(soundOn ? 255 : 0);
    }
    if (_btnSoundOff) {
        _btnSoundOff->setVisible(!soundOn);
        _btnSoundOff->setOpacity(soundOn ? 0 : 255);
    }
}

void NavMenuForm::goHome() {
    if (Scene* home = WindowForms::createScene(WINDOW_ID_HOME))
        Director::getInstance()->replaceScene(home);
}

// A touch anywhere folds the open menu in, also one that lands on an item. The item's own step
// still runs, since locked() keeps its timer on the menu.
bool NavMenuForm::onScreenTouchBegan() {
    if (_panelHallMenu && _panelHallMenu->isVisible() && _menuState == 1)
        hideMenu();
    return false;
}

// --- variants

void NavMenuForm::showHallMenu() {
    if (_panelHallMenu)
        _panelHallMenu->setVisible(true);
    if (_panelGameMenu)
        _panelGameMenu->setVisible(false);
    _menuState = 1;
    restoreDefualtStatus();
    // goBackFrom() ignores requests until this second has passed.
    delayExecute(this, BACK_READY_DELAY, [this] { _isBackReady = true; });
}

void NavMenuForm::showGameMenu() {
    if (_panelHallMenu)
        _panelHallMenu->setVisible(false);
    if (_panelGameMenu)
        _panelGameMenu->setVisible(true);
}

void NavMenuForm::showNoneMenu() {
    if (_panelHallMenu)
        _panelHallMenu->setVisible(false);
    if (_panelGameMenu)
        _panelGameMenu->setVisible(false);
}

// Puts the menu into its folded state without the fold animation. Running actions are stopped
// before scale and visibility are set, or a fold in progress would go on changing them.
void NavMenuForm::restoreDefualtStatus() {
    _menuState = 0;
    if (_btnOpen)
        _btnOpen->setVisible(true);
    if (_btnClose)
        _btnClose->setVisible(false);
    for (ui::Widget* item : {_btnHome, _btnSoundOn, _btnSoundOff, _btnCapture}) {
        if (!item)
            continue;
        item->stopAllActions();
        item->setScale(1);
        item->setVisible(false);
        restoreWidgetPosition(item, 0.2f);
    }
}

// --- folding out and in

void NavMenuForm::startMenuMove() {
    // The guard lasts 1.0 s while an item moves for 0.5 s, so the buttons stay blocked a little
    // past the end of the fold.
    _isMenuMoving = true;
    delayExecute(this, MENU_MOVE_TIME, [this] { _isMenuMoving = false; });
}

// Targets are measured from Btn_Open. With it at (100, 600), home goes to (220, 600), the sound
// buttons to (100, 480) and capture to (100, 360). Both sound buttons get the same spot: the one
// matching the current state fades in, and the other stays transparent and is hidden at the end.
void NavMenuForm::showMenu() {
    if (!_btnOpen)
        return;
    _menuState = 1;
    const Vec2 open = _btnOpen->getPosition();
    _btnOpen->setVisible(false);
    if (_btnClose)
        _btnClose->setVisible(true);
    startMenuMove();
    const bool soundOn = SoundManage::getInstance()->isSoundOn();
    menuItemMoveTo(_btnHome, open + Vec2(ITEM_STEP, 0), false, true, true);
    menuItemMoveTo(_btnSoundOn, open + Vec2(0, -ITEM_STEP), false, soundOn, true);
    menuItemMoveTo(_btnSoundOff, open + Vec2(0, -ITEM_STEP), false, !soundOn, true);
    menuItemMoveTo(_btnCapture, open + Vec2(0, -2 * ITEM_STEP), true, true, true);
}

void NavMenuForm::hideMenu() {
    if (!_btnOpen)
        return;
    _menuState = 0;
    const Vec2 open = _btnOpen->getPosition();
    _btnOpen->setVisible(true);
    if (_btnClose)
        _btnClose->setVisible(false);
    startMenuMove();
    for (ui::Widget* item : {_btnHome, _btnSoundOn, _btnSoundOff})
        menuItemMoveTo(item, open, true, false, false);
    // Its target is its own position, so capture fades out where it stands while the others travel
    // back to Btn_Open.
    if (_btnCapture)
        menuItemMoveTo(_btnCapture, _btnCapture->getPosition(), true, false, false);
}

// Fade, eased move and squash run side by side. The squash takes 0.3 s of the 0.5 s and ends at
// normal scale.
void NavMenuForm::menuItemMoveTo(Node* node, const Vec2& target, bool startsOpaque, bool fadesIn,
                                 bool elasticOut) {
    if (!node)
        return;
    // A fold that starts while the other still runs takes over from where the item stands.
    node->stopAllActions();
    // Needed because an earlier fold-in ended with Hide, and a fade alone would not bring the node
    // back.
    node->setVisible(true);
    node->setOpacity(startsOpaque ? 255 : 0);
    // The casts give both branches a common type, as the two action classes do not convert to each
    // other.
    FiniteTimeAction* fade = fadesIn ? static_cast<FiniteTimeAction*>(FadeIn::create(ITEM_MOVE_TIME))
                                     : FadeOut::create(ITEM_MOVE_TIME);
    MoveTo* move = MoveTo::create(ITEM_MOVE_TIME, target);
    FiniteTimeAction* eased =
        elasticOut ? static_cast<FiniteTimeAction*>(EaseElasticOut::create(move, ELASTIC_PERIOD))
                   : EaseElasticIn::create(move, ELASTIC_PERIOD);
    Sequence* squash = Sequence::create({ScaleTo::create(0.1f, 1.3f, 0.7f), ScaleTo::create(0.1f, 0.7f, 1.3f),
                                         ScaleTo::create(0.1f, 1.0f, 1.0f)});
    std::vector<FiniteTimeAction*> steps{Spawn::create({fade, eased, squash})};
    // An item that fades out is also hidden at the end, so it does not remain as a transparent
    // button that can still be pressed.
    if (!fadesIn)
        steps.push_back(Hide::create());
    node->runAction(Sequence::create(steps));
}

// --- back requests

void NavMenuForm::goBackFrom(Ref*) {
    // Ignored while the task board is up, before the menu is ready, or while an exit dialog is
    // still attached to a parent. A dialog that was closed and has lost its parent no longer
    // blocks.
    if (_taskBoard || !_isBackReady || (_exitDialog && _exitDialog->getParent()))
        return;
    GameScene* scene = GameScene::running();
    // In the hall, yes leads to the title screen. Anywhere else, also with no game scene running,
    // the other dialog is used and yes leads one level up.
    const bool inHall = scene && scene->getCurrentForm() == WINDOW_ID_HALL;
    AlertDialog* dialog =
        inHall ? AlertDialog::createDialog(
                     EXIT_HALL_MESSAGE, true,
                     [this](AlertDialogButtonEnum button) { onGameExitHallCallback(button); })
               : AlertDialog::createDialog(EXIT_GAME_MESSAGE, true, [this](AlertDialogButtonEnum button) {
                     onGameExitAlertCallback(button);
                 });
    if (dialog)
        dialog->show();
    _exitDialog = dialog;
}

void NavMenuForm::onGameExitHallCallback(AlertDialogButtonEnum button) {
    if (button != ALERT_DIALOG_BUTTON_YES)
        return;
    KivSDK::getInstance()->hideNativeAd();
    goHome();
}

void NavMenuForm::onGameExitAlertCallback(AlertDialogButtonEnum button) {
    if (button != ALERT_DIALOG_BUTTON_YES)
        return;
    // The guide is hidden first, so it does not stay over the window shown next.
    if (auto* guide = dynamic_cast<UIGuideForm*>(UIManager::getInstance()->findForm(WINDOW_ID_GUIDE)))
        guide->hideGuide();
    GameScene* scene = GameScene::running();
    if (!scene)
        return;
    // If the current form is a sub-window of a room, the room's own window is shown; without such
    // a room the hall is. Leaving a sub-window therefore takes one request to reach the room and
    // another to reach the hall.
    const Module* room = ItemList::getInstance()->getModuleBySubWindowID(scene->getCurrentForm());
    scene->showWinForm(room ? room->WindowID : WINDOW_ID_HALL);
    SoundManage::getInstance()->stopSound();
}

// The notification carries the message id in a Value. Any other sender, null included, is ignored,
// and the dialog gets no callback.
void NavMenuForm::showTipDialog(Ref* sender) {
    auto* message = dynamic_cast<Value*>(sender);
    if (!message)
        return;
    if (AlertDialog* dialog = AlertDialog::createDialog(message->getValue(), false, nullptr))
        dialog->show();
}

void NavMenuForm::showCaptureForm() {
    PhotoForm* photo = initOrRelease(new PhotoForm());
    if (!photo)
        return;
    // The form to capture is set before show(), so the photo screen knows its subject when it
    // opens.
    photo->setCapturedForm(WINDOW_ID_HALL);
    photo->show();
}
