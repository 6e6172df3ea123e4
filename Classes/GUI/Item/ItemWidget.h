#pragma once

#include "Base/Ref.h"
#include "Scene/Node.h"
#include "UI/ImageView.h"
#include "UI/Timeline.h"
#include "UI/Widget.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CTouchManager;
class Item;

// The tool kind ItemFactory::create builds; values without a class are refused there.
enum EGameItemType {
    E_ITEM_NORMAL = 0,
    E_ITEM_WATERING = 1,
    E_ITEM_BRUSH = 2,
    E_ITEM_RAG = 3,
    E_ITEM_HAMMER = 4,
    E_ITEM_SAW = 6,
    E_ITEM_BLOWER = 9,
    E_ITEM_GLUE = 10,
};

// A tool the player drags onto an ordered list of target widgets. The tool node lives inside its
// placeholder (a layout image): the placeholder is what moves and is made fully transparent, while
// the tool's picture (the render) is a child of the tool node, which passes no opacity on.
//
// What the tool does follows its Item row, read live from the catalogue: TriggerType 0 drops onto
// the collided target, 1 rubs (each colliding move lowers the target's tag, floor 0), 2 settles for
// gestures. A target's tag is the work left on it; a target at tag 0 or less never collides.
// Flights home run at 1000 units per second. Sound ids come from SoundID by position
// ([0] touch, [1] trigger, [2] release, [3] gesture start); ids below 1 are silent.
//
// A timeline tool (AniType 1) shows the layout animation of its ArmatureID and plays "aniStand",
// "aniTouch", "aniDraging" (rub), "aniRelease", and in gesture mode "aniTrigger", "aniHit" (whose
// "OnHit" events take one from the first target's tag) and "aniTriggerStand". Only timeline tools
// have gesture input: GestureID 0 counts taps (and still presses), 1 or 2 any stroke. A timeline tool
// whose layout cannot be loaded shows a picture instead and keeps its gesture input; its hits land
// at once, so the step can still be finished.
class ItemWidget : public engine::Node {
public:
    using ItemCallback = std::function<void(ItemWidget*)>;
    using TargetList = std::vector<engine::ui::Widget*>;

    explicit ItemWidget(EGameItemType type);
    ~ItemWidget() override;
    bool init() override;

    virtual const engine::Vec2& getDefaultPosition() const { return _defaultPosition; }
    virtual void setDefaultPosition(const engine::Vec2& position);
    virtual int getDefaultZOrder() const { return _defaultZOrder; }
    virtual void setDefaultZOrder(int z);
    virtual float getDefaultScale() const { return _defaultScale; }
    virtual void setDefaultScale(float scale);
    // Builds the tool into its placeholder; the factory calls it once _itemId and _placeholder are set.
    virtual void doWidget();
    // Back home at once, untouchable, visible, unfinished, with no targets; a gesture mode ends (input
    // off, hint hidden, a hit in progress and a pending move to the next target dropped).
    virtual void reset();
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const;
    virtual void restoreItem();
    virtual void playTriggerAnimation();
    // Flies onto the first target and settles there for gestures; nothing without a target.
    virtual void playTriggerSpineAnimation();

    // The list becomes just this target; 0.5 s later the tool flies onto it and settles again.
    void changeTargetWidget(engine::ui::Widget* target);
    void showGestureTips();
    void hideGestureTips();
    // One hit: "aniHit" with its "OnHit" events, then back to waiting, or done when the work is.
    void doGesture();
    // The handlers of the gesture input; input is ignored while an animation plays.
    void gestureClickCallBack(int kind, const engine::Vec2& point);
    void gestureCallBack(int kind);

    void setTargetWidget(engine::ui::Widget* target) { _targets.push_back(target); }
    engine::ui::Widget* getTargetWidget() const { return _targets.empty() ? nullptr : _targets.front(); }
    void clearTargets() { _targets.clear(); }
    engine::ui::Widget* getCollideTarget() const;
    engine::Node* getRender() const { return _render; }
    EGameItemType getItemType() const { return _itemType; }

    void setOnItemTouchCallback(ItemCallback callback) { _touchCallback = std::move(callback); }
    void setOnItemTriggerCallback(ItemCallback callback) { _triggerCallback = std::move(callback); }
    void setOnFinishTriggerAnimationCallback(ItemCallback callback) {
        _finishTriggerCallback = std::move(callback);
    }
    void setOnItemReleaseCallback(ItemCallback callback) { _releaseCallback = std::move(callback); }
    void setOnItemHitCallback(ItemCallback callback) { _hitCallback = std::move(callback); }
    void setOnItemHitBeganCallback(ItemCallback callback) { _hitBeganCallback = std::move(callback); }
    void setOnItemHitEndCallback(ItemCallback callback) { _hitEndCallback = std::move(callback); }
    void setOnItemClickCallback(ItemCallback callback) { _clickCallback = std::move(callback); }

    // Set by the factory before the build.
    int _itemId = 0;
    Item* _item = nullptr;
    engine::ui::ImageView* _placeholder = nullptr;
    // Set by forms.
    int _touchZOrder = 0;
    float _touchScale = 1.0f;
    TargetList _targets;

protected:
    virtual void onItemTouchListener(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    virtual void TouchBegin();
    virtual void TouchMove();
    virtual void TouchEnd();
    virtual void TouchClick();
    virtual void onItemTouch();
    virtual void onItemTrigger();
    virtual void onItemRelease(bool triggered);
    virtual void onFinishTriggerAnimation();
    virtual void onItemClick();
    virtual void onItemHit();
    virtual void onItemHitBegan();
    virtual void onItemHitEnd();
    virtual int checkCollidWithTarget();

    ItemCallback _touchCallback;
    ItemCallback _triggerCallback;
    ItemCallback _finishTriggerCallback;
    ItemCallback _releaseCallback;
    ItemCallback _hitCallback;
    ItemCallback _hitBeganCallback;
    ItemCallback _hitEndCallback;
    ItemCallback _clickCallback;

public:
    // Set by forms.
    bool _isFinished = false;
    bool _isDraggable = true;
    int _collisionType = 0;
    bool _isRestoreAfterHit = true;

protected:
    engine::Vec2 _defaultPosition;
    int _defaultZOrder = 0;
    float _defaultScale = 1.0f;
    EGameItemType _itemType;
    // Held, so that a form stopping the render's actions leaves no dangling pointer.
    engine::RefPtr<engine::ui::Timeline> _actionTimeline;
    engine::Node* _render = nullptr;
    engine::Node* _tipsNode = nullptr;
    CTouchManager* _touchManager = nullptr;
    int _collideIndex = 0;

private:
    void centreInPlaceholder(engine::Node* node) const;
    void buildImageRender();
    void buildTimelineRender();
    void buildGestureTips();
    bool playsTouchAnimations() const;
    void playAnimation(const std::string& name, bool loop);
    bool isAnimationPlaying() const;
    void setGestureInput(bool on);
    void onHitFrameEvent(const engine::ui::TimelineEvent& event);
    void landHit();
    void endHit();
    void endGestureMode();
    void finishGesture();
    void playItemSound(std::size_t index) const;
    bool isTriggerSoundLooping() const;
    // A point of the world in the placeholder's parent space.
    engine::Vec2 toPlaceholderParentSpace(const engine::Vec2& worldPoint) const;
    engine::Node* collisionProbe() const;
    // The node of the target that takes the touch; null when the target cannot collide.
    engine::Node* collisionZone(engine::ui::Widget* target) const;
    bool isInContact(const engine::Node* probe, const engine::Node* zone) const;
    void arriveHome();
    void settleOnTarget();
};
