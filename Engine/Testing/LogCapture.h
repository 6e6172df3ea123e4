#pragma once

#include <string>
#include <vector>

namespace engine {

// Collects every log line while it lives, then gives the log back to standard error.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    // True when some line contains `text`.
    bool contains(const std::string& text) const;
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
};

} // namespace engine
