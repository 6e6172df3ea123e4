/*
 * Gives scene nodes touch handling, a choice between a custom and a picture size, and cloning.
 * Enabling touch registers a listener whose handlers run from began through moved to ended or
 * cancelled; _touchActive marks that span, and the later handlers do nothing outside it. The
 * content size is worked out in one place from the custom size and the ignore flag, whichever of
 * them changed. Cloning fills a fresh instance from the source and repeats this for child widgets.
 */
#include "UI/Widget.h"

#include "Events/EventDispatcher.h"
#include "Events/EventListener.h"
#include "Events/Touch.h"
#include "Scene/Director.h"

namespace engine::ui {

bool Widget::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// The listener's handlers hold a plain pointer to this widget, so it must be removed before the
// widget is gone.
Widget::~Widget() {
    unregisterTouchListener();
}

// --- touch

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled)
        return;
    _touchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else {
        unregisterTouchListener();
    }
}

// The flag is kept for listeners registered later and passed on to the current one, if there is
// one.
void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener)
        _touchListener->setSwallowTouches(swallow);
}

void Widget::registerTouchListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(_swallowTouches);
    listener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](Touch* touch) { onTouchCancelled(touch); };
    _touchListener = RefPtr<EventListenerTouchOneByOne>(listener);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// A touch in progress ends here silently: the flags are cleared, and neither CANCELED nor a click
// is emitted.
void Widget::unregisterTouchListener() {
    _touchActive = false;
    _highlighted = false;
    if (!_touchListener)
        return;
    // With no director there is no dispatcher to remove the listener from; the reference is
    // dropped either way.
    if (Director* director = Director::peekInstance()) {
        director->getEventDispatcher()->removeEventListener(_touchListener.get());
    }
    _touchListener = RefPtr<EventListenerTouchOneByOne>();
}

void Widget::onEnter() {
    // Removal with clean-up drops node listeners; a touch-enabled widget added again keeps its touch.
    if (_touchEnabled && (!_touchListener || !_touchListener->isRegistered())) {
        // Lets go of the listener that is no longer registered and clears the state of a touch it
        // may have left open.
        unregisterTouchListener();
        registerTouchListener();
    }
    Node::onEnter();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    return hitTestContent(worldPoint);
}

// Hiding an ancestor or clipping the point away blocks the touch just as missing the widget does.
bool Widget::isTouchableAt(const Vec2& worldPoint) const {
    return _touchEnabled && isVisibleInTree() && hitTest(worldPoint) && !isClippedByAncestorsAt(worldPoint);
}

// Returning false declines the touch. The state and both positions are set before BEGAN is
// emitted, so the callback can read them.
bool Widget::onTouchBegan(Touch* touch) {
    if (!isTouchableAt(touch->getLocation()))
        return false;
    _touchActive = true;
    _highlighted = true;
    _touchBeganPosition = touch->getLocation();
    _touchMovePosition = _touchBeganPosition;
    emit(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (!_touchActive)
        return;
    _touchMovePosition = touch->getLocation();
    // The highlight goes when the finger slides off and returns when it slides back; the touch
    // stays active meanwhile.
    _highlighted = isTouchableAt(_touchMovePosition);
    emit(TouchEventType::MOVED);
}

// The place of release decides: outside the widget it emits CANCELED and no click, inside it emits
// ENDED and then the click. The active flag is cleared before any callback, which therefore finds
// the touch over.
void Widget::onTouchEnded(Touch* touch) {
    if (!_touchActive)
        return;
    _touchActive = false;
    _touchEndPosition = touch->getLocation();
    bool inside = isTouchableAt(_touchEndPosition);
    _highlighted = false;
    if (!inside) {
        emit(TouchEventType::CANCELED);
        return;
    }
    emit(TouchEventType::ENDED);
    if (ClickCallback click = _clickCallback)
        click(this);
}

void Widget::onTouchCancelled(Touch* touch) {
    if (!_touchActive)
        return;
    _touchActive = false;
    _highlighted = false;
    _touchEndPosition = touch->getLocation();
    emit(TouchEventType::CANCELED);
}

void Widget::emit(TouchEventType type) {
    // A copy: the callback may replace itself while it runs.
    if (TouchCallback callback = _touchCallback)
        callback(this, type);
}

// --- size

void Widget::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Node refuses invalid sizes; only an accepted one becomes the custom size.
    if (getContentSize() == size)
        _customSize = size;
    // While the picture size is in use, this puts it back over the size just set; the new size is
    // kept for later.
    updateContentSize();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    updateContentSize();
}

// With custom size 100x40 and a 64x64 picture, ignoring gives 64x64 and switching back restores
// 100x40. Without a picture size the custom size applies. Calling the Node version leaves
// _customSize untouched.
void Widget::updateContentSize() {
    std::optional<Size> picture = _ignoreSize ? getPictureSize() : std::nullopt;
    Node::setContentSize(picture.value_or(_customSize));
}

// --- clone

Widget* Widget::clone() const {
    // The special properties go first because copyProperties() works out the size, which may
    // depend on the copy's picture.
    Widget* copy = createCloneInstance();
    copy->copySpecialProperties(this);
    copy->copyProperties(this);
    for (Node* child : getChildren()) {
        // Children that are not widgets are left out of the copy.
        if (const auto* widget = dynamic_cast<const Widget*>(child))
            copy->addChild(widget->clone(), widget->getLocalZOrder());
    }
    return copy;
}

// Touch and click callbacks are not copied here.
void Widget::copyProperties(const Widget* source) {
    setName(source->getName());
    setTag(source->getTag());
    setTagData(source->getTagData());
    setTagInt(source->getTagInt());
    setTagData2(source->getTagData2());
    setPosition(source->getPosition());
    setAnchorPoint(source->getAnchorPoint());
    setIgnoreAnchorPointForPosition(source->isIgnoreAnchorPointForPosition());
    setScale(source->getScaleX(), source->getScaleY());
    setRotation(source->getRotation());
    setVisible(source->isVisible());
    setOpacity(source->getOpacity());
    setColor(source->getColor());
    setCascadeOpacityEnabled(source->isCascadeOpacityEnabled());
    setCascadeColorEnabled(source->isCascadeColorEnabled());
    _ignoreSize = source->_ignoreSize;
    // Copied directly, as the source's content size may be that of its picture at the moment.
    _customSize = source->_customSize;
    updateContentSize();
    setSwallowTouches(source->_swallowTouches);
    // Comes last, so a listener registered here already takes the copied swallow flag.
    setTouchEnabled(source->_touchEnabled);
}

} // namespace engine::ui
