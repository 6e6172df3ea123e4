#pragma once

#include <vector>

namespace FingerRecognizer {

// A stroke point in view coordinates (top-left origin, y down).
struct Point2D {
    double x = 0.0;
    double y = 0.0;
};

using PointList = std::vector<Point2D>;

} // namespace FingerRecognizer
