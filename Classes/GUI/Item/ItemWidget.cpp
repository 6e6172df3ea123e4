/*
 * Lets the player drag a tool by its layout placeholder and does the tool's work when it meets a
 * target. doWidget() reads the Item row, hangs this node with its picture or timeline under the
 * placeholder and routes the placeholder's touches here. TriggerType then picks the path: a drop
 * flies to the target and hides, a rub wears the target down move by move, a gesture settles on
 * the target and takes hits through the touch manager. Moves and scales act on the placeholder,
 * and this node follows as its child. A target's tag counts the work left on it.
 */
#include "GUI/Item/ItemWidget.h"

#include "Actions/Composites.h"
#include "Actions/InstantActions.h"
#include "Actions/Tweens.h"
#include "Base/Log.h"
#include "Common/GTools.h"
#include "Entity/AniList.h"
#include "Entity/Item.h"
#include "Entity/ItemList.h"
#include "GUI/Stroke/CTouchManager.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"

#include <algorithm>

namespace {

// In points per second: a tool 500 points from its goal flies for 0.5 s, and one already there for
// 0 s.
constexpr float FLIGHT_SPEED = 1000.0f;
constexpr float SCALE_TIME = 0.3f;
constexpr float HIDE_DELAY_AFTER_DROP = 0.2f;
// These four are positions in the row's SoundID list, not sound ids.
constexpr std::size_t SOUND_TOUCH = 0;
constexpr std::size_t SOUND_TRIGGER = 1;
constexpr std::size_t SOUND_RELEASE = 2;
constexpr std::size_t SOUND_GESTURE_START = 3;
constexpr float NEXT_TARGET_DELAY = 0.5f;
constexpr int TIMELINE_TAG = 10000;
// Marks the delayed move of changeTargetWidget() so that endGestureMode() can cancel just that
// action.
constexpr int NEXT_TARGET_TAG = 10001;

enum TriggerKind { TRIGGER_DROP = 0, TRIGGER_RUB = 1, TRIGGER_GESTURE = 2 };

float flightTime(const engine::Vec2& from, const engine::Vec2& to) {
    return from.distance(to) / FLIGHT_SPEED;
}

} // namespace

ItemWidget::ItemWidget(EGameItemType type) : _itemType(type) {}

ItemWidget::~ItemWidget() = default;

bool ItemWidget::init() {
    return Node::init();
}

// doWidget() takes the home position from the placeholder and the home scale from the row, so
// values meant to replace those must be set after it.
void ItemWidget::setDefaultPosition(const engine::Vec2& position) {
    _defaultPosition = position;
    if (_placeholder)
        _placeholder->setPosition(position);
}

void ItemWidget::setDefaultZOrder(int z) {
    _defaultZOrder = z;
    if (_placeholder)
        _placeholder->setLocalZOrder(z);
}

void ItemWidget::setDefaultScale(float scale) {
    _defaultScale = scale;
    if (_placeholder)
        _placeholder->setScale(scale);
}

// Needs _itemId and _placeholder set. Without a row it returns before touch is wired, which keeps
// touches away from the methods below that read _item unchecked.
void ItemWidget::doWidget() {
    _item = ItemList::getInstance()->getItemByID(_itemId);
    if (!_item) {
        engine::log("ItemWidget: config/Item.json has no row of ID %d", _itemId);
        return;
    }
    _defaultScale = _item->StandScale;
    _touchScale = _item->TouchScale;
    _collisionType = _item->CollisionType;
    if (!_placeholder)
        return;

    _defaultPosition = _placeholder->getPosition();
    _placeholder->setTouchEnabled(true);
    _placeholder->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        onItemTouchListener(sender, type);
    });
    // The placeholder's own picture goes; the render below the plain tool node keeps its opacity.
    _placeholder->setCascadeColorEnabled(false);
    _placeholder->setOpacity(0);

    setContentSize(_placeholder->getContentSize());
    setAnchorPoint(engine::Vec2(0, 0));
    setPosition(engine::Vec2(0, 0));
    _placeholder->addChild(this);

    if (_item->AniType != 0)
        buildTimelineRender();
    else
        buildImageRender();
    if (_render)
        addChild(_render);
}

void ItemWidget::centreInPlaceholder(engine::Node* node) const {
    const engine::Size& size = _placeholder->getContentSize();
    node->setPosition(size.width / 2, size.height / 2);
}

