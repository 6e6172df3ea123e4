/*
 * Drives one hero's skeleton with the action names in his Role record: create loads him standing
 * with the touch panel off, and the play methods change what the track shows. Fidgets come from a
 * repeating action found by its tag, which clapping and plain idling stop. Clapping is what turns
 * the panel's touch on, and nothing here turns it off again.
 */
#include "GUI/RoleArmature.h"

#include "Actions/Composites.h"
#include "Actions/InstantActions.h"
#include "Actions/Tweens.h"
#include "Entity/Role.h"
#include "Entity/RoleList.h"
#include "Platform/Random.h"

#include <utility>

namespace {

constexpr int TRACK = 0;
constexpr float SQUASH_STEP_SECONDS = 0.1f;

} // namespace

RoleArmature* RoleArmature::create(int roleId) {
    Role* role = RoleList::getInstance()->getRoleByID(roleId);
    if (!role)
        return nullptr;
    // The constructor stores the role first because initWithFile reads the stand action and the
    // panel size from it. The finished hero is autoreleased, so the caller must add him to a
    // parent or retain him.
    auto* hero = new RoleArmature(role);
    if (!hero->initWithFile(role->Json, role->Atals, 1.0f)) {
        hero->release();
        return nullptr;
    }
    hero->autorelease();
    return hero;
}

bool RoleArmature::initWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    if (!SkeletonNode::initWithFile(skeletonFile, atlasFile, scale))
        return false;
    setAnimation(TRACK, _role->ActionStand, true);
    createTouchPanel();
    return true;
}

void RoleArmature::createTouchPanel() {
    _touchPanel = engine::ui::Layout::create();
    _touchPanel->setName(TOUCH_PANEL_NAME);
    _touchPanel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    _touchPanel->setBackGroundColorOpacity(0);
    _touchPanel->setContentSize(_role->Size);
    _touchPanel->setAnchorPoint({0.5f, 0.0f});
    addChild(_touchPanel);
    _touchPanel->addTouchEventListener(
        [this](engine::Ref*, engine::ui::Widget::TouchEventType type) { onPanelTouch(type); });
    _touchPanel->setTouchEnabled(false);
}

void RoleArmature::onPanelTouch(engine::ui::Widget::TouchEventType type) {
    using Type = engine::ui::Widget::TouchEventType;
    if (type == Type::BEGAN) {
        _touchPanel->runAction(engine::Sequence::create({
            engine::ScaleTo::create(SQUASH_STEP_SECONDS, 1.3f, 0.7f),
            engine::ScaleTo::create(SQUASH_STEP_SECONDS, 0.7f, 1.3f),
            engine::ScaleTo::create(SQUASH_STEP_SECONDS, 1.0f, 1.0f),
        }));
    } else if (type == Type::ENDED) {
        _touchPanel->setScale(1.0f);
        if (!_touchCallback)
            return;
        // The callback may remove the hero or replace itself while it runs.
        engine::RefPtr<RoleArmature> keepAlive(this);
        TouchCallback callback = _touchCallback;
        callback(this, Type::ENDED);
    }
}

void RoleArmature::playStandAnimation() {
    // Without this, a second call would leave two timers running and the gestures would come twice
    // as often.
    stopIdleTimer();
    // Drawn once per call, so this timer repeats with the same wait: a draw of 7 gives 7 % 3 + 3 =
    // 4 seconds.
    const auto period = static_cast<float>(engine::random() % 3 + 3);
    auto* timer = engine::RepeatForever::create(engine::Sequence::create({
        engine::DelayTime::create(period),
        engine::CallFunc::create([this] { playIdleGesture(); }),
    }));
    timer->setTag(IDLE_TIMER_TAG);
    runAction(timer);
}

void RoleArmature::playIdleGesture() {
    // One roll picks the gesture: below 30 power, 30 to 59 strong, the rest idle. A roll of 45
    // plays strong.
    const int roll = engine::random() % 100;
    const std::string& gesture = roll < 30   ? _role->ActionPower
                                 : roll < 60 ? _role->ActionStrong
                                             : _role->ActionIdle;
    setAnimation(TRACK, gesture, false);
    // Queued behind the gesture, so he goes back to standing without another call.
    addAnimation(TRACK, _role->ActionStand, true);
}

// The first call replaces what is playing and the others queue behind it. Only the last one loops,
// so it holds until something sets the track again, such as a fidget.
void RoleArmature::playOpenAnimation() {
    setAnimation(TRACK, _role->ActionSorry, false);
    addAnimation(TRACK, _role->ActionPower, false);
    addAnimation(TRACK, _role->ActionStrong, false);
    addAnimation(TRACK, _role->ActionIdle, true);
}

void RoleArmature::playClapAnimation() {
    stopIdleTimer();
    setAnimation(TRACK, _role->ActionClap, true);
    _touchPanel->setTouchEnabled(true);
}

void RoleArmature::playIdleAnimation() {
    stopIdleTimer();
    setAnimation(TRACK, _role->ActionDefault, true);
}

void RoleArmature::setTouchCallback(TouchCallback callback) {
    _touchCallback = std::move(callback);
}

void RoleArmature::stopIdleTimer() {
    stopActionByTag(IDLE_TIMER_TAG);
}
