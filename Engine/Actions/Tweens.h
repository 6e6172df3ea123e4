#pragma once

#include "Actions/Action.h"
#include "Base/Types.h"

#include <cstdint>

// Interval actions that move one node property: position, jumps, rotation, scale and opacity.

namespace engine {

// An interval action that moves one node property from the value it has at the start to an end
// value derived from it (the goal of a "To" action, start plus offset for a "By" action).
template <typename T> class PropertyTween : public ActionInterval {
public:
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        _start = read(*target);
        _end = endFrom(_start);
    }

    void update(float progress) override {
        if (_target)
            write(*_target, valueAt(progress));
    }

protected:
    explicit PropertyTween(float duration) : ActionInterval(duration) {}

    // Exact at both ends, so a finished tween leaves exactly its end value.
    T valueAt(float progress) const { return _start * (1.0f - progress) + _end * progress; }

    virtual T read(const Node& target) const = 0;
    virtual void write(Node& target, const T& value) = 0;
    virtual T endFrom(const T& start) const = 0;

    T _start{};
    T _end{};
};

// Moves the node to a position.
class MoveTo : public PropertyTween<Vec2> {
public:
    static MoveTo* create(float duration, const Vec2& position);

protected:
    MoveTo(float duration, const Vec2& amount) : PropertyTween(duration), _amount(amount) {}
    static bool checkVector(const Vec2& value, const char* actionName);

    Vec2 read(const Node& target) const override;
    void write(Node& target, const Vec2& value) override;
    Vec2 endFrom(const Vec2&) const override { return _amount; }

    // The goal position here; the offset in subclasses that move "by".
    Vec2 _amount;
};

// Moves the node by an offset from where it is when the action starts.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Vec2& offset);

protected:
    using MoveTo::MoveTo;
    Vec2 endFrom(const Vec2& start) const override { return start + _amount; }
};

// Moves the node to a position along `jumps` parabolic hops of the given height.
class JumpTo : public MoveTo {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void update(float progress) override;

protected:
    JumpTo(float duration, const Vec2& amount, float height, int jumps)
        : MoveTo(duration, amount), _height(height), _jumps(jumps) {}
    static bool checkJump(const Vec2& amount, float height, int jumps, const char* actionName);

private:
    float _height;
    int _jumps;
};

// Jumps by an offset from where the node is when the action starts.
class JumpBy : public JumpTo {
public:
    static JumpBy* create(float duration, const Vec2& offset, float height, int jumps);

protected:
    using JumpTo::JumpTo;
    Vec2 endFrom(const Vec2& start) const override { return start + _amount; }
};

// Turns the node to an angle in degrees through the literal difference: from 0 to 1800 is five
// full turns, never the shortest way.
class RotateTo : public PropertyTween<float> {
public:
    static RotateTo* create(float duration, float degrees);

protected:
    RotateTo(float duration, float amount) : PropertyTween(duration), _amount(amount) {}

    float read(const Node& target) const override;
    void write(Node& target, const float& value) override;
    float endFrom(const float&) const override { return _amount; }

    // The goal angle here; the turn in subclasses that rotate "by".
    float _amount;
};

// Turns the node by an angle in degrees from its rotation at the start.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);

protected:
    using RotateTo::RotateTo;
    float endFrom(const float& start) const override { return start + _amount; }
};

// Scales the node to a uniform or an x/y scale (x in Vec2::x, y in Vec2::y).
class ScaleTo : public PropertyTween<Vec2> {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

protected:
    ScaleTo(float duration, const Vec2& amount) : PropertyTween(duration), _amount(amount) {}
    static bool checkScale(float scaleX, float scaleY, const char* actionName);

    Vec2 read(const Node& target) const override;
    void write(Node& target, const Vec2& value) override;
    Vec2 endFrom(const Vec2&) const override { return _amount; }

    // The goal scale here; the factor in subclasses that scale "by".
    Vec2 _amount;
};

// Multiplies the node's scale at the start by a uniform or an x/y factor.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

protected:
    using ScaleTo::ScaleTo;
    Vec2 endFrom(const Vec2& start) const override { return {start.x * _amount.x, start.y * _amount.y}; }
};

// Changes the node's own opacity to a value (rounded, kept within 0..255 when an easing overshoots).
class FadeTo : public PropertyTween<float> {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);

protected:
    FadeTo(float duration, std::uint8_t opacity) : PropertyTween(duration), _opacity(opacity) {}

    float read(const Node& target) const override;
    void write(Node& target, const float& value) override;
    float endFrom(const float&) const override { return _opacity; }

private:
    std::uint8_t _opacity;
};

// Fades the node's own opacity to 255 (fully opaque).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

protected:
    using FadeTo::FadeTo;
};

// Fades the node's own opacity to 0 (fully transparent).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

protected:
    using FadeTo::FadeTo;
};

} // namespace engine