// Render and gesture input are built independently: when the animation can't be loaded, a picture
// stands in and the touch manager is still created. _actionTimeline then stays null, and the
// gesture methods take that to mean there is nothing to wait for.
void ItemWidget::buildTimelineRender() {
    const engine::ui::LoadedLayout loaded =
        AniList::getInstance()->loadAnimationByID(_item->ArmatureID, false, false);
    _render = loaded.node;
    if (_render) {
        _actionTimeline = loaded.timeline;
        if (_actionTimeline) {
            _actionTimeline->setTag(TIMELINE_TAG);
            _actionTimeline->gotoFrameAndPause(0);
            _actionTimeline->play("aniStand", true);
            _render->runAction(_actionTimeline.get());
        }
        centreInPlaceholder(_render);
        buildGestureTips();
    } else {
        // Still a tool the player can see and finish the step with: a picture, hits land at once.
        engine::log("ItemWidget: no animation %d of item %d in config/Ani.json", _item->ArmatureID, _itemId);
        buildImageRender();
    }
    _touchManager =
        CTouchManager::create(this, &ItemWidget::gestureClickCallBack, &ItemWidget::gestureCallBack);
    if (_touchManager)
        addChild(_touchManager);
}

void ItemWidget::buildGestureTips() {
    const engine::ui::LoadedLayout tips =
        AniList::getInstance()->loadAnimationByID(_item->TipsArmatureID, true, true);
    _tipsNode = tips.node;
    if (!_tipsNode)
        return;
    if (tips.timeline)
        _tipsNode->runAction(tips.timeline);
    _tipsNode->setVisible(false);
    // The hint becomes a child of the render, as the dot is, so the dot's position can be used
    // unconverted. Without a dot the hint sits at the render's origin.
    const engine::Node* dot = _render->getChildByName("Img_Dot_Tips");
    _tipsNode->setPosition(dot ? dot->getPosition() : engine::Vec2(0, 0));
    _render->addChild(_tipsNode);
}

void ItemWidget::buildImageRender() {
    engine::ui::Widget* picture =
        _item->Image.empty() ? _placeholder->clone() : engine::ui::ImageView::create(_item->Image);
    // A clone is taken from a placeholder that doWidget() has already made transparent and
    // touchable, so both are set back here; a picture that took touches would get in the way of
    // dragging the placeholder.
    picture->setVisible(true);
    picture->setOpacity(255);
    picture->setTouchEnabled(false);
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    centreInPlaceholder(picture);
    _render = picture;
}

// Puts the tool back home, shown and with no targets, but with touch off: it can't be picked up
// again until setEnabled(true). Actions stop first, since a flight still running would move the
// placeholder away again and fire its callbacks.
void ItemWidget::reset() {
    if (!_placeholder)
        return;
    _placeholder->stopAllActions();
    _placeholder->setTouchEnabled(false);
    _placeholder->setPosition(_defaultPosition);
    _placeholder->setLocalZOrder(_defaultZOrder);
    _placeholder->setScale(_defaultScale);
    _placeholder->setVisible(true);
    endGestureMode();
    setTagInt(0);
    _isFinished = false;
    _targets.clear();
}

// Nothing of a gesture may outlive a reset: no input, no hint, no hit about to land, no move on.
void ItemWidget::endGestureMode() {
    // This action runs on the tool node itself, so stopping the placeholder's actions in reset()
    // doesn't reach it.
    stopActionByTag(NEXT_TARGET_TAG);
    setGestureInput(false);
    hideGestureTips();
    if (_actionTimeline) {
        // Cleared before aniStand starts, or the end of that animation could run a leftover
        // endHit().
        _actionTimeline->clearFrameEventCallFunc();
        _actionTimeline->clearLastFrameCallFunc();
        playAnimation("aniStand", true);
    }
}

void ItemWidget::setEnabled(bool enabled) {
    if (_placeholder)
        _placeholder->setTouchEnabled(enabled);
}

bool ItemWidget::isEnabled() const {
    return _placeholder && _placeholder->isTouchEnabled();
}

