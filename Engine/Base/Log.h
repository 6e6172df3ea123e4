#pragma once

#include <functional>
#include <string>

namespace engine {

// One plain line per call, printf-style: warnings and errors. Tests may capture the lines.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A developer's line (what was recognised, which callback ran): on standard error only when verbose;
// a sink set with setLogSink sees it either way.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setLogVerbose(bool verbose);

using LogSink = std::function<void(const std::string& line)>;
// Replaces where lines go (standard error by default); an empty sink restores the default.
void setLogSink(LogSink sink);

std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine

// Non-fatal assertion: logs the failed condition and message, then lets the caller go on
// (usually to return null).
#define ENGINE_ASSERT(cond, msg)                                                                             \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            ::engine::log("Assert failed: %s (%s) at %s:%d", msg, #cond, __FILE__, __LINE__);                \
    } while (0)
