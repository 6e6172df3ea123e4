#pragma once

#include "GUI/Stroke/InputKind.h"
#include "GUI/Stroke/Point2D.h"

namespace FingerRecognizer {

// A stroke shape to match against, stored already normalised.
struct GestureTemplate {
    E_INPUT_KIND kind = E_INPUT_NOT_RECOGNISED;
    PointList points;
};

} // namespace FingerRecognizer