// The index may be -1 or may date from before reset() emptied the list; both give null instead of
// a read out of range.
engine::ui::Widget* ItemWidget::getCollideTarget() const {
    if (_collideIndex < 0 || static_cast<std::size_t>(_collideIndex) >= _targets.size())
        return nullptr;
    return _targets[static_cast<std::size_t>(_collideIndex)];
}

void ItemWidget::onItemTouchListener(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    using Type = engine::ui::Widget::TouchEventType;
    // A tool that can't be dragged reacts to a completed tap alone; a cancelled touch does
    // nothing.
    if (!_isDraggable) {
        if (type == Type::ENDED)
            TouchClick();
        return;
    }
    switch (type) {
    case Type::BEGAN:
        TouchBegin();
        break;
    case Type::MOVED:
        TouchMove();
        break;
    case Type::ENDED:
    case Type::CANCELED:
        TouchEnd();
        break;
    }
}

void ItemWidget::TouchBegin() {
    _placeholder->setPosition(toPlaceholderParentSpace(_placeholder->getTouchBeganPosition()));
    if (playsTouchAnimations()) {
        playAnimation("aniTouch", false);
        // A rub goes on for as long as the finger moves, so aniTouch leads into a looping drag
        // animation. The callback removes itself, or each end of the loop would start it afresh.
        if (_item->TriggerType == TRIGGER_RUB) {
            _actionTimeline->setLastFrameCallFunc([this] {
                playAnimation("aniDraging", true);
                _actionTimeline->clearLastFrameCallFunc();
            });
        }
    }
    onItemTouch();
}

// Contact is looked up anew on every move event, after the tool has followed the finger.
void ItemWidget::TouchMove() {
    _placeholder->setPosition(toPlaceholderParentSpace(_placeholder->getTouchMovePosition()));
    _collideIndex = checkCollidWithTarget();
    if (_collideIndex == -1)
        return;
    switch (_item->TriggerType) {
    case TRIGGER_DROP:
        playTriggerAnimation();
        break;
    case TRIGGER_RUB: {
        engine::ui::Widget* target = _targets[static_cast<std::size_t>(_collideIndex)];
        // Each move in contact takes one off the target. With a tag of 2, the first move leaves 1
        // and the second 0; from the third on collisionZone() passes over this target and the next
        // one in the list can be rubbed.
        target->setTag(std::max(target->getTag() - 1, 0));
        onItemTrigger();
        break;
    }
    case TRIGGER_GESTURE:
        playTriggerSpineAnimation();
        break;
    default:
        break;
    }
}

// Also runs for a cancelled touch, so a tool whose drag is interrupted flies home as well.
void ItemWidget::TouchEnd() {
    _placeholder->setPosition(toPlaceholderParentSpace(_placeholder->getTouchEndPosition()));
    if (playsTouchAnimations())
        playAnimation("aniRelease", false);
    onItemRelease(false);
}

void ItemWidget::TouchClick() {
    onItemClick();
}

void ItemWidget::onItemTouch() {
    playItemSound(SOUND_TOUCH);
    if (isTriggerSoundLooping())
        SoundManage::getInstance()->playSound(_item->SoundID[SOUND_TRIGGER], true, true);
    // Stops a flight home still under way, which would otherwise pull the tool out of the player's
    // hand and put it back at its home z-order.
    _placeholder->stopAllActions();
    // The scale-to takes its start now; the instant scale below only shows until its first step.
    _placeholder->runAction(engine::ScaleTo::create(SCALE_TIME, _item->TouchScale));
    _placeholder->setLocalZOrder(_touchZOrder);
    _placeholder->setScale(_touchScale);
    if (_touchCallback)
        _touchCallback(this);
}

void ItemWidget::onItemTrigger() {
    // Type 0 sounds at each trigger. Type 1 is instead started as a loop by onItemTouch() and runs
    // until the tool is home.
    if (_item->SoundTriggerType == 0)
        playItemSound(SOUND_TRIGGER);
    if (_triggerCallback)
        _triggerCallback(this);
}

// With `triggered` false the tool flies home and arriveHome() ends the looping sound; with true it
// stays where it is, so the loop has to be stopped here.
void ItemWidget::onItemRelease(bool triggered) {
    playItemSound(SOUND_RELEASE);
    if (!triggered)
        restoreItem();
    else if (isTriggerSoundLooping())
        SoundManage::getInstance()->stopSound();
    if (_releaseCallback)
        _releaseCallback(this);
}

