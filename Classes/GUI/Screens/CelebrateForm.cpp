/*
 * Stages the celebration in one pass when the form first enters, then waits for the close button.
 * The layout is loaded first because title, hero and advertisement are all placed from its nodes.
 * One reading of nativeAdMode steers both the rearranged board and the advertisement shown on it.
 * Closing only asks the running game scene for the hall; that scene then removes this form.
 */
#include "GUI/Screens/CelebrateForm.h"

#include "Actions/Actions.h"
#include "Common/GTools.h"
#include "Entity/Player.h"
#include "GUI/RoleArmature.h"
#include "GUI/Screens/CelebrationTitle.h"
#include "GUI/Screens/GameScene.h"
#include "GUI/Screens/WindowForms.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Skeleton/SkeletonNode.h"
#include "Sound/SoundManage.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_CELEBRATE, CelebrateForm)

namespace {
constexpr int BUTTON_SOUND = 11;
constexpr int VICTORY_SOUND = 27;
constexpr int CONFETTI_Z = 10;
} // namespace

CelebrateForm::~CelebrateForm() {
    // Covers every way the form can go, including a switch that did not come from the close
    // button.
    KivSDK::getInstance()->hideNativeAd();
}

void CelebrateForm::onEnter() {
    Form::onEnter();
    if (!_layout)
        createUI();
    KivSDK::getInstance()->hideBannerAD();
}

void CelebrateForm::createUI() {
    _layout = LayoutNodes::loadInto(this, LAYOUT);
    if (!_layout)
        return;
    if (auto* background = _layout.find<ui::Widget>("Img_Bg"))
        background->setTouchEnabled(true);
    // Read once and kept, so the layout and the advertisement cannot disagree if the host's answer
    // changes meanwhile.
    const bool adMode = CelebrationTitle::nativeAdMode();
    _layout.find("Img_Center");
    Node* up = _layout.find("Panel_Board_Up");
    Node* title = _layout.findIn(up, "Img_Title");
    SkeletonNode* skeleton =
        CelebrationTitle::build(title, _layout.findIn(up, "Img_Title_Light"), "skeleton/success/shengli.json",
                                "skeleton/success/shengli.atlas");
    if (skeleton) {
        // The opening animation plays once; the second is queued behind it without delay and loops
        // until the form goes.
        skeleton->setAnimation(0, "animation", false);
        skeleton->addAnimation(0, "animation2", true, 0);
    }
    if (adMode)
        placeForNativeAd(title, skeleton);
    if (auto* close = _layout.findIn<ui::Widget>(_layout.find("Panel_Board_Down"), "Btn_Close"))
        close->addTouchEventListener(
            [this, close](Ref*, ui::Widget::TouchEventType type) { onClose(close, type); });
    addHero();
    const Size window = Director::getInstance()->getWinSize();
    addParticleOnNode("animation/effect_sahua.plist", this, Vec2(window.width / 2, window.height),
                      CONFETTI_Z);
    if (adMode) {
        if (Node* board = _layout.find("Panel_Board"))
            GTools::getInstance()->showNativeWithRect(GTools::getInstance()->toWorldRect(board));
    }
    delayExecute(this, 0.5f, [] {
        SoundManage::getInstance()->playSound(VICTORY_SOUND, false, false);
        GTools::getInstance()->playRandomModuleFixedSuccessNarrator();
    });
}

// Clears the board for the advertisement by moving its two panels outside it. The upper panel's y
// becomes the board's height and the lower panel's becomes minus its own height: a board 400 high
// with a lower panel 120 high gives 400 and -120. Each node is checked on its own, so a missing
// one leaves the others placed.
void CelebrateForm::placeForNativeAd(Node* title, Node* skeleton) {
    Node* board = _layout.find("Panel_Board");
    Node* up = _layout.find("Panel_Board_Up");
    Node* down = _layout.find("Panel_Board_Down");
    if (up && board)
        up->setPositionY(board->getContentSize().height);
    if (skeleton)
        skeleton->setScale(0.7f);
    if (title)
        title->setPositionY(title->getPositionY() + 10);
    if (down)
        down->setPositionY(-down->getContentSize().height);
}

void CelebrateForm::addHero() {
    Node* background = _layout.find("Img_Bg");
    Node* from = _layout.child(background, "Img_Dot_Hero_From");
    Node* to = _layout.child(background, "Img_Dot_Hero_To");
    // The role is the last condition, so it is created only once the background and both marker
    // nodes are known; otherwise _hero stays null.
    if (!background || !from || !to || !(_hero = RoleArmature::create(Player::getInstance()->roleId)))
        return;
    _hero->playStandAnimation();
    _hero->setPosition(from->getPosition());
    // The markers are children of the background too, so their positions can be used for the hero
    // unchanged.
    background->addChild(_hero);
    // The hero stands for half a second, then takes another half to reach the second marker.
    _hero->runAction(Sequence::create({DelayTime::create(0.5f), MoveTo::create(0.5f, to->getPosition())}));
}

void CelebrateForm::onClose(ui::Widget* button, ui::Widget::TouchEventType type) {
    if (type == ui::Widget::TouchEventType::BEGAN) {
        ButtonAction(button);
        SoundManage::getInstance()->playSound(BUTTON_SOUND, false, false);
    } else if (type == ui::Widget::TouchEventType::ENDED) {
        KivSDK::getInstance()->hideNativeAd();
        // The step captures nothing and looks the scene up when it fires, so it does nothing if
        // another kind of scene is running by then. The short wait also leaves the form alive
        // while its own touch handler returns.
        delayExecute(this, BACK_TO_HALL_DELAY, [] {
            if (GameScene* scene = GameScene::running())
                scene->showWinForm(WINDOW_ID_HALL);
        });
    }
}
