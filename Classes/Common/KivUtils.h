#pragma once

#include "Base/Types.h"

#include <string>
#include <vector>

namespace kiv {

// Brace texts of the configuration tables and node text tags: a point {x,y}, a size {w,h},
// a rectangle {x,y,w,h} and a list {a,b,c}. Reading starts from zero and stops at the first part
// that does not fit, so "{3}" is the point (3, 0) and "3,4" is (0, 0).
class KivUtils {
public:
    KivUtils() = delete;

    // Written as "{%f,%f}".
    static std::string pointToString(const engine::Vec2& point);
    static engine::Vec2 toPoint(const std::string& text);
    static engine::Size toSize(const std::string& text);
    static engine::Size toCCSize(const std::string& text);
    static engine::Rect toRect(const std::string& text);

    // The pieces between the opening "{" and the first "}" cut at every separator, empty pieces
    // included: "{1,,3}" gives "1", "", "3". A text not starting with "{", or an empty content,
    // gives no pieces; an empty separator gives the content as one piece.
    static std::vector<std::string> SplitString(const std::string& text, const std::string& separator);
    // Plain split without braces; an empty separator gives the whole text as one piece.
    static std::vector<std::string> splitText(const std::string& text, const std::string& separator);
    // Each piece as a decimal int (leading blanks skipped, no digits give 0, out of range clamps).
    static std::vector<int> SplitStringToInt(const std::string& text, const std::string& separator);
    static std::vector<float> SplitStringToFloat(const std::string& text, const std::string& separator);

    // Local time as year, month, day, hour, minute and second run together: "20240305091502".
    static std::string getcurrTime();
    // Whole hours, minutes within the hour and seconds within the minute of int(seconds), two digits
    // at least; a negative value gives "00".
    static std::string toStringForHourTime(float seconds);
    static std::string toStringForMinuteTime(float seconds);
    static std::string toStringForSecondTime(float seconds);
};

} // namespace kiv
