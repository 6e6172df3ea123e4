/*
 * Formats printf-style messages and passes each line to one process-wide sink, or to standard
 * error while no sink is set. The verbose switch holds back debug lines on standard error only.
 */
#include "Base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
LogSink& sink() {
    static LogSink current;
    return current;
}

bool& verbose() {
    static bool current = false;
    return current;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    // Measuring uses up a va_list, so it runs on the copy and args stays fresh for the second
    // pass.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    // vsnprintf's length leaves out the closing null: "abc" measures 3 and needs 4 chars.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void write(const std::string& line, bool debug) {
    if (sink()) {
        sink()(line);
    } else if (!debug || verbose()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    // An empty message still gives an empty line.
    write(line, false);
}

void logDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    write(line, true);
}

void setLogVerbose(bool on) {
    verbose() = on;
}

void setLogSink(LogSink newSink) {
    sink() = std::move(newSink);
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

} // namespace engine
