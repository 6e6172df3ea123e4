#pragma once

#include "GUI/Stroke/Point2D.h"

namespace FingerRecognizer {

// Raw point lists of the built-in stroke templates, in view coordinates (y down).
class SampleGestures {
public:
    static PointList getGestureUpToDownLine();
    static PointList getGestureDownToUpLine();
    static PointList getGestureCircle();
    static PointList getGestureCircleR();
    static PointList getSwipeRight();
};

} // namespace FingerRecognizer
