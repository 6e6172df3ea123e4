#pragma once

#include "Skeleton/SkeletonNode.h"
#include "UI/Layout.h"
#include "UI/Widget.h"

#include <string>

class Role;

// The handyman hero: a skeleton of one hero look that plays the look's named actions on track 0,
// fidgets on a timer while standing, and carries an invisible touch panel (bottom centre at his
// feet) that reports taps once he claps.
class RoleArmature : public engine::SkeletonNode {
public:
    using TouchCallback = engine::ui::Widget::TouchCallback;

    // Null when the look is not in the catalogue.
    static RoleArmature* create(int roleId);

    bool initWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                      float scale = 1.0f) override;

    // (Re)starts the fidget timer; what plays now is left as it is.
    void playStandAnimation();
    // Sorry, power and strong once each, then idle looping; the fidget timer keeps running.
    void playOpenAnimation();
    // Claps until further notice and lets the panel be tapped.
    void playClapAnimation();
    void playIdleAnimation();
    // Runs with (the hero, ENDED) when a tap on the panel ends.
    void setTouchCallback(TouchCallback callback);

    // The name of his touch panel, for scripts that tap him by node path.
    static constexpr const char* TOUCH_PANEL_NAME = "Panel_Hero";
    // The action tag of the fidget timer.
    static constexpr int IDLE_TIMER_TAG = 10000;

private:
    explicit RoleArmature(Role* role) : _role(role) {}

    void createTouchPanel();
    void onPanelTouch(engine::ui::Widget::TouchEventType type);
    void playIdleGesture();
    void stopIdleTimer();

    Role* _role;
    engine::ui::Layout* _touchPanel = nullptr;
    TouchCallback _touchCallback;
};
