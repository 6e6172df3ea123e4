#pragma once

#include "Base/Ref.h"
#include "Events/EventListener.h"
#include "GUI/WindowId.h"
#include "Scene/Layer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ActionInterval;
class FiniteTimeAction;
namespace ui {
class Widget;
}
} // namespace engine

// Step time of the pop-in of Form::delayShowNode.
enum FORM_SHOW_SPEED : int {
    FORM_SHOW_SPEED_FAST = 0,   // 0.05 s steps
    FORM_SHOW_SPEED_NORMAL = 1, // 0.1 s steps, also for any value out of this list
    FORM_SHOW_SPEED_SLOW = 2,   // 0.15 s steps
};

// Base of every screen, popup, room hub and mini-game: a full-window layer that holds the form's
// layout and listeners.
//
// - Construction registers the form in UIManager under its WINDOW_ID and asks the host to hide the
//   banner; destruction empties that slot (whatever form it holds by then).
// - On the stage the form hears the keys at scene-graph priority (unless `_isBackKeyEnabled` was
//   cleared in the subclass's constructor); the back key is always consumed and acts by id.
// - Delayed steps and animations are actions of the node they are given: removing the node with
//   clean-up, or stopping its actions (which every animation below does first), cancels them.
//
// A form is made in three moves: construct, init() (the subclass runs Form::init first, then its
// createUI()), and release on failure: `return initOrRelease(new MyForm());` in its createInst().
class Form : public engine::Layer {
public:
    // Member function of a form called at the end of a press animation.
    using FormCallback = void (Form::*)();

    static constexpr const char* NOTIFY_GO_BACK_MENU = "ENotify_Finish_GoBackMenu";

    ~Form() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    // Logs every key; the back key is consumed (true) and acts by window id.
    virtual bool onKeyReleased(engine::KeyCode keyCode);

    virtual engine::Node* getPictureRender() { return nullptr; }
    virtual void refresh(engine::Ref* /*object*/) {}
    // `object` asked for the close and may be null.
    virtual void closeForm(engine::Ref* /*object*/) {}

    // Host calls; the receiving form plays no part in them.
    void hideBanner();
    void showPopAD();

    // --- delayed steps (a widget's touch is off until its step runs)
    void delayExecute(engine::Node* node, float delay, std::function<void()> callback);
    void delayExecuteWithNode(engine::Node* node, float delay, std::function<void(engine::Node*)> callback);
    void delayEnableWidget(engine::ui::Widget* widget, float delay);
    void delayShowNode(engine::Node* node, float delay, FORM_SHOW_SPEED speed, bool breathe);

    // --- popup boards: `maskName` is part of the callers' interface but plays no part; sound 20 plays
    // whether or not `panelName` is found under `root`.
    void showFormAction(engine::Node* root, const std::string& maskName, const std::string& panelName,
                        float scale);
    // After the pop-out and `callback` (given the panel), removes this form when `removeForm` is set,
    // else the panel's parent.
    void closeFormAction(engine::Node* root, bool removeForm, const std::string& maskName,
                         const std::string& panelName, std::function<void(engine::Node*)> callback);

    // --- particles, removed when they have finished
    void addParticleOnNode(const std::string& file, engine::Node* node, const engine::Vec2& position,
                           int zOrder);
    // At z-order 10, at half the content size times the widget's own scale (off-centre when the
    // widget is scaled, as the layouts expect).
    void addParticleOnWidget(const std::string& file, engine::ui::Widget* widget);

    // --- press feedback and pulses (null nodes are ignored)
    void ButtonAction(engine::Node* node, FormCallback callback = nullptr);
    template <typename F> void ButtonAction(engine::Node* node, void (F::*callback)()) {
        ButtonAction(node, static_cast<FormCallback>(callback));
    }
    void ButtonAction2(engine::Node* node, FormCallback callback = nullptr);
    template <typename F> void ButtonAction2(engine::Node* node, void (F::*callback)()) {
        ButtonAction2(node, static_cast<FormCallback>(callback));
    }
    void RepeatButtonAction(engine::Node* node);
    void ButtonBreathAction(engine::Node* node);
    void PulseNode(engine::Node* node, float scaleA, float scaleB, float duration, bool forever,
                   bool stopFirst);

    // --- elastic appear and disappear; an empty callback is skipped
    void NodeElasticAppear(engine::Node* node, std::function<void()> callback, float delay);
    // The node stays visible at scale 0 afterwards.
    void NodeElasticDisAppear(engine::Node* node, std::function<void()> callback, float delay);
    engine::ActionInterval* genBounceShowAction();
    engine::ActionInterval* genBounceDisappearAction();
    void elasticPanelAction(engine::Node* node, std::function<void()> callback);

    // --- home positions, kept in the node's text tag as "{x,y}"
    void restoreWidgetPosition(engine::Node* node, float time);
    // Touch off, back home (at once for time <= 0), then touch on, visible, opaque, and its child of
    // tag 1000 removed. The last number is part of the callers' interface and not read.
    void restoreAndDisableWidget(engine::ui::Widget* widget, float time, float /*unused*/);

    // Hides every direct child; the node itself is untouched.
    void hideWidgetItem(engine::Node* node);

    // Runs init(); on success hands the form to the autorelease pool, on failure releases it and
    // gives null.
    template <typename T> static T* initOrRelease(T* form) {
        if (!form->init()) {
            form->release();
            return nullptr;
        }
        form->autorelease();
        return form;
    }

protected:
    explicit Form(WINDOW_ID id);

    // Held while installed so that removing it stays safe whatever removed the form's listeners
    // first; null while none is installed.
    engine::RefPtr<engine::EventListenerKeyboard> _keyboardListener;
    const WINDOW_ID _ID;
    bool _isBackKeyEnabled = true;

private:
    void installKeyboardListener();
    void removeKeyboardListener();
    // Runs `steps` on the node after stopping its actions, then `callback` on this form when given.
    void runPress(engine::Node* node, std::vector<engine::FiniteTimeAction*> steps, FormCallback callback);
    static bool hidesBannerOnEnter(WINDOW_ID id);
    static bool goesBackToMenu(WINDOW_ID id);
    static void playPopupSound();
};
