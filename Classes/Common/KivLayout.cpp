/*
 * Fits a portrait design frame to the window and places nodes relative to nine anchor points.
 * KivLayoutInit derives the frame and the two scales, which are shared globals. The scale getters
 * run it on demand, while setRelativePos reads the scales directly and so relies on an earlier
 * fitting.
 */
#include "Common/KivLayout.h"

#include "Base/Log.h"
#include "Scene/Director.h"
#include "Scene/Node.h"

#include <cmath>

float KIV_DEFAULT_W = 640.0f;
float KIV_DEFAULT_H = 1280.0f;
// Zero marks the scales as not fitted yet, which scaleOrInit tests for.
float KIV_SCALE_X = 0.0f;
float KIV_SCALE_Y = 0.0f;

namespace {

constexpr float DESIGN_W = 640.0f;
constexpr float DESIGN_H = 960.0f;
constexpr float PORTRAIT_RATIO = 0.6666667f;
constexpr float UNSET_SCALE = 0.01f;

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

// One coordinate of an anchor: step 0, 1 or 2 (left/centre/right, bottom/middle/top) gives 0, half the
// extent or the whole extent.
float anchorCoordinate(int step, float extent) {
    return extent * static_cast<float>(step) / 2.0f;
}

// Takes the global by reference, so the value given is the one after the fitting.
float scaleOrInit(const float& scale) {
    // A fitting leaves both scales at about 1 or more, so this runs it once; after a change of the
    // window's shape KivLayoutInit has to be called explicitly.
    if (std::fabs(scale) <= UNSET_SCALE)
        KivLayout::KivLayoutInit();
    return scale;
}

} // namespace

void KivLayout::KivLayoutInit() {
    engine::Size window = windowSize();
    float ratio = window.width / window.height;
    // One side keeps its design length and the other grows. A 960 x 640 window (ratio 1.5) gives a
    // 1440 x 960 frame with scales 2.25 and 1; a 640 x 1280 window gives 640 x 1280 with scales 1
    // and about 1.33.
    if (ratio > PORTRAIT_RATIO) {
        KIV_DEFAULT_W = ratio * DESIGN_H;
        KIV_DEFAULT_H = DESIGN_H;
    } else {
        KIV_DEFAULT_W = DESIGN_W;
        KIV_DEFAULT_H = window.height / window.width * DESIGN_W;
    }
    KIV_SCALE_X = KIV_DEFAULT_W / DESIGN_W;
    KIV_SCALE_Y = KIV_DEFAULT_H / DESIGN_H;
}

float KivLayout::KivGetScaleX() {
    return scaleOrInit(KIV_SCALE_X);
}
float KivLayout::KivGetScaleY() {
    return scaleOrInit(KIV_SCALE_Y);
}
float KivLayout::KivGetCenterX() {
    return windowSize().width / 2;
}
float KivLayout::KivGetCenterY() {
    return windowSize().height / 2;
}
engine::Vec2 KivLayout::KivGetCenterXY() {
    return {KivGetCenterX(), KivGetCenterY()};
}

engine::Vec2 KivLayout::KivGetScreenPoint(float x, float y, int alignment) {
    // Checked before the split below, because a negative value would give a negative remainder and
    // an anchor outside the window.
    if (alignment < KIV_ALIGN_BOTTOM_LEFT || alignment > KIV_ALIGN_TOP_RIGHT) {
        engine::log("KivLayout: no alignment %d, placed from the bottom left", alignment);
        alignment = KIV_ALIGN_BOTTOM_LEFT;
    }
    engine::Size window = windowSize();
    // Alignment 5 splits into column 2 and row 1, so in a 960 x 640 window the offset is added to
    // (960, 320).
    return {anchorCoordinate(alignment % 3, window.width) + x,
            anchorCoordinate(alignment / 3, window.height) + y};
}

engine::Vec2 KivLayout::KivGetScreenPoint(const engine::Vec2& offset, int alignment) {
    return KivGetScreenPoint(offset.x, offset.y, alignment);
}

void KivLayout::setRelativePos(engine::Node* node, float x, float y, int alignment, int scale) {
    if (!node) {
        engine::log("KivLayout::setRelativePos: no node");
        return;
    }
    node->setPosition(KivGetScreenPoint(x, y, alignment));
    // Replaces the node's scale instead of multiplying it, so repeated calls give the same result.
    if (scale == E_KIV_SCALE_X || scale == E_KIV_SCALE_XY)
        node->setScaleX(KIV_SCALE_X);
    if (scale == E_KIV_SCALE_Y || scale == E_KIV_SCALE_XY)
        node->setScaleY(KIV_SCALE_Y);
}

void KivLayout::setRelativePos(engine::Node* node, const engine::Vec2& offset, int alignment, int scale) {
    setRelativePos(node, offset.x, offset.y, alignment, scale);
}
