/*
 * Pins down the raw points of the built-in gesture templates before any normalisation: how many
 * there are, where they start and end, and how the reversed ones derive from the forward ones.
 * Point order is what separates a gesture from its reverse, so a reordered list would change what
 * is recognised.
 */
#include "GUI/Stroke/SampleGestures.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using FingerRecognizer::PointList;
using FingerRecognizer::SampleGestures;

struct RawTemplateCase {
    const char* name;
    std::function<PointList()> build;
    size_t count;
    double firstX, firstY;
    double lastX, lastY;
};

// gtest finds this by argument-dependent lookup and prints the name instead of raw bytes.
void PrintTo(const RawTemplateCase& c, std::ostream* os) {
    *os << c.name;
}

class RawTemplate : public testing::TestWithParam<RawTemplateCase> {};

TEST_P(RawTemplate, HasItsPointsFromFirstToLast) {
    const RawTemplateCase& c = GetParam();
    const PointList points = c.build();
    // Stops the test on a wrong size, as front() and back() need a point to read.
    ASSERT_EQ(points.size(), c.count);
    EXPECT_DOUBLE_EQ(points.front().x, c.firstX);
    EXPECT_DOUBLE_EQ(points.front().y, c.firstY);
    EXPECT_DOUBLE_EQ(points.back().x, c.lastX);
    EXPECT_DOUBLE_EQ(points.back().y, c.lastY);
}

INSTANTIATE_TEST_SUITE_P(
    SampleGestures, RawTemplate,
    testing::Values(RawTemplateCase{"UpToDownLine", SampleGestures::getGestureUpToDownLine, 15, 0, 0, 0, 14},
                    RawTemplateCase{"DownToUpLine", SampleGestures::getGestureDownToUpLine, 14, 0, 14, 0, 1},
                    RawTemplateCase{"Circle", SampleGestures::getGestureCircle, 44, 127, 141, 126, 139},
                    RawTemplateCase{"CircleR", SampleGestures::getGestureCircleR, 43, 126, 139, 124, 140},
                    RawTemplateCase{"SwipeRight", SampleGestures::getSwipeRight, 42, 80, 0, 80, 0}),
    [](const testing::TestParamInfo<RawTemplateCase>& test) { return std::string(test.param.name); });

TEST(SampleGestures, ReversedTemplatesMirrorTheirOriginalWithoutItsFirstPoint) {
    const std::pair<PointList, PointList> pairs[] = {
        {SampleGestures::getGestureUpToDownLine(), SampleGestures::getGestureDownToUpLine()},
        {SampleGestures::getGestureCircle(), SampleGestures::getGestureCircleR()},
    };
    for (const auto& [forward, backward] : pairs) {
        // Must be an ASSERT, because the indices below rely on this size relation.
        ASSERT_EQ(backward.size() + 1, forward.size());
        for (size_t i = 0; i < backward.size(); ++i) {
            // Index 0 pairs with the last forward point and the final index with forward[1], so
            // forward[0] has no partner. For the line, 14 points mirror 15.
            EXPECT_EQ(backward[i].x, forward[forward.size() - 1 - i].x);
            EXPECT_EQ(backward[i].y, forward[forward.size() - 1 - i].y);
        }
    }
}

TEST(SampleGestures, SwipeGoesOutToTheRightWithADoubledPointThenBack) {
    const PointList swipe = SampleGestures::getSwipeRight();
    ASSERT_EQ(swipe.size(), 42u);
    EXPECT_EQ(swipe[12].x, 200);
    EXPECT_EQ(swipe[13].x, 200);
    // Steps of 10 from 80 reach 200 at index 12. The doubled point delays the rest by one, so the
    // turn at 280 falls on index 21.
    EXPECT_EQ(swipe[21].x, 280);
    EXPECT_EQ(swipe[22].x, 270);
    for (const auto& p : swipe) {
        EXPECT_EQ(p.y, 0);
    }
}

} // namespace
