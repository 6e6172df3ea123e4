#pragma once

#include "GUI/Form.h"
#include "GUI/LayoutNodes.h"

#include <functional>

namespace engine::ui {
class Widget;
}

// The result of a dialog: the tag of the button that closed it.
enum AlertDialogButtonEnum : int {
    ALERT_DIALOG_BUTTON_YES = 0,
    // The default, and the No and OK buttons.
    ALERT_DIALOG_BUTTON_NO = 1,
    ALERT_DIALOG_BUTTON_RATE = 11,
};

// The modal message box (window 2), added to the running scene at z 10. The message dialog shows a
// text of config/Message.json with Yes and No or with OK; the rate dialog shows message 9 with a rate
// and a close button. The callback hears the pressed button's tag at the end of the close animation;
// then the dialog removes itself. A dialog closes once: releases after the first are ignored.
class AlertDialog : public Form {
public:
    using Callback = std::function<void(AlertDialogButtonEnum)>;

    // Initialised and autoreleased, not yet shown; null when the initialisation fails.
    static AlertDialog* createDialog(int msgId, bool confirm, Callback callback);
    static AlertDialog* createRateDialog(Callback callback);

    static constexpr int RATE_MESSAGE = 9;
    static constexpr const char* LAYOUT = "ui/UI_MessageBox.csb";

    void show();

    void onEnter() override;
    void onExit() override;
    // Closes with the current result (1 unless a button set it).
    void closeForm(engine::Ref* sender) override;

    virtual int getMsgID() const { return _msgId; }
    virtual void setMsgID(int id) { _msgId = id; }
    virtual bool getIsConfirmButton() const { return _isConfirmButton; }
    virtual void setIsConfirmButton(bool confirm) { _isConfirmButton = confirm; }
    virtual Callback getCallback() const { return _callback; }
    virtual void setCallback(Callback callback) { _callback = std::move(callback); }
    virtual int getDialogMode() const { return _dialogMode; }
    virtual void setDialogMode(int mode) { _dialogMode = mode; }
    virtual int getDialogType() const { return _dialogType; }
    virtual void setDialogType(int type) { _dialogType = type; }

    bool hasOwnNativeAd() const { return _ownNativeAd; }

private:
    AlertDialog() : Form(WINDOW_ID_ALERT_DIALOG) {}
    static AlertDialog* create(int msgId, bool confirm, Callback callback, int mode);

    void createUI();
    void buildRatePanel(const std::string& text);
    void buildMessagePanel(const std::string& text);
    // Touch-ended handler on `button` that sets the result from its tag and closes.
    void onRelease(engine::ui::Widget* button, std::function<void()> action);
    // The pop-out, then (when `reports`) the callback with the result and `after`, then removal.
    void close(bool reports, std::function<void()> after = nullptr);

    int _msgId = 0;
    bool _isConfirmButton = false;
    Callback _callback;
    LayoutNodes _layout;
    int _dialogMode = 0;
    int _dialogType = 0;
    engine::ui::Widget* _btnYes = nullptr;
    engine::ui::Widget* _btnNo = nullptr;
    engine::ui::Widget* _btnOk = nullptr;
    engine::ui::Widget* _btnRate = nullptr;
    engine::ui::Widget* _btnClose = nullptr;
    AlertDialogButtonEnum _result = ALERT_DIALOG_BUTTON_NO;
    bool _ownNativeAd = false;
    bool _closing = false;
};