void ItemWidget::onFinishTriggerAnimation() {
    if (_finishTriggerCallback)
        _finishTriggerCallback(this);
}

void ItemWidget::onItemClick() {
    if (_clickCallback)
        _clickCallback(this);
}

void ItemWidget::onItemHit() {
    playItemSound(SOUND_TRIGGER);
    if (_hitCallback)
        _hitCallback(this);
}

void ItemWidget::onItemHitBegan() {
    if (_hitBeganCallback)
        _hitBeganCallback(this);
}

void ItemWidget::onItemHitEnd() {
    if (_hitEndCallback)
        _hitEndCallback(this);
}

// Gives the index of the first target in list order that is touched, or -1. When two overlap, the
// earlier one wins until its tag drops below 1.
int ItemWidget::checkCollidWithTarget() {
    const engine::Node* probe = collisionProbe();
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        const engine::Node* zone = collisionZone(_targets[i]);
        if (zone && isInContact(probe, zone))
            return static_cast<int>(i);
    }
    return -1;
}

// A row can name a smaller child as the working part of the tool. It is looked for in the
// animation for animated tools and in the placeholder for the others; if it isn't found, the whole
// placeholder counts.
engine::Node* ItemWidget::collisionProbe() const {
    if (_item->BlockName.empty())
        return _placeholder;
    engine::Node* owner = _item->AniType != 0 ? _render : _placeholder;
    engine::Node* block = owner ? owner->getChildByName(_item->BlockName) : nullptr;
    return block ? block : _placeholder;
}

engine::Node* ItemWidget::collisionZone(engine::ui::Widget* target) const {
    // A target with no work left gives null, which takes it out of the collision check without
    // removing it from the list.
    if (!target || target->getTag() < 1)
        return nullptr;
    if (_item->BlockName.empty() || !target->getChildByName("Panel_Block"))
        return target;
    return target->getChildByName(_item->BlockName);
}

bool ItemWidget::isInContact(const engine::Node* probe, const engine::Node* zone) const {
    const GTools* tools = GTools::getInstance();
    const engine::Rect zoneRect = tools->toWorldRect(zone);
    // Type 0 is the lenient test, where any overlap of the two rectangles counts. Every other type
    // needs the probe's own point inside the zone, so a tool that only brushes the edge doesn't
    // trigger.
    if (_collisionType != 0)
        return zoneRect.containsPoint(tools->toWorldPoint(probe));
    return tools->toWorldRect(probe).intersectsRect(zoneRect);
}

void ItemWidget::playTriggerAnimation() {
    engine::ui::Widget* target = getCollideTarget();
    if (!_placeholder || !_item || !target)
        return;
    // Turning touch off ends this touch for the placeholder: a drop reports no release.
    _placeholder->setTouchEnabled(false);
    engine::Vec2 destination = toPlaceholderParentSpace(GTools::getInstance()->toWorldPoint(target));
    // A target anchored at its corner is aimed at by its middle: one of 100 by 60 shifts the goal
    // by (50, 30).
    if (target->getAnchorPoint() == engine::Vec2(0, 0)) {
        const engine::Size& size = target->getContentSize();
        destination = destination + engine::Vec2(size.width / 2, size.height / 2);
    }
    const float t = flightTime(_placeholder->getPosition(), destination);
    // The trigger fires on landing, the tool stays visible for 0.2 s more, and the finish callback
    // comes once it is hidden. reset() during any of these steps cancels the rest.
    _placeholder->runAction(engine::Sequence::create({
        engine::Spawn::create(
            {engine::MoveTo::create(t, destination), engine::ScaleTo::create(t, target->getScaleX())}),
        engine::CallFunc::create([this] { onItemTrigger(); }),
        engine::DelayTime::create(HIDE_DELAY_AFTER_DROP),
        engine::Hide::create(),
        engine::CallFunc::create([this] { onFinishTriggerAnimation(); }),
    }));
}

