#pragma once

#include "Events/EventListener.h"
#include "Scene/Node.h"
#include "UI/Picture.h"

#include <functional>
#include <optional>

namespace engine::ui {

// Base of every UI widget (the UI classes live in engine::ui). Widgets cascade opacity and colour
// to their children by default.
//
// Touch: while touch is enabled the widget holds one swallowing touch listener at scene-graph
// priority. It claims a touch that begins where hitTest() passes, is touch-enabled, visible with all
// its ancestors and inside every clipping ancestor. A release inside gives ENDED and then the click
// callback; a release outside or a system cancel gives CANCELED. Switching touch off (even from its
// own callback) drops the rest of the current touch silently. Touch points are in world space.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TextureResType = ui::TextureResType;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    ENGINE_CREATE_FUNC(Widget)
    bool init() override;
    ~Widget() override;

    // --- touch
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // On by default.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // Replaces the previous callback; a callback may replace itself while it runs.
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }
    // True from a claimed began until the touch leaves the widget, ends or is dropped.
    bool isHighlighted() const { return _highlighted; }

    // The world point lies inside the content rectangle (edges included; a zero scale misses).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Every rule a touch must pass to be claimed at this point.
    bool isTouchableAt(const Vec2& worldPoint) const;

    // --- size
    // Size set from outside; while the size follows the picture it is kept for when it stops.
    void setContentSize(const Size& size) override;
    // True: the content size follows the picture (widgets without a picture keep their size).
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }

    // A copy of this widget and, recursively, of its widget children only (plain nodes, particles and
    // skeletons stay behind). Callbacks are not copied; the touch flag is.
    Widget* clone() const;

protected:
    Widget() = default;
    void onEnter() override;

    // The picture the size follows, if any.
    virtual std::optional<Size> getPictureSize() const { return std::nullopt; }
    // Called by subclasses when their picture changes.
    void updateContentSize();

    // Clone hooks: a fresh widget of the same kind, and the kind's own properties.
    virtual Widget* createCloneInstance() const { return Widget::create(); }
    virtual void copySpecialProperties(const Widget*) {}

private:
    void registerTouchListener();
    void unregisterTouchListener();
    void copyProperties(const Widget* source);
    void emit(TouchEventType type);

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

    bool _touchEnabled = false;
    bool _swallowTouches = true;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    // The dispatcher drops a removed listener only after the dispatch: this flag stops at once.
    bool _touchActive = false;
    bool _highlighted = false;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;

    Size _customSize;
    bool _ignoreSize = false;
};

} // namespace engine::ui
