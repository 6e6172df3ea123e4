/*
 * Converts brace texts into points, sizes, rectangles and number lists, and formats times as
 * digits. Geometry is scanned straight into a fresh engine value, while a list goes through
 * SplitString, which strips the braces, then splitText, which cuts it, and last a number
 * conversion per piece. No state is kept between calls.
 */
#include "Common/KivUtils.h"

#include "Base/Log.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kiv {

namespace {

// Two digits is a minimum, not a limit: 7 gives "07" and 125 gives "125".
std::string twoDigits(int value) {
    if (value < 0)
        return "00";
    return engine::formatString("%02d", value);
}

int toInt(const std::string& piece) {
    // strtol stops at the first character that is no digit, so "12px" gives 12. Where long is
    // wider than int, the checks below clamp what the cast would otherwise mangle: 3000000000
    // becomes INT_MAX.
    long value = std::strtol(piece.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

std::string KivUtils::pointToString(const engine::Vec2& point) {
    return engine::formatString("{%f,%f}", point.x, point.y);
}

engine::Vec2 KivUtils::toPoint(const std::string& text) {
    engine::Vec2 point;
    // %g skips blanks before a number, but the comma must follow the number directly: "{3 ,4}"
    // sets only x.
    std::sscanf(text.c_str(), "{%g,%g}", &point.x, &point.y);
    return point;
}

engine::Size KivUtils::toSize(const std::string& text) {
    engine::Size size;
    std::sscanf(text.c_str(), "{%g,%g}", &size.width, &size.height);
    return size;
}

engine::Size KivUtils::toCCSize(const std::string& text) {
    return toSize(text);
}

engine::Rect KivUtils::toRect(const std::string& text) {
    engine::Rect rect;
    std::sscanf(text.c_str(), "{%g,%g,%g,%g}", &rect.origin.x, &rect.origin.y, &rect.size.width,
                &rect.size.height);
    return rect;
}

std::vector<std::string> KivUtils::SplitString(const std::string& text, const std::string& separator) {
    if (text.empty() || text.front() != '{')
        return {};
    // For "{1,2}" the brace is found at 4, so 3 characters are taken. Without a "}" the count is
    // huge and substr takes the whole rest.
    std::string content = text.substr(1, text.find('}') - 1);
    if (content.empty())
        return {};
    return splitText(content, separator);
}

std::vector<std::string> KivUtils::splitText(const std::string& text, const std::string& separator) {
    if (separator.empty())
        return {text};
    // The separator closes the last piece, so a text ending in it gives an empty last piece.
    const std::string closed = text + separator;
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "1,,3" becomes "1,,3,", with separators at 1, 2 and 4, which cuts "1", "" and "3".
    for (std::size_t end = closed.find(separator); end != std::string::npos;
         end = closed.find(separator, start)) {
        pieces.push_back(closed.substr(start, end - start));
        start = end + separator.size();
    }
    return pieces;
}

std::vector<int> KivUtils::SplitStringToInt(const std::string& text, const std::string& separator) {
    std::vector<int> values;
    for (const std::string& piece : SplitString(text, separator))
        values.push_back(toInt(piece));
    return values;
}

std::vector<float> KivUtils::SplitStringToFloat(const std::string& text, const std::string& separator) {
    std::vector<float> values;
    for (const std::string& piece : SplitString(text, separator))
        values.push_back(std::strtof(piece.c_str(), nullptr));
    return values;
}

std::string KivUtils::getcurrTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return engine::formatString("%d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

// Hours do not wrap at a day: 90000 seconds give "25".
std::string KivUtils::toStringForHourTime(float seconds) {
    return twoDigits(static_cast<int>(seconds) / 3600);
}

std::string KivUtils::toStringForMinuteTime(float seconds) {
    return twoDigits(static_cast<int>(seconds) % 3600 / 60);
}

// With the two methods above, 3725 seconds give "01", "02" and "05".
std::string KivUtils::toStringForSecondTime(float seconds) {
    return twoDigits(static_cast<int>(seconds) % 3600 % 60);
}

} // namespace kiv
