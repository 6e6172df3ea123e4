#pragma once

namespace FingerRecognizer {

// Axis-aligned box given by its smallest corner and its extent.
struct Rectangle2D {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

} // namespace FingerRecognizer
