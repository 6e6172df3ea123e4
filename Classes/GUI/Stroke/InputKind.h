#pragma once

namespace FingerRecognizer {

// Result codes of the touch layer: clicks below 2, recognised strokes above 1.
enum E_INPUT_KIND {
    E_INPUT_CLICK = 0,
    E_INPUT_DOUBLE_CLICK = 1,
    E_INPUT_LINE_DOWN = 2,
    E_INPUT_LINE_UP = 3,
    E_INPUT_CIRCLE = 14,
    E_INPUT_CIRCLE_REVERSE = 15,
    E_INPUT_SWIPE_RIGHT = 33,
    E_INPUT_NOT_RECOGNISED = 34,
};

} // namespace FingerRecognizer
