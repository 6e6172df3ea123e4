#pragma once

#include <string>

namespace engine {

class Image;

// The frame last drawn into the window, for tests and input scripts.
class Screenshot {
public:
    // Frame-sized, rows top-down; transparent without a GL context. Autoreleased.
    static Image* capture();
    // PNG at a machine path; false (and a log line) when it cannot be written.
    static bool save(const std::string& path);
};

} // namespace engine
