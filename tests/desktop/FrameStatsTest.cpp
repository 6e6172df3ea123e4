/*
 * Checks the frame time summary: percentile picks single values, and FrameStats collects processor
 * and wall times per form and turns them into report text. Frames go in through add or time, and
 * report derives from them both the lines per form and the line on screen switches. The order of
 * the add calls matters, because a switch is recognised by comparing a frame's form with the one
 * before.
 */
#include "Desktop/FrameStats.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct PercentileCase {
    std::vector<double> samples;
    double p;
    double expected;
};

TEST(FrameStatsTest, PercentilesTakeTheNearestRank) {
    std::vector<double> hundred;
    // Filled from 100 down to 1, so percentile has to order the samples itself.
    for (int i = 100; i >= 1; --i)
        hundred.push_back(i);
    // The rank is p percent of the count, rounded up: for four samples p95 gives 3.8, so rank 4
    // and the value 4. p0 still takes the first rank, and no samples give 0.
    for (const PercentileCase& c : {
             PercentileCase{{}, 50, 0},
             PercentileCase{{7}, 99, 7},
             PercentileCase{{4, 1, 3, 2}, 50, 2},
             PercentileCase{{4, 1, 3, 2}, 95, 4},
             PercentileCase{{4, 1, 3, 2}, 0, 1},
             PercentileCase{hundred, 50, 50},
             PercentileCase{hundred, 95, 95},
             PercentileCase{hundred, 99, 99},
         }) {
        EXPECT_DOUBLE_EQ(percentile(c.samples, c.p), c.expected) << c.samples.size() << " samples, p" << c.p;
    }
}

TEST(FrameStatsTest, ReportHasOneLinePerFormInNameOrderThenTheSwitches) {
    FrameStats stats;
    // Processor times run from 1 to 20, so p95 is rank 19 and reads 19.00; the wall times are
    // double that.
    for (int i = 1; i <= 20; ++i)
        stats.add("HallForm", i, 2 * i);
    stats.add("BasementForm", 1.5, 3.25);
    EXPECT_EQ(stats.report(),
              "frames BasementForm: 1 drawn, cpu ms p50 1.50 p95 1.50 p99 1.50, wall ms p50 3.25 "
              "p95 3.25 p99 3.25\n"
              "frames HallForm: 20 drawn, cpu ms p50 10.00 p95 19.00 p99 20.00, wall ms p50 20.00 "
              "p95 38.00 p99 40.00\n"
              "screen switches: 1, cpu ms p50 1.50 p95 1.50 p99 1.50, wall ms p50 3.25 p95 3.25 p99 3.25; "
              "slowest 3.25 ms wall, HallForm -> BasementForm\n");
    EXPECT_EQ(FrameStats().report(), "");
}

// The first frame switches from nothing; a frame on the same forms as the one before is no switch.
TEST(FrameStatsTest, SwitchesAreTheFramesAfterWhichOtherFormsAreOnTheStage) {
    FrameStats stats;
    stats.add("LoadingForm", 9, 90);
    stats.add("HomeForm", 1, 4);
    stats.add("HomeForm", 50, 50);
    stats.add("HallForm", 2, 6);
    stats.add("HomeForm", 3, 5);
    // Only the second, fourth and fifth frames count, with wall times 4, 6 and 5: the median is 5
    // and the slowest 6. The 90 of the first frame and the 50 of the repeated form must stay out.
    const std::string report = stats.report();
    EXPECT_NE(report.find("screen switches: 3, cpu ms p50 2.00 p95 3.00 p99 3.00, wall ms p50 5.00 p95 6.00 "
                          "p99 6.00; slowest 6.00 ms wall, HomeForm -> HallForm\n"),
              std::string::npos)
        << report;
    // Without a switch the whole line is left out, rather than printed with a count of zero.
    FrameStats still;
    still.add("HomeForm", 1, 1);
    still.add("HomeForm", 1, 1);
    EXPECT_EQ(still.report().find("screen switches"), std::string::npos);
}

TEST(FrameStatsTest, TimedFrameIsBookedUnderTheFormAfterIt) {
    FrameStats stats;
    bool ran = false;
    stats.time([&] { ran = true; }, [] { return std::string("NextForm"); });
    EXPECT_TRUE(ran);
    EXPECT_EQ(stats.report().rfind("frames NextForm: 1 drawn,", 0), 0u) << stats.report();
    EXPECT_EQ(formNames(nullptr), "-");
}

} // namespace
