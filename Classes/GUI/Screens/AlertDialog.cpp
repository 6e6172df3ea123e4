/*
 * Builds the message box in one of two faces and turns a button release into one result for the
 * caller. The private create only stores settings; the nodes are made in onEnter, which reads
 * them, so message, mode and callback must be in place before show. Button releases go through
 * onRelease, which records the button's tag and then calls close, and close plays the exit
 * animation before anything is reported. _closing separates an open dialog from one already on its
 * way out, and _ownNativeAd decides both where the board sits and who hides the advertisement.
 */
#include "GUI/Screens/AlertDialog.h"

#include "Common/GTools.h"
#include "Entity/MessageList.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "Sound/SoundManage.h"
#include "UI/Text.h"
#include "UI/Widget.h"

using namespace engine;

namespace {
constexpr int BUTTON_SOUND = 11;
constexpr int DIALOG_Z = 10;

std::string messageText(int id) {
    // An id without a message gives an empty text, so the dialog still opens with a blank label.
    const Message* message = MessageList::getInstance()->getMessageByID(id);
    return message ? message->MessageName : std::string();
}
} // namespace

AlertDialog* AlertDialog::create(int msgId, bool confirm, Callback callback, int mode) {
    AlertDialog* dialog = initOrRelease(new AlertDialog());
    if (!dialog)
        return nullptr;
    // One mode value fills both fields: _dialogMode picks the panel in createUI, _dialogType
    // decides whether the rate panel reveals its button and stars. Both factories pass 0 or 1
    // here.
    dialog->setMsgID(msgId);
    dialog->setIsConfirmButton(confirm);
    dialog->setCallback(std::move(callback));
    dialog->setDialogMode(mode);
    dialog->setDialogType(mode);
    return dialog;
}

AlertDialog* AlertDialog::createDialog(int msgId, bool confirm, Callback callback) {
    return create(msgId, confirm, std::move(callback), 0);
}

AlertDialog* AlertDialog::createRateDialog(Callback callback) {
    return create(RATE_MESSAGE, false, std::move(callback), 1);
}

void AlertDialog::show() {
    if (Scene* scene = Director::getInstance()->getRunningScene())
        scene->addChild(this, DIALOG_Z);
}

void AlertDialog::onEnter() {
    Form::onEnter();
    // A second entry finds the layout loaded and keeps its nodes and listeners.
    if (!_layout)
        createUI();
    KivSDK* host = KivSDK::getInstance();
    host->hideBannerAD();
    if (host->haveNativeAd())
        host->hideNativeAd();
}

void AlertDialog::onExit() {
    Form::onExit();
    // Only an advertisement this dialog claimed is hidden on leaving.
    if (_ownNativeAd)
        KivSDK::getInstance()->hideNativeAd();
}

void AlertDialog::createUI() {
    _layout = LayoutNodes::loadInto(this, LAYOUT);
    if (!_layout)
        return;
    const Size window = Director::getInstance()->getWinSize();
    Node* board = _layout.find("Img_Dialog");
    if (board) {
        GTools::getInstance()->layoutCenter(board);
        board->setPositionY(window.height * 0.65f);
    }
    const std::string text = messageText(_msgId);
    if (_dialogMode == 1)
        buildRatePanel(text);
    else
        buildMessagePanel(text);
    // _ownNativeAd is settled inside buildMessagePanel, so this second placement has to follow it.
    // In a window 1000 high the board moves from 650 to 750, and the pop-in below gets 0.67 in
    // place of 1.
    if (_ownNativeAd && board)
        board->setPositionY(window.height * 0.75f);
    showFormAction(_layout.root(), "Panel_Game", "Img_Dialog", _ownNativeAd ? 0.67f : 1.0f);
    // The wait is longer than zero because onEnter hides a native advertisement right after
    // createUI returns; showing it here directly would be undone at once.
    if (_ownNativeAd)
        delayExecute(this, 0.5f, [] { GTools::getInstance()->showNativeAd(1, true); });
}

