/*
 * Checks which lines reach standard error at each verbosity, and that an installed sink receives
 * both debug and ordinary lines.
 */
#include "Base/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct VerbosityCase {
    bool verbose;
    std::string expected;
};

TEST(LogTest, DeveloperLinesReachStandardErrorOnlyWhenVerbose) {
    const std::vector<VerbosityCase> cases = {
        {false, "something is missing\n"},
        {true, "gesture score = 0.5\nsomething is missing\n"},
    };
    for (const VerbosityCase& c : cases) {
        engine::setLogVerbose(c.verbose);
        testing::internal::CaptureStderr();
        engine::logDebug("gesture score = %.1f", 0.5);
        engine::log("something is missing");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << c.verbose;
    }
    // Verbosity is global and would carry over into later tests in the same process.
    engine::setLogVerbose(false);
}

TEST(LogTest, ASinkSeesEveryLine) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::logDebug("debug");
    engine::log("warning");
    // The sink holds a reference to the local vector, so it has to go before the vector does.
    engine::setLogSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"debug", "warning"}));
}

} // namespace
