/*
 * Builds the property tweens and links them to the node. At the start, read captures the current
 * value and endFrom derives the end; each update then interpolates between the two and hands the
 * result to write. Jumps replace that update to add their height. The create methods check float
 * goals first and return null for bad ones, so non-finite goals do not reach the node.
 */
#include "Actions/Tweens.h"

#include "Base/Log.h"
#include "Scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    if (!checkVector(position, "MoveTo"))
        return nullptr;
    return autoreleased(new MoveTo(checkedDuration(duration, "MoveTo"), position));
}

bool MoveTo::checkVector(const Vec2& value, const char* actionName) {
    return checkFinite(value.x, actionName, "x") && checkFinite(value.y, actionName, "y");
}

Vec2 MoveTo::read(const Node& target) const {
    return target.getPosition();
}

void MoveTo::write(Node& target, const Vec2& value) {
    target.setPosition(value);
}

MoveBy* MoveBy::create(float duration, const Vec2& offset) {
    if (!checkVector(offset, "MoveBy"))
        return nullptr;
    return autoreleased(new MoveBy(checkedDuration(duration, "MoveBy"), offset));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    if (!checkJump(position, height, jumps, "JumpTo"))
        return nullptr;
    return autoreleased(new JumpTo(checkedDuration(duration, "JumpTo"), position, height, jumps));
}

bool JumpTo::checkJump(const Vec2& amount, float height, int jumps, const char* actionName) {
    if (!checkVector(amount, actionName) || !checkFinite(height, actionName, "height"))
        return false;
    // Zero passes too: the hop below is then always 0 and the node moves in a straight line.
    if (jumps >= 0)
        return true;
    log("%s: negative jump count %d refused", actionName, jumps);
    return false;
}

void JumpTo::update(float progress) {
    if (!_target)
        return;
    // With 3 jumps, progress 0.5 gives 1.5 and so hop 0.5, the top of the second hop. At progress
    // 1 the fraction is 0, which puts the node exactly on its end value.
    float hop = std::fmod(progress * static_cast<float>(_jumps), 1.0f);
    _target->setPosition(valueAt(progress) + Vec2(0, _height * 4 * hop * (1 - hop)));
}

JumpBy* JumpBy::create(float duration, const Vec2& offset, float height, int jumps) {
    if (!checkJump(offset, height, jumps, "JumpBy"))
        return nullptr;
    return autoreleased(new JumpBy(checkedDuration(duration, "JumpBy"), offset, height, jumps));
}

RotateTo* RotateTo::create(float duration, float degrees) {
    if (!checkFinite(degrees, "RotateTo", "angle"))
        return nullptr;
    return autoreleased(new RotateTo(checkedDuration(duration, "RotateTo"), degrees));
}

float RotateTo::read(const Node& target) const {
    return target.getRotation();
}

void RotateTo::write(Node& target, const float& value) {
    target.setRotation(value);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    if (!checkFinite(degrees, "RotateBy", "angle"))
        return nullptr;
    return autoreleased(new RotateBy(checkedDuration(duration, "RotateBy"), degrees));
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    if (!checkScale(scaleX, scaleY, "ScaleTo"))
        return nullptr;
    return autoreleased(new ScaleTo(checkedDuration(duration, "ScaleTo"), Vec2(scaleX, scaleY)));
}

bool ScaleTo::checkScale(float scaleX, float scaleY, const char* actionName) {
    return checkFinite(scaleX, actionName, "scale x") && checkFinite(scaleY, actionName, "scale y");
}

Vec2 ScaleTo::read(const Node& target) const {
    return {target.getScaleX(), target.getScaleY()};
}

void ScaleTo::write(Node& target, const Vec2& value) {
    target.setScale(value.x, value.y);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    if (!checkScale(factorX, factorY, "ScaleBy"))
        return nullptr;
    return autoreleased(new ScaleBy(checkedDuration(duration, "ScaleBy"), Vec2(factorX, factorY)));
}

// The opacity needs no check, since its type cannot hold a value outside 0..255.
FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(checkedDuration(duration, "FadeTo"), opacity));
}

// Kept as a float so that fractions survive between steps: from 0 to 255, progress 0.5 gives
// 127.5, which write rounds to 128.
float FadeTo::read(const Node& target) const {
    return target.getOpacity();
}

void FadeTo::write(Node& target, const float& value) {
    // The clamp must come before the cast, because converting an out-of-range float to an 8-bit
    // integer is undefined: 260 becomes 255 and -4 becomes 0.
    target.setOpacity(static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f)));
}

// The fade begins at the node's current opacity, not at 0, so a node already at 255 shows no
// change.
FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(checkedDuration(duration, "FadeIn"), 255));
}

// Only the opacity changes here; the node's visible flag is left as it was.
FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(checkedDuration(duration, "FadeOut"), 0));
}

} // namespace engine
