/*
 * Turns touches into clicks, double clicks and recognised finger strokes, and reports them through
 * two handlers. The start of a touch stores the time, moves collect points, and the end decides: a
 * long touch goes to the recogniser, a short one inside the target counts as a click and waits
 * briefly for a second one. DoSomething then picks the handler and empties the points.
 */
#include "GUI/Stroke/CTouchManager.h"

#include "Base/Log.h"
#include "Common/GTools.h"
#include "Events/EventDispatcher.h"
#include "Platform/Clock.h"
#include "Scene/Director.h"

#include <utility>

using namespace FingerRecognizer;

namespace {

constexpr std::int64_t LONG_TOUCH_MS = 200;
constexpr float CLICK_WAIT_SECONDS = 0.2f;
constexpr double ACCEPT_SCORE = 0.5;
constexpr int EFFECT_Z = 10;
const char* const CLICK_TIMER = "Click";

} // namespace

CTouchManager* CTouchManager::create(engine::Node* target, ClickHandler clickHandler,
                                     GestureHandler gestureHandler) {
    // A new object starts with one reference: release() gives it up on failure, autorelease()
    // hands it to the pool on success. The caller must add the layer to a parent or retain it to
    // keep it.
    auto* layer = new CTouchManager();
    if (!layer->init(target, std::move(clickHandler), std::move(gestureHandler))) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CTouchManager::init(engine::Node* target, ClickHandler clickHandler, GestureHandler gestureHandler) {
    if (!Layer::init())
        return false;
    _target = target;
    _clickHandler = std::move(clickHandler);
    _gestureHandler = std::move(gestureHandler);
    // The templates have to be there before the first stroke is judged.
    _recognizer.loadTemplates();
    _clickPending = false;
    _effectNode = engine::Node::create();
    addChild(_effectNode, EFFECT_Z);
    _effectNode->setVisible(false);
    return true;
}

CTouchManager::~CTouchManager() {
    // The listener's callbacks hold a plain pointer to this layer, so the listener must go before
    // the layer does.
    removeTouchCallback();
}

void CTouchManager::addTouchCallback() {
    // Calling this twice is harmless: a registered listener is kept.
    if (isTouchCallbackOn())
        return;
    // A listener dropped by a removal with clean-up is replaced.
    removeTouchCallback();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The layer claims its touches by returning true from onTouchBegan, yet does not swallow them,
    // so listeners behind it get them as well.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](engine::Touch* touch) { onTouchCancelled(touch); };
    _listener = engine::RefPtr<engine::EventListenerTouchOneByOne>(listener);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
}

void CTouchManager::removeTouchCallback() {
    if (!_listener)
        return;
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getEventDispatcher()->removeEventListener(_listener.get());
    }
    _listener = engine::RefPtr<engine::EventListenerTouchOneByOne>();
}

bool CTouchManager::isTouchCallbackOn() const {
    return _listener && _listener->isRegistered();
}

bool CTouchManager::onTouchBegan(engine::Touch* touch) {
    _touchStartMs = MilliSecondNow();
    EffectFollow(touch);
    return true;
}

void CTouchManager::onTouchMoved(engine::Touch* touch) {
    FingerRecord(touch);
    EffectFollow(touch);
}

void CTouchManager::onTouchEnded(engine::Touch* touch) {
    // The reported point is in view coordinates, whereas the target test below uses the world
    // location; the two must not be mixed.
    _lastPoint = touch->getLocationInView();
    // The limit belongs to the long side: a touch from 1000 to 1199 ms is short, one from 1000 to
    // 1200 ms is judged as a stroke. Long touches skip the target test, so a stroke may end
    // outside the target.
    if (MilliSecondNow() - _touchStartMs >= LONG_TOUCH_MS) {
        FingerJudge();
        DoSomething();
        return;
    }
    if (!isInsideTarget(touch->getLocation())) {
        _points.clear();
        return;
    }
    // The first short touch is held back for 0.2 s. If a second one ends inside the target before
    // the timer fires, the pair is reported as one double click.
    if (!_clickPending) {
        // The points stay until the click is reported.
        scheduleOnce([this](float dt) { Click(dt); }, CLICK_WAIT_SECONDS, CLICK_TIMER);
        _clickPending = true;
        return;
    }
    DoubleClick();
    DoSomething();
}

void CTouchManager::onTouchCancelled(engine::Touch*) {
    // With the flag down, a click timer that is still running finds nothing to report.
    _clickPending = false;
    _points.clear();
}

void CTouchManager::Click(float) {
    // The timer is not cancelled by a double click or a cancelled touch; this check is what keeps
    // it from adding a click of its own.
    if (!_clickPending)
        return;
    _inputKind = E_INPUT_CLICK;
    _clickPending = false;
    DoSomething();
}

void CTouchManager::FingerJudge() {
    if (_points.empty()) {
        // A still press counts as a click.
        _inputKind = E_INPUT_CLICK;
        return;
    }
    // Set as the fallback before the score is known. The comparison below is strict, so a score of
    // exactly 0.5 stays unrecognised while 0.51 is accepted.
    _inputKind = E_INPUT_NOT_RECOGNISED;
    const RecognitionResult result = _recognizer.recognize(_points);
    engine::logDebug("gesture score = %f", result.score);
    if (result.score > ACCEPT_SCORE)
        _inputKind = result.kind;
}

std::int64_t CTouchManager::MilliSecondNow() {
    return engine::wallClockMillis();
}

void CTouchManager::FingerRecord(engine::Touch* touch) {
    const engine::Vec2 point = touch->getLocationInView();
    _points.push_back({point.x, point.y});
}

void CTouchManager::EffectFollow(engine::Touch* touch) {
    // The effect node is a child of this layer, so the world location is converted into the
    // layer's own space.
    _effectNode->setPosition(convertToNodeSpace(touch->getLocation()));
}

void CTouchManager::DoubleClick() {
    _clickPending = false;
    _inputKind = E_INPUT_DOUBLE_CLICK;
}

void CTouchManager::DoSomething() {
    // This relies on the order of the enum: kinds above E_INPUT_DOUBLE_CLICK go to the gesture
    // handler, the others to the click handler with the last point. A new gesture needs a value
    // above it to arrive there.
    if (_inputKind > E_INPUT_DOUBLE_CLICK) {
        if (_gestureHandler)
            _gestureHandler(_inputKind);
    } else if (_clickHandler) {
        _clickHandler(_inputKind, _lastPoint);
    }
    // Runs with or without a handler, so points of a finished input do not leak into the next
    // stroke.
    _points.clear();
}

bool CTouchManager::isInsideTarget(const engine::Vec2& worldPoint) const {
    // The rectangle is worked out on each call, so a target that has moved or been resized is
    // tested where it is now.
    return GTools::getInstance()->toWorldRect(_target).containsPoint(worldPoint);
}
