#pragma once

#include "Base/Log.h"
#include "Base/Ref.h"

#include <string>
#include <vector>

namespace events_test {

// A plain reference-counted target that is not a node.
class Probe : public engine::Ref {
public:
    static Probe* create() {
        auto* probe = new Probe();
        probe->autorelease();
        return probe;
    }

private:
    Probe() = default;
};

// Collects log lines for the lifetime of the fixture.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { _lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    bool contains(const std::string& text) const {
        for (const std::string& line : _lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    const std::vector<std::string>& lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
};

} // namespace events_test