// Flies to the target as a drop does, but stays there and waits for gestures. Touch on the
// placeholder goes off so that further moves can't start a second flight. changeTargetWidget()
// enters here too, without a drag.
void ItemWidget::playTriggerSpineAnimation() {
    engine::ui::Widget* target = getTargetWidget();
    if (!_placeholder || !_item || !target)
        return;
    _placeholder->setTouchEnabled(false);
    const engine::Vec2 destination = toPlaceholderParentSpace(GTools::getInstance()->toWorldPoint(target));
    const float t = flightTime(_placeholder->getPosition(), destination);
    _placeholder->runAction(engine::Sequence::create({
        engine::Spawn::create(
            {engine::MoveTo::create(t, destination), engine::ScaleTo::create(t, target->getScaleX())}),
        engine::CallFunc::create([this] { settleOnTarget(); }),
    }));
}

void ItemWidget::settleOnTarget() {
    engine::logDebug("Action_TriggerStand=%s", "aniTriggerStand");
    if (_actionTimeline) {
        playAnimation("aniTrigger", false);
        _actionTimeline->setLastFrameCallFunc([this] {
            showGestureTips();
            _actionTimeline->clearLastFrameCallFunc();
        });
    }
    // Input is on from the moment of landing, but the gesture callbacks ignore it while aniTrigger
    // is playing. Without a timeline the first gesture counts at once.
    setGestureInput(true);
    showGestureTips();
    playItemSound(SOUND_GESTURE_START);
}

void ItemWidget::showGestureTips() {
    if (_tipsNode)
        _tipsNode->setVisible(true);
}

void ItemWidget::hideGestureTips() {
    if (_tipsNode)
        _tipsNode->setVisible(false);
}

// Taps serve rows with GestureID 0, and gestureCallBack() serves 1 and 2. Input during a running
// animation is dropped, not queued, so fast tapping can't overlap two hits.
void ItemWidget::gestureClickCallBack(int kind, const engine::Vec2&) {
    engine::logDebug("ClickCallBack ,nInputKind=%d", kind);
    if (!isAnimationPlaying() && _item->GestureID == 0)
        doGesture();
}

void ItemWidget::gestureCallBack(int kind) {
    engine::logDebug("GestureCallBack : path =%d", kind);
    if (!isAnimationPlaying() && (_item->GestureID == 1 || _item->GestureID == 2))
        doGesture();
}

void ItemWidget::doGesture() {
    hideGestureTips();
    if (!_actionTimeline) {
        // No hit animation to wait for: the hit lands and ends at once.
        onItemHitBegan();
        landHit();
        endHit();
        return;
    }
    playAnimation("aniHit", false);
    onItemHitBegan();
    // The hit lands at the OnHit event inside aniHit and ends with its last frame. An animation
    // that holds two such events takes two off the target's tag.
    _actionTimeline->setFrameEventCallFunc(
        [this](const engine::ui::TimelineEvent& event) { onHitFrameEvent(event); });
    _actionTimeline->setLastFrameCallFunc([this] { endHit(); });
}

void ItemWidget::onHitFrameEvent(const engine::ui::TimelineEvent& event) {
    engine::logDebug("_actionTimeline->setFrameEventCallFunc");
    if (event.event == "OnHit")
        landHit();
}

// Unlike the rub, the tag may fall below 0: two hits landing on a tag of 1 leave -1, which
// endHit() treats as done just like 0.
void ItemWidget::landHit() {
    if (engine::ui::Widget* target = getTargetWidget())
        target->setTag(target->getTag() - 1);
    onItemHit();
}

// The end callback runs before the target is read, so a tag it changes decides whether the gesture
// goes on. With a tag of 3 and one OnHit per gesture, the hint returns after the first two
// gestures and the third finishes.
void ItemWidget::endHit() {
    onItemHitEnd();
    engine::logDebug("_actionTimeline->setLastFrameCallFunc");
    playAnimation("aniTriggerStand", false);
    const engine::ui::Widget* target = getTargetWidget();
    // A list emptied meanwhile leaves nothing to work on: the gesture mode ends as if done.
    if (target && target->getTag() > 0)
        showGestureTips();
    else
        finishGesture();
    // Without this, the last frame of the animation just started would run endHit() again and
    // report the same hit's end twice.
    if (_actionTimeline) {
        _actionTimeline->clearFrameEventCallFunc();
        _actionTimeline->clearLastFrameCallFunc();
    }
}

// Input goes off before the finish callback, so no further hit can begin on the finished target.
void ItemWidget::finishGesture() {
    hideGestureTips();
    setGestureInput(false);
    onFinishTriggerAnimation();
    playAnimation("aniRelease", false);
    // Read after the finish callback, so a value set during it still counts. The tool goes home
    // through restoreItem() directly, which means the release callback isn't called.
    if (_isRestoreAfterHit) {
        playItemSound(SOUND_RELEASE);
        restoreItem();
    }
}

