#pragma once

#include "Base/Types.h"

namespace engine {
class Node;
}

// The design frame fitted to the window's shape against a portrait 640 x 960 design, and the scales
// against it. Changed only by KivLayout::KivLayoutInit.
extern float KIV_DEFAULT_W;
extern float KIV_DEFAULT_H;
extern float KIV_SCALE_X;
extern float KIV_SCALE_Y;

// Anchors of the window: row * 3 + column (column 0 left, 1 centre, 2 right; row 0 bottom,
// 1 middle, 2 top).
enum KivAlignment {
    KIV_ALIGN_BOTTOM_LEFT = 0,
    KIV_ALIGN_BOTTOM_CENTER = 1,
    KIV_ALIGN_BOTTOM_RIGHT = 2,
    KIV_ALIGN_MIDDLE_LEFT = 3,
    KIV_ALIGN_CENTER = 4,
    KIV_ALIGN_MIDDLE_RIGHT = 5,
    KIV_ALIGN_TOP_LEFT = 6,
    KIV_ALIGN_TOP_CENTER = 7,
    KIV_ALIGN_TOP_RIGHT = 8,
};

// Which scale setRelativePos applies; any other value leaves the node's scale alone.
enum EKivScale {
    E_KIV_SCALE_X = 1,
    E_KIV_SCALE_Y = 2,
    E_KIV_SCALE_XY = 3,
};

// Screen-relative placement; W x H is the window size in design units, read on every call.
class KivLayout {
public:
    KivLayout() = delete;

    // Fits the design frame to the window: wider than 2 : 3 keeps the height 960, otherwise the width
    // 640; then sets the scales.
    static void KivLayoutInit();
    // The current scale, fitting the frame first while it is still unset (within -0.01 .. 0.01).
    static float KivGetScaleX();
    static float KivGetScaleY();
    static float KivGetCenterX();
    static float KivGetCenterY();
    static engine::Vec2 KivGetCenterXY();
    // The anchor of the alignment plus the offset. An alignment outside 0 .. 8 is logged and taken
    // as the bottom-left corner.
    static engine::Vec2 KivGetScreenPoint(float x, float y, int alignment);
    static engine::Vec2 KivGetScreenPoint(const engine::Vec2& offset, int alignment);
    // Places the node at KivGetScreenPoint, then applies the scale mode (an EKivScale) with the
    // scales as they stand. A null node is logged and skipped.
    static void setRelativePos(engine::Node* node, float x, float y, int alignment, int scale);
    static void setRelativePos(engine::Node* node, const engine::Vec2& offset, int alignment, int scale);
};
