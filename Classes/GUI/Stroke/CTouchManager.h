#pragma once

#include "Events/EventListener.h"
#include "GUI/Stroke/GeometricRecognizer.h"
#include "GUI/Stroke/Point2D.h"
#include "Scene/Layer.h"

#include <cstdint>
#include <functional>
#include <type_traits>

// The single-finger input of one target: a tap inside the target is a click (reported 0.2 s later,
// unless a second tap inside makes it a double click), a touch held 200 ms or more is a stroke whose
// shape the recogniser names. Clicks (codes 0 and 1) go to the click handler with the lift point,
// strokes (codes above 1) to the gesture handler. The lift point is in view coordinates (top-left
// origin, y down), as the strokes are. The layer listens only between addTouchCallback()
// and removeTouchCallback(); it claims every touch and swallows none.
class CTouchManager : public engine::Layer {
public:
    using ClickHandler = std::function<void(int kind, const engine::Vec2& point)>;
    using GestureHandler = std::function<void(int kind)>;

    // The handlers are member functions of the target, which must outlive the layer (the layer is
    // made a child of its target). Null when the layer cannot be made.
    template <typename Target>
    requires std::is_base_of_v<engine::Node, Target>
    static CTouchManager* create(Target* target, void (Target::*clickHandler)(int, const engine::Vec2&),
                                 void (Target::*gestureHandler)(int)) {
        return create(
            target,
            [target, clickHandler](int kind, const engine::Vec2& point) {
                (target->*clickHandler)(kind, point);
            },
            [target, gestureHandler](int kind) { (target->*gestureHandler)(kind); });
    }
    static CTouchManager* create(engine::Node* target, ClickHandler clickHandler,
                                 GestureHandler gestureHandler);

    bool init(engine::Node* target, ClickHandler clickHandler, GestureHandler gestureHandler);
    ~CTouchManager() override;

    void addTouchCallback();
    void removeTouchCallback();
    bool isTouchCallbackOn() const;

    // The 0.2 s timer of a first tap.
    void Click(float dt);
    // Names the held touch from the recorded stroke.
    void FingerJudge();

private:
    // Only the targeted init makes a working layer.
    using engine::Layer::init;
    CTouchManager() = default;

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled(engine::Touch* touch);

    static std::int64_t MilliSecondNow();
    void FingerRecord(engine::Touch* touch);
    void EffectFollow(engine::Touch* touch);
    void DoubleClick();
    void DoSomething();
    bool isInsideTarget(const engine::Vec2& worldPoint) const;

    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
    engine::Vec2 _lastPoint;
    int _inputKind = FingerRecognizer::E_INPUT_CLICK;
    std::int64_t _touchStartMs = 0;
    bool _clickPending = false;
    FingerRecognizer::GeometricRecognizer _recognizer;
    engine::Node* _effectNode = nullptr;
    FingerRecognizer::PointList _points;
    engine::Node* _target = nullptr;
    ClickHandler _clickHandler;
    GestureHandler _gestureHandler;
};