void ItemWidget::setGestureInput(bool on) {
    if (!_touchManager)
        return;
    if (on)
        _touchManager->addTouchCallback();
    else
        _touchManager->removeTouchCallback();
}

// Replaces the whole target list and, after 0.5 s, flies the tool on to the new target. Gesture
// input stays as it is until the tool settles there.
void ItemWidget::changeTargetWidget(engine::ui::Widget* target) {
    _targets = {target};
    engine::Action* moveOn = engine::Sequence::create({
        engine::DelayTime::create(NEXT_TARGET_DELAY),
        engine::CallFunc::create([this] { playTriggerSpineAnimation(); }),
    });
    moveOn->setTag(NEXT_TARGET_TAG);
    runAction(moveOn);
}

// Leaves touch as it finds it: a dragged tool can be caught again in flight, while one back from a
// gesture stays off until setEnabled(true).
void ItemWidget::restoreItem() {
    if (!_placeholder || !_item)
        return;
    if (playsTouchAnimations()) {
        // A rub let go before aniTouch ended still has its callback waiting, and the end of
        // aniRelease would then start the drag loop on a tool nobody holds.
        if (_item->TriggerType == TRIGGER_RUB)
            _actionTimeline->clearLastFrameCallFunc();
        playAnimation("aniRelease", false);
    }
    // Flight and scaling follow one another: from 300 points away the tool flies for 0.3 s, then
    // scales for 0.3 s, and arrives after 0.6 s.
    const float t = flightTime(_placeholder->getPosition(), _defaultPosition);
    _placeholder->stopAllActions();
    _placeholder->runAction(engine::Sequence::create({
        engine::MoveTo::create(t, _defaultPosition),
        engine::ScaleTo::create(SCALE_TIME, _item->StandScale),
        engine::CallFunc::create([this] { arriveHome(); }),
    }));
}

// The z-order drops back only now, so the tool stays above its neighbours during the flight. The
// scale set here is the default one, which may differ from StandScale if setDefaultScale() was
// called.
void ItemWidget::arriveHome() {
    _placeholder->setPosition(_defaultPosition);
    _placeholder->setLocalZOrder(_defaultZOrder);
    _placeholder->setScale(_defaultScale);
    // A finished tool is hidden and also moved away: with a window height of 640 it goes to (-640,
    // -640) in its parent's space. _defaultPosition is untouched, so reset() can bring it back.
    if (_isFinished) {
        const float height = engine::Director::getInstance()->getWinSize().height;
        _placeholder->setVisible(false);
        _placeholder->setPosition(-height, -height);
    }
    if (isTriggerSoundLooping())
        SoundManage::getInstance()->stopSound();
}

void ItemWidget::playItemSound(std::size_t index) const {
    // A row may list fewer than four sounds, and an id below 1 means silence at that position.
    if (index < _item->SoundID.size() && _item->SoundID[index] >= 1)
        SoundManage::getInstance()->playSound(_item->SoundID[index], false, false);
}

// True just for AniType 1 with a loaded timeline, so callers may use _actionTimeline without a
// check of their own. Other non-zero types show a timeline but don't animate on touch.
bool ItemWidget::playsTouchAnimations() const {
    return _item->AniType == 1 && _actionTimeline;
}

void ItemWidget::playAnimation(const std::string& name, bool loop) {
    if (_actionTimeline)
        _actionTimeline->play(name, loop);
}

bool ItemWidget::isAnimationPlaying() const {
    return _actionTimeline && _actionTimeline->isPlaying();
}

bool ItemWidget::isTriggerSoundLooping() const {
    return _item->SoundTriggerType == 1 && SOUND_TRIGGER < _item->SoundID.size() &&
           _item->SoundID[SOUND_TRIGGER] >= 1;
}

// Touch and target points come in world space, while setPosition() and MoveTo work in the space of
// the placeholder's parent. Without a parent the point is used unchanged.
engine::Vec2 ItemWidget::toPlaceholderParentSpace(const engine::Vec2& worldPoint) const {
    const engine::Node* parent = _placeholder->getParent();
    return parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
}