void AlertDialog::buildRatePanel(const std::string& text) {
    Node* dialogPanel = _layout.find("Panel_Dialog");
    Node* ratePanel = _layout.find("Panel_Video");
    if (dialogPanel)
        dialogPanel->setVisible(false);
    if (!ratePanel)
        return;
    ratePanel->setVisible(true);
    if (auto* label = _layout.findIn<ui::Text>(ratePanel, "Label_Content"))
        label->setString(text);
    if ((_btnRate = _layout.findIn<ui::Widget>(ratePanel, "Btn_RATE"))) {
        // The tag becomes the result, so setting it here makes the callback receive
        // ALERT_DIALOG_BUTTON_RATE whatever tag the layout holds.
        _btnRate->setTag(ALERT_DIALOG_BUTTON_RATE);
        onRelease(_btnRate, [this] { close(true, [] { KivSDK::getInstance()->comment(); }); });
    }
    // Closing without a report means the rate callback is not called at all for this button.
    if ((_btnClose = _layout.findIn<ui::Widget>(ratePanel, "Btn_Close")))
        onRelease(_btnClose, [this] { close(false); });
    if (_dialogType != 0) {
        if (_btnRate)
            _btnRate->setVisible(true);
        if (Node* stars = _layout.findIn(ratePanel, "Panel_Rate_Start"))
            stars->setVisible(true);
    }
}

void AlertDialog::buildMessagePanel(const std::string& text) {
    Node* dialogPanel = _layout.find("Panel_Dialog");
    if (Node* ratePanel = _layout.find("Panel_Video"))
        ratePanel->setVisible(false);
    if (!dialogPanel)
        return;
    // Only the Yes/No form of messages 1 and 10 may claim an advertisement, and only if the host
    // has one ready.
    if (_isConfirmButton && (_msgId == 1 || _msgId == 10)) {
        KivSDK* host = KivSDK::getInstance();
        _ownNativeAd = host->isNativeWithNgs() && host->haveNativeAd();
    }
    dialogPanel->setVisible(true);
    if (auto* label = _layout.findIn<ui::Text>(dialogPanel, "Label_Content"))
        label->setString(text);
    _btnYes = _layout.findIn<ui::Widget>(dialogPanel, "Btn_Yes");
    _btnNo = _layout.findIn<ui::Widget>(dialogPanel, "Btn_No");
    _btnOk = _layout.findIn<ui::Widget>(dialogPanel, "Btn_OK");
    for (ui::Widget* button : {_btnYes, _btnNo, _btnOk}) {
        if (button)
            onRelease(button, [this] { close(true); });
    }
    for (ui::Widget* button : {_btnYes, _btnNo})
        if (button)
            button->setVisible(_isConfirmButton);
    if (_btnOk)
        _btnOk->setVisible(!_isConfirmButton);
}

void AlertDialog::onRelease(ui::Widget* button, std::function<void()> action) {
    button->addTouchEventListener([this, button, action](Ref*, ui::Widget::TouchEventType type) {
        // _closing is tested here because the buttons stay on screen during the exit animation.
        if (type != ui::Widget::TouchEventType::ENDED || _closing)
            return;
        SoundManage::getInstance()->playSound(BUTTON_SOUND, false, false);
        _result = static_cast<AlertDialogButtonEnum>(button->getTag());
        action();
    });
}

void AlertDialog::closeForm(Ref* sender) {
    Form::closeForm(sender);
    if (!_closing)
        close(true);
}

void AlertDialog::close(bool reports, std::function<void()> after) {
    // Set before the animation starts, so a release during it cannot report twice. At its end the
    // callback runs first and the extra step second: for the rate button, the answer is handled
    // before comment is called.
    _closing = true;
    closeFormAction(_layout.root(), true, "Panel_Game", "Img_Dialog", [this, reports, after](Node*) {
        if (reports && _callback)
            _callback(_result);
        if (after)
            after();
    });
}
