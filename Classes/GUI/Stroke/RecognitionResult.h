#pragma once

#include "GUI/Stroke/InputKind.h"

namespace FingerRecognizer {

// The best template's kind and how well the stroke fits it: 1 is a perfect fit,
// 0 a mean distance of half the square's diagonal, below 0 worse than that.
struct RecognitionResult {
    E_INPUT_KIND kind = E_INPUT_NOT_RECOGNISED;
    double score = 0.0;
};

} // namespace FingerRecognizer
