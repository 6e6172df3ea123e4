/*
 * Records log lines through a sink and searches them by substring.
 */
#include "Testing/LogCapture.h"

#include "Base/Log.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() {
    setLogSink([this](const std::string& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() {
    // The sink points at this object, so it must go before _lines does.
    setLogSink({});
}

bool LogCapture::contains(const std::string& text) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace engine
