/*
 * Keeps the one set of calls through which rooms and repair games reach the screens around them.
 * The set starts out as the defaults, and set replaces it as a whole. The default calls look up
 * the running scene or guide form each time they are used, so they hold no pointer to a screen
 * that may be gone.
 */
#include "GUI/Kit/RoomServices.h"

#include "Base/Log.h"
#include "GUI/Screens/GameScene.h"
#include "GUI/Screens/UIGuideForm.h"
#include "GUI/Screens/WelldoneForm.h"
#include "GUI/UIManager.h"

namespace {
RoomServices& current() {
    static RoomServices services = RoomServices::defaults();
    return services;
}

// An empty std::function throws when called; the generic lambda takes whatever arguments the call
// has and ignores them.
template <typename F> void fillMissing(F& call) {
    if (!call)
        call = [](auto&&...) {};
}

UIGuideForm* guide() {
    return dynamic_cast<UIGuideForm*>(UIManager::getInstance()->findForm(WINDOW_ID_GUIDE));
}

// Wraps a guide method so that it is passed on only if a guide form is found at that moment, and
// is dropped otherwise.
template <typename... Args> std::function<void(Args...)> onGuide(void (UIGuideForm::*call)(Args...)) {
    return [call](Args... args) {
        if (UIGuideForm* overlay = guide())
            (overlay->*call)(args...);
    };
}

void showPopup(std::function<void()> onClose) {
    GameScene* scene = GameScene::running();
    // The popup is created only when a running scene has its navigation form.
    WelldoneForm* popup = scene && scene->getNavForm() ? WelldoneForm::create() : nullptr;
    if (!popup) {
        engine::log("No object-done popup to show; back to the room at once");
        if (onClose)
            onClose();
        return;
    }
    popup->setCallback(std::move(onClose));
    popup->show();
}
} // namespace

RoomServices& RoomServices::get() {
    return current();
}

void RoomServices::set(RoomServices services) {
    // These three calls decide whether a set counts as empty; one that brings only other calls
    // gives way to the defaults too.
    if (!services.showWinForm && !services.showWelldone && !services.showSlideGuide)
        services = defaults();
    fillMissing(services.showWinForm);
    fillMissing(services.showWelldone);
    fillMissing(services.showSlideGuide);
    fillMissing(services.showClick);
    fillMissing(services.showIndicator);
    fillMissing(services.hideTrack);
    fillMissing(services.hideClick);
    fillMissing(services.hideIndicator);
    current() = std::move(services);
}

RoomServices RoomServices::defaults() {
    RoomServices services;
    services.showWinForm = [](int id) {
        if (GameScene* scene = GameScene::running())
            scene->showWinForm(id);
        else
            engine::log("No game scene to show form %d", id);
    };
    services.showWelldone = &showPopup;
    services.showSlideGuide = onGuide<const engine::Vec2&, const engine::Vec2&>(&UIGuideForm::showSlideGuide);
    services.showClick = onGuide<const engine::Vec2&>(&UIGuideForm::showClick);
    services.showIndicator = onGuide<const engine::Vec2&>(&UIGuideForm::showIndicator);
    services.hideTrack = onGuide<>(&UIGuideForm::hideTrack);
    services.hideClick = onGuide<>(&UIGuideForm::hideClick);
    services.hideIndicator = onGuide<>(&UIGuideForm::hideIndicator);
    return services;
}
