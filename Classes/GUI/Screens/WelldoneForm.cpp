/*
 * Builds a celebration popup when it first enters the stage, and ends it from its close button by
 * running the stored callback and then removing itself. In native ad mode the board's top and
 * bottom panels are moved apart and the ad is shown over the board's rectangle half a second
 * later. The ad is not part of the node tree, so it is hidden explicitly, both on closing and on
 * destruction.
 */
#include "GUI/Screens/WelldoneForm.h"

#include "Common/GTools.h"
#include "GUI/Screens/CelebrationTitle.h"
#include "GUI/Screens/GameScene.h"
#include "GUI/Screens/NavMenuForm.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Skeleton/SkeletonNode.h"
#include "Sound/SoundManage.h"
#include "UI/Widget.h"

using namespace engine;

namespace {
constexpr const char* LAYOUT = "ui/UI_Welldone.csb";
constexpr int POPUP_Z = 10;
constexpr int PARTICLE_Z = 100;
constexpr int BUTTON_SOUND = 11;
constexpr int TITLE_SOUND = 36;
constexpr int BURST_SOUND = 28;
} // namespace

WelldoneForm::~WelldoneForm() {
    // The popup can also go without its close button, for instance when its parent is torn down;
    // the ad is taken away then too.
    KivSDK::getInstance()->hideNativeAd();
}

void WelldoneForm::show() {
    GameScene* scene = GameScene::running();
    if (NavMenuForm* menu = scene ? scene->getNavForm() : nullptr)
        menu->addChild(this, POPUP_Z);
}

void WelldoneForm::onEnter() {
    Form::onEnter();
    // A second entry finds the layout loaded and adds no second set of nodes, sounds and
    // particles.
    if (!_layout)
        createUI();
    KivSDK::getInstance()->hideBannerAD();
}

void WelldoneForm::createUI() {
    // Read once, so the panel positions and the later ad call follow the same answer.
    const bool adMode = CelebrationTitle::nativeAdMode();
    _layout = LayoutNodes::loadInto(this, LAYOUT);
    if (!_layout)
        return;
    const Size window = Director::getInstance()->getWinSize();
    if (Node* center = _layout.find("Img_Center"))
        center->setPosition(window.width / 2, window.height / 2);
    Node* top = _layout.find("Panel_Board_Top");
    Node* bottom = _layout.find("Panel_Board_Bottom");
    Node* board = _layout.find("Panel_Board");
    if (adMode && top && bottom && board) {
        // With a board 300 high and a bottom panel 120 high, the top panel goes to y = 310 and the
        // bottom one to y = -120.
        top->setPositionY(board->getContentSize().height + 10);
        bottom->setPositionY(-bottom->getContentSize().height);
    }
    // The last argument turns looping off: the title animation plays once. A null skeleton just
    // leaves the title without it.
    if (SkeletonNode* skeleton =
            CelebrationTitle::build(_layout.findIn(top, "Img_Title"), _layout.findIn(top, "Img_Title_Light"),
                                    "skeleton/welldone/welldone.json", "skeleton/welldone/welldone.atlas"))
        skeleton->setAnimation(0, "animation", false);
    if (auto* close = _layout.findIn<ui::Widget>(bottom, "Btn_Close")) {
        close->addTouchEventListener(
            [this, close](Ref*, ui::Widget::TouchEventType type) { onClose(close, type); });
        delayShowNode(close, CLOSE_BUTTON_DELAY, FORM_SHOW_SPEED_NORMAL, false);
    }
    // The board's rectangle is measured when the delay has run out, not now, so the ad goes where
    // the board stands at that moment.
    delayExecute(this, 0.5f, [adMode, board] {
        if (adMode && board)
            GTools::getInstance()->showNativeWithRect(GTools::getInstance()->toWorldRect(board));
    });
    // The title sound comes half a second after the burst sound, which is played at once at the
    // end of this method.
    delayExecute(this, 0.5f, [] { SoundManage::getInstance()->playSound(TITLE_SOUND, false, false); });
    addParticleOnNode("animation/effect_wancheng_quanbu.plist", this,
                      Vec2(window.width / 2, window.height / 2), PARTICLE_Z);
    SoundManage::getInstance()->playSound(BURST_SOUND, false, false);
}

void WelldoneForm::onClose(ui::Widget* widget, ui::Widget::TouchEventType type) {
    // Pressing gives the feedback and releasing closes. A press that is cancelled stops at the
    // feedback, and the popup stays.
    switch (type) {
    case ui::Widget::TouchEventType::BEGAN:
        ButtonAction(widget);
        SoundManage::getInstance()->playSound(BUTTON_SOUND, false, false);
        break;
    case ui::Widget::TouchEventType::ENDED: {
        // Hidden before the callback, so the ad does not stay over whatever the callback opens.
        KivSDK::getInstance()->hideNativeAd();
        delayEnableWidget(widget, 0.5f);
        // The callback's form switch removes this popup with the old form's other popups.
        engine::RefPtr<WelldoneForm> keepAlive(this);
        // A popup without a callback simply closes. If the callback has already taken the popup
        // off its parent, keepAlive still holds the object, so the removal below works on a living
        // form.
        if (_callback)
            _callback();
        // The popup goes once its callback has run: an emptied popup left under the menu would keep
        // its back-key listener and swallow every later back key.
        removeFromParentAndCleanup(true);
        break;
    }
    default:
        break;
    }
}
