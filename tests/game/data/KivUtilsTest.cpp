/*
 * Tests the text helpers that the config values pass through: points, sizes and rectangles in
 * braces, brace lists split into strings or numbers, and seconds turned into clock digits. The
 * calls keep no state between them, so most tests are tables of input and expected result. The
 * common theme is damaged input, which has to give a partial or default value.
 */
#include "Common/KivUtils.h"

#include <gtest/gtest.h>

using kiv::KivUtils;

TEST(KivUtilsPoint, PointTextRoundTripsToSixDecimals) {
    engine::Vec2 point(123.456789f, -0.5f);
    std::string text = KivUtils::pointToString(point);
    // A float cannot hold 123.456789 exactly; the nearest value prints as 123.456787 with six
    // decimals. That is why x is compared with a tolerance after the round trip.
    EXPECT_EQ(text, "{123.456787,-0.500000}");
    engine::Vec2 back = KivUtils::toPoint(text);
    EXPECT_NEAR(back.x, point.x, 1e-4);
    EXPECT_FLOAT_EQ(back.y, point.y);
}

TEST(KivUtilsPoint, ReadingStopsAtTheFirstPartThatDoesNotFit) {
    struct Case {
        const char* text;
        engine::Vec2 expected;
    };
    // "{3}" keeps x and leaves y at 0. In "{x,4}" reading stops at the x, so the 4 is not used,
    // and without the opening brace nothing is read.
    const Case cases[] = {
        {"{-12.5,3}", {-12.5f, 3}}, {"{3}", {3, 0}}, {"3,4", {0, 0}}, {"", {0, 0}}, {"{x,4}", {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KivUtils::toPoint(c.text), c.expected) << c.text;
}

TEST(KivUtilsPoint, SizesAndRectangles) {
    EXPECT_EQ(KivUtils::toCCSize("{120,260}"), engine::Size(120, 260));
    EXPECT_EQ(KivUtils::toCCSize("{120}"), engine::Size(120, 0));
    EXPECT_EQ(KivUtils::toSize(""), engine::Size());
    EXPECT_EQ(KivUtils::toRect("{1,2,3.5,4}"), engine::Rect(1, 2, 3.5f, 4));
    EXPECT_EQ(KivUtils::toRect("{1,2}"), engine::Rect(1, 2, 0, 0));
}

TEST(KivUtilsSplit, BraceListsSplitAtEveryComma) {
    using Pieces = std::vector<std::string>;
    struct Case {
        const char* text;
        Pieces expected;
    };
    // The content runs from the opening brace to the first closing one, or to the end if that is
    // missing. Empty pieces and spaces are kept, yet "{}" gives no piece at all.
    const Case cases[] = {
        {"{1,2,3}", {"1", "2", "3"}},
        {"{7}", {"7"}},
        {"{}", {}},
        {"{1,,3}", {"1", "", "3"}},
        {"{1,2,}", {"1", "2", ""}},
        {"{1, 2}", {"1", " 2"}},
        {"{1,2}3,4}", {"1", "2"}},
        {"{1,2", {"1", "2"}},
        {"1,2,3", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KivUtils::SplitString(c.text, ","), c.expected) << c.text;
}

TEST(KivUtilsSplit, PiecesBecomeNumbers) {
    EXPECT_EQ(KivUtils::SplitStringToInt("{1,2,3}", ","), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(KivUtils::SplitStringToInt("{4}", ","), (std::vector<int>{4}));
    EXPECT_TRUE(KivUtils::SplitStringToInt("{}", ",").empty());
    // An empty or unreadable piece becomes 0 instead of being dropped, so later values keep their
    // positions. Numbers too large for an int end at its limits.
    EXPECT_EQ(KivUtils::SplitStringToInt("{1,,x, 3}", ","), (std::vector<int>{1, 0, 0, 3}));
    EXPECT_EQ(KivUtils::SplitStringToInt("{99999999999,-99999999999}", ","),
              (std::vector<int>{INT_MAX, INT_MIN}));
    EXPECT_EQ(KivUtils::SplitStringToFloat("{1.5,-2}", ","), (std::vector<float>{1.5f, -2.0f}));
}

TEST(KivUtilsSplit, LongContentIsReadWhole) {
    std::string text = "{";
    // The loop writes 0 to 99 with a comma after each, and the closing 100 makes 101 values in 295
    // characters.
    for (int i = 0; i < 100; ++i)
        text += std::to_string(i) + ",";
    text += "100}";
    std::vector<int> values = KivUtils::SplitStringToInt(text, ",");
    ASSERT_EQ(values.size(), 101u);
    EXPECT_EQ(values.back(), 100);
}

TEST(KivUtilsSplit, EmptySeparatorGivesTheContentAsOnePiece) {
    EXPECT_EQ(KivUtils::SplitString("{1,2}", ""), (std::vector<std::string>{"1,2"}));
}

TEST(KivUtilsTime, TimeTexts) {
    EXPECT_EQ(KivUtils::toStringForHourTime(3600 * 12), "12");
    // Hours are not wrapped at 24. Minutes are wrapped at the hour: 4200 seconds are 70 minutes
    // and give "10".
    EXPECT_EQ(KivUtils::toStringForHourTime(3600 * 123 + 5), "123");
    EXPECT_EQ(KivUtils::toStringForHourTime(59), "00");
    EXPECT_EQ(KivUtils::toStringForMinuteTime(65), "01");
    EXPECT_EQ(KivUtils::toStringForMinuteTime(3600 + 600), "10");
    EXPECT_EQ(KivUtils::toStringForSecondTime(65), "05");
    EXPECT_EQ(KivUtils::toStringForSecondTime(65.9f), "05");
    EXPECT_EQ(KivUtils::toStringForSecondTime(-1), "00");
    EXPECT_EQ(KivUtils::toStringForMinuteTime(-120), "00");
}

TEST(KivUtilsTime, CurrentTimeHasFourteenDigits) {
    std::string now = KivUtils::getcurrTime();
    // The text changes with the clock, so only its length and its digits can be checked.
    EXPECT_EQ(now.size(), 14u);
    EXPECT_EQ(now.find_first_not_of("0123456789"), std::string::npos);
}
