#pragma once

#include <string>
#include <vector>

// The checks' fault lines as one message, a line each.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
