#pragma once

#include "GUI/Form.h"
#include "GUI/LayoutNodes.h"
#include "UI/Widget.h"

#include <functional>

// The object-done popup (window 75): a title light, a skeleton, a particle burst and two sounds, and
// a close button that pops in after 1.0 s. It is added to the game scene's menu overlay (z 10), so it
// covers the current form, the hints and the menu. The close button runs the callback and removes
// the popup, whose back-key listener goes with it.
class WelldoneForm : public Form {
public:
    using Callback = std::function<void()>;

    WelldoneForm() : Form(WINDOW_ID_WELLDONE) {}
    ~WelldoneForm() override;
    // Initialised and autoreleased; null when the initialisation fails.
    static WelldoneForm* create() { return initOrRelease(new WelldoneForm()); }

    void onEnter() override;
    virtual Callback getCallback() const { return _callback; }
    virtual void setCallback(Callback callback) { _callback = std::move(callback); }
    // Adds the popup to the running game scene's menu; nothing without one.
    void show();

    static constexpr float CLOSE_BUTTON_DELAY = 1.0f;

private:
    void createUI();
    void onClose(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type);

    Callback _callback;
    LayoutNodes _layout;
};
