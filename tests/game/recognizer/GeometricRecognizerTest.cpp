/*
 * Feeds made-up strokes and the built-in templates to the stroke recognizer, and checks both the
 * final match and the separate steps behind it. A stroke is resampled to 128 evenly spaced points,
 * scaled to a square of side 250 and centred on the origin, then compared point by point with
 * templates prepared the same way. The score is 1 minus the mean distance divided by half the
 * square's diagonal, so 1 is a perfect match and negative values are possible. Templates and the
 * rotation switch are state of each recognizer, so tests about a single template build their own
 * instead of loading the full set.
 */
#include "GUI/Stroke/GeometricRecognizer.h"
#include "GUI/Stroke/SampleGestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>

namespace {

using namespace FingerRecognizer;

// Half the diagonal of the 250 square: 250 * sqrt(2) / 2. Changing the square's size means
// changing this too.
constexpr double kHalfDiagonal = 176.7766952966369;
// The touch layer takes a kind only above this score.
constexpr double kAcceptScore = 0.5;

// Parameterised cases print by name instead of as raw bytes.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// The constraint limits this to types with a name member, so other values keep gtest's own
// printing. It is found by argument-dependent lookup and has to stay in the namespace of the case
// types.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

bool isFinite(const Point2D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Strokes as a finger leaves them in view coordinates: origin top-left, y grows downwards.

PointList wobblyLine(Point2D from, Point2D to, int count, double wobble) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    PointList points;
    for (int i = 0; i < count; ++i) {
        // Runs from 0 to 1 inclusive, so count must be at least 2.
        const double t = double(i) / (count - 1);
        // The sine is 0 at the start, so the stroke begins exactly at from. It ends at sin(9),
        // about 0.41 times wobble, to the side of to.
        const double side = wobble * std::sin(t * 9.0);
        // (-dy, dx) / length is the unit vector across the line. The two ends must differ, or the
        // division by zero length gives NaN.
        points.push_back({from.x + t * dx - side * dy / length, from.y + t * dy + side * dx / length});
    }
    return points;
}

// Starts at the top and closes a little past it, slightly out of round.
PointList circleFromTop(bool clockwiseOnScreen, int count) {
    const double direction = clockwiseOnScreen ? 1.0 : -1.0;
    PointList points;
    for (int i = 0; i < count; ++i) {
        // 1.03 turns, so the end overlaps the start by about 11 degrees.
        const double t = 2.0 * std::numbers::pi * 1.03 * i / (count - 1);
        // The radius swings between 94 and 106 three times per turn.
        const double radius = 100.0 + 6.0 * std::sin(3.0 * t);
        // Only x is mirrored by the direction. At t = 0 the point is (300, 200), the top of the
        // circle because y grows downwards.
        points.push_back({300.0 + direction * 1.1 * radius * std::sin(t), 300.0 - radius * std::cos(t)});
    }
    return points;
}

PointList scribble(int count) {
    PointList points;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / (count - 1);
        // Neither 4.3 nor 3.1 is a whole number of periods, so the curve crosses itself but does
        // not close.
        points.push_back({300.0 + 120.0 * std::sin(t * 2.0 * std::numbers::pi * 4.3),
                          300.0 + 90.0 * std::sin(t * 2.0 * std::numbers::pi * 3.1 + 1.0)});
    }
    return points;
}

PointList coincident(size_t count) {
    return PointList(count, Point2D{40.0, 70.0});
}

class LoadedRecognizer : public testing::Test {
protected:
    void SetUp() override { _recognizer.loadTemplates(); }
    GeometricRecognizer _recognizer;
};

// --- what a player draws ---

struct PlayerStrokeCase {
    // Also serves as the suffix of the test's name, so it must be unique within its suite and hold
    // only letters, digits or underscores.
    const char* name;
    // Called inside the test body, so the case carries a recipe and not the points themselves.
    std::function<PointList()> draw;
    E_INPUT_KIND kind; // checked only for confident strokes
    bool confident;
};

// LoadedRecognizer is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PlayerStroke : public LoadedRecognizer, public testing::WithParamInterface<PlayerStrokeCase> {};

TEST_P(PlayerStroke, IsRecognisedAsTheTemplateItLooksLike) {
    const PlayerStrokeCase& c = GetParam();
    const RecognitionResult result = _recognizer.recognize(c.draw());
    if (c.confident) {
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_GT(result.score, kAcceptScore);
    } else {
        // The kind is left unchecked because the nearest template is reported however poor the
        // match is. Only the score tells a scribble from a real gesture.
        EXPECT_LE(result.score, kAcceptScore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    GeometricRecognizer, PlayerStroke,
    testing::Values(PlayerStrokeCase{"LineDown",
                                     [] {
                                         // The 15 units of sideways drift are stretched to the
                                         // full 250 as well, turning the line into a diagonal. Its
                                         // mean distance from the vertical template is then about
                                         // 62, for a score near 0.65, still above the bar.
                                         return wobblyLine({200, 100}, {215, 400}, 40, 1.5);
                                     },
                                     E_INPUT_LINE_DOWN, true},
                    PlayerStrokeCase{"LineUp",
                                     [] {
                                         return wobblyLine({215, 400}, {200, 100}, 40, 1.5);
                                     },
                                     E_INPUT_LINE_UP, true},
                    PlayerStrokeCase{"CircleAnticlockwise", [] { return circleFromTop(false, 60); },
                                     E_INPUT_CIRCLE, true},
                    PlayerStrokeCase{"CircleClockwise", [] { return circleFromTop(true, 60); },
                                     E_INPUT_CIRCLE_REVERSE, true},
                    // Held on one row: any vertical drift is stretched to the full square height.
                    PlayerStrokeCase{"SwipeRight",
                                     [] {
                                         return wobblyLine({100, 300}, {500, 300}, 25, 0.0);
                                     },
                                     E_INPUT_SWIPE_RIGHT, true},
                    PlayerStrokeCase{"Scribble", [] { return scribble(120); }, E_INPUT_NOT_RECOGNISED,
                                     false}),
    [](const testing::TestParamInfo<PlayerStrokeCase>& test) { return std::string(test.param.name); });

// --- templates and results ---

struct TemplateCase {
    const char* name;
    std::function<PointList()> build;
    E_INPUT_KIND kind;
};

class BuiltInTemplate : public LoadedRecognizer, public testing::WithParamInterface<TemplateCase> {};

// Stroke and template pass through the same normalisation, so their points coincide and the
// distance is 0 up to rounding.
TEST_P(BuiltInTemplate, MatchesItselfPerfectly) {
    const RecognitionResult result = _recognizer.recognize(GetParam().build());
    EXPECT_EQ(result.kind, GetParam().kind);
    EXPECT_NEAR(result.score, 1.0, 1e-9);
}

// The raw templates have different numbers of points, and resampling brings them to one length so
// that points can be paired by index.
TEST_P(BuiltInTemplate, NormalisesToTheFullPathLength) {
    EXPECT_EQ(_recognizer.normalizePath(GetParam().build()).size(), 128u);
}

INSTANTIATE_TEST_SUITE_P(
    GeometricRecognizer, BuiltInTemplate,
    testing::Values(TemplateCase{"LineDown", SampleGestures::getGestureUpToDownLine, E_INPUT_LINE_DOWN},
                    TemplateCase{"LineUp", SampleGestures::getGestureDownToUpLine, E_INPUT_LINE_UP},
                    TemplateCase{"Circle", SampleGestures::getGestureCircle, E_INPUT_CIRCLE},
                    TemplateCase{"CircleReverse", SampleGestures::getGestureCircleR, E_INPUT_CIRCLE_REVERSE},
                    TemplateCase{"SwipeRight", SampleGestures::getSwipeRight, E_INPUT_SWIPE_RIGHT}),
    [](const testing::TestParamInfo<TemplateCase>& test) { return std::string(test.param.name); });

TEST(GeometricRecognizer, WithoutTemplatesRecognisesNothingWithScoreZero) {
    // With nothing to compare against the score is 0, unlike the empty stroke in the next test.
    const RecognitionResult result = GeometricRecognizer().recognize(circleFromTop(true, 60));
    EXPECT_EQ(result.kind, E_INPUT_NOT_RECOGNISED);
    EXPECT_EQ(result.score, 0.0);
}

TEST_F(LoadedRecognizer, EmptyStrokeGivesNoDistanceAndScoreOne) {
    // An empty stroke has an infinite distance to each template, so none is chosen and the score
    // keeps the value 1. A caller must therefore look at the kind as well, since the score alone
    // would pass the bar.
    const RecognitionResult result = _recognizer.recognize({});
    EXPECT_EQ(result.kind, E_INPUT_NOT_RECOGNISED);
    EXPECT_EQ(result.score, 1.0);
}

TEST(GeometricRecognizer, OrientationCountsWithoutRotationInvariance) {
    const PointList down = wobblyLine({200, 100}, {215, 400}, 40, 1.5);
    // One recognizer per template, so each score belongs to a known template and not to the better
    // of the two.
    GeometricRecognizer onlyDown;
    onlyDown.addTemplate(E_INPUT_LINE_DOWN, SampleGestures::getGestureUpToDownLine());
    GeometricRecognizer onlyUp;
    onlyUp.addTemplate(E_INPUT_LINE_UP, SampleGestures::getGestureDownToUpLine());

    EXPECT_GT(onlyDown.recognize(down).score, kAcceptScore);
    // Against the opposite line the vertical gap averages about 125 on top of the sideways 62,
    // roughly 140 in all, which gives a score near 0.21.
    EXPECT_LE(onlyUp.recognize(down).score, kAcceptScore);
}

TEST(GeometricRecognizer, EqualDistancesKeepTheEarlierTemplate) {
    GeometricRecognizer recognizer;
    // The same points are registered under two kinds, so the distances are equal and only the
    // order of adding can decide. A later template has to be strictly closer to win.
    recognizer.addTemplate(E_INPUT_SWIPE_RIGHT, SampleGestures::getGestureCircle());
    recognizer.addTemplate(E_INPUT_CIRCLE, SampleGestures::getGestureCircle());
    EXPECT_EQ(recognizer.recognize(circleFromTop(false, 60)).kind, E_INPUT_SWIPE_RIGHT);
}

TEST(GeometricRecognizer, FarWorseThanHalfTheDiagonalScoresBelowZero) {
    // The same square drawn from opposite corners: every compared pair lies across the centre.
    const PointList fromTopLeft{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    const PointList fromBottomRight{{100, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 100}};
    GeometricRecognizer recognizer;
    recognizer.addTemplate(E_INPUT_CIRCLE, fromTopLeft);
    // Paired points are 250 apart at the middle of a side and about 354 at a corner, while half
    // the diagonal is about 177. The score therefore falls between about -0.4 and -1; it is not
    // clamped at 0.
    EXPECT_LT(recognizer.recognize(fromBottomRight).score, 0.0);
}

// --- degenerate strokes ---

TEST_F(LoadedRecognizer, OnePointStrokeIsMatchedAgainstEachTemplatesFirstPoint) {
    const PointList line = SampleGestures::getGestureUpToDownLine();
    GeometricRecognizer onlyLine;
    onlyLine.addTemplate(E_INPUT_LINE_DOWN, line);
    const Point2D first = onlyLine.normalizePath(line).front();

    const PointList normalized = onlyLine.normalizePath({{40, 70}});
    // A single point has no path to divide, so it stays one point and is merely moved to the
    // origin.
    ASSERT_EQ(normalized.size(), 1u);
    EXPECT_EQ(normalized[0].x, 0.0);
    EXPECT_EQ(normalized[0].y, 0.0);
    // Only one pair is compared: the origin with the template's first point. That point lies at
    // about (0, -125), so the score is near 0.29.
    EXPECT_DOUBLE_EQ(onlyLine.recognize({{40, 70}}).score,
                     1.0 - std::hypot(first.x, first.y) / kHalfDiagonal);
}

class CoincidentStroke : public LoadedRecognizer, public testing::WithParamInterface<size_t> {};

TEST_P(CoincidentStroke, KeepsItsPointsAtTheOrigin) {
    const PointList normalized = _recognizer.normalizePath(coincident(GetParam()));
    // A path of zero length is not brought to 128 points: 2 stay 2 and 200 stay 200.
    ASSERT_EQ(normalized.size(), GetParam());
    for (const Point2D& p : normalized) {
        EXPECT_EQ(p.x, 0.0);
        EXPECT_EQ(p.y, 0.0);
    }
}

// The path length and both sides of the box are 0 here, so an unguarded division by any of them
// would spoil the score. A template is still chosen, because the distances are finite.
TEST_P(CoincidentStroke, IsMatchedWithAFiniteScore) {
    const RecognitionResult result = _recognizer.recognize(coincident(GetParam()));
    EXPECT_TRUE(std::isfinite(result.score));
    EXPECT_NE(result.kind, E_INPUT_NOT_RECOGNISED);
}

// Counts beyond 128 outnumber the template points.
INSTANTIATE_TEST_SUITE_P(GeometricRecognizer, CoincidentStroke, testing::Values(2u, 3u, 128u, 200u));

TEST_F(LoadedRecognizer, CoincidentPointsResampleWithoutNaN) {
    // Looks at resampling alone, so that a NaN arising there is not put down to the scaling step.
    const PointList resampled = _recognizer.resample(coincident(5));
    ASSERT_EQ(resampled.size(), 5u);
    for (const Point2D& p : resampled) {
        EXPECT_TRUE(isFinite(p));
    }
}

struct FlatStrokeCase {
    const char* name;
    std::function<PointList()> draw;
    bool flatX; // every x collapses to 0
    bool flatY; // every y collapses to 0
};

// Needs no templates, as only normalizePath is under test.
class FlatStroke : public testing::TestWithParam<FlatStrokeCase> {};

TEST_P(FlatStroke, CollapsesItsFlatSideAndSpansTheSquareOnTheOther) {
    const FlatStrokeCase& c = GetParam();
    const GeometricRecognizer recognizer;
    const PointList normalized = recognizer.normalizePath(c.draw());
    ASSERT_EQ(normalized.size(), 128u);
    for (const Point2D& p : normalized) {
        ASSERT_TRUE(isFinite(p));
        if (c.flatX) {
            // Compared exactly and not within a tolerance: rounding noise left on the flat side
            // would be stretched to the size of the square.
            EXPECT_EQ(p.x, 0.0);
        }
        if (c.flatY) {
            EXPECT_EQ(p.y, 0.0);
        }
    }
    const Rectangle2D box = recognizer.boundingBox(normalized);
    // The side that does have an extent fills the square, so a stroke 70 units long comes out 250
    // long.
    EXPECT_NEAR(c.flatX ? box.height : box.width, 250.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    GeometricRecognizer, FlatStroke,
    testing::Values(FlatStrokeCase{"VerticalStroke",
                                   [] {
                                       return wobblyLine({50, 20}, {50, 90}, 8, 0);
                                   },
                                   true, false},
                    FlatStrokeCase{"HorizontalStroke",
                                   [] {
                                       return wobblyLine({20, 50}, {90, 50}, 8, 0);
                                   },
                                   false, true},
                    FlatStrokeCase{"LineTemplate", SampleGestures::getGestureUpToDownLine, true, false},
                    FlatStrokeCase{"SwipeTemplate", SampleGestures::getSwipeRight, false, true}),
    [](const testing::TestParamInfo<FlatStrokeCase>& test) { return std::string(test.param.name); });

// --- normalisation steps ---

struct ResampleCase {
    const char* name;
    std::function<PointList()> draw;
};

class Resample : public testing::TestWithParam<ResampleCase> {};

TEST_P(Resample, GivesEvenlySpacedPointsFromFirstToLast) {
    const GeometricRecognizer recognizer;
    const PointList stroke = GetParam().draw();
    const PointList resampled = recognizer.resample(stroke);
    ASSERT_EQ(resampled.size(), 128u);
    // 128 points enclose 127 gaps.
    const double interval = recognizer.pathLength(stroke) / 127.0;
    EXPECT_EQ(resampled.front().x, stroke.front().x);
    EXPECT_EQ(resampled.front().y, stroke.front().y);
    // The start must be copied exactly, but the end may carry rounding error gathered over the
    // steps.
    EXPECT_NEAR(resampled.back().x, stroke.back().x, 1e-6);
    EXPECT_NEAR(resampled.back().y, stroke.back().y, 1e-6);
    // Points cut corners, so a step is at most one interval along the path.
    for (size_t i = 1; i < resampled.size(); ++i) {
        EXPECT_LE(recognizer.getDistance(resampled[i - 1], resampled[i]), interval + 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(GeometricRecognizer, Resample,
                         testing::Values(ResampleCase{"TwoPoints",
                                                      [] {
                                                          // Length 5, so each gap is 5 / 127, about 0.039, and
                                                          // all the points in between are interpolated on one
                                                          // segment.
                                                          return PointList{{0, 0}, {3, 4}};
                                                      }},
                                         ResampleCase{"RepeatedPointInside",
                                                      [] {
                                                          // The repeated point forms a segment of length 0,
                                                          // which must not cause a division by zero or use up
                                                          // a gap.
                                                          return PointList{{0, 0}, {5, 0}, {5, 0}, {5, 7}};
                                                      }},
                                         ResampleCase{"Circle", [] { return circleFromTop(true, 60); }},
                                         ResampleCase{"LongStroke", [] { return scribble(400); }}),
                         [](const testing::TestParamInfo<ResampleCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(GeometricRecognizer, ResampleStopsWhereCoordinatesAreTooCoarseToStep) {
    // At this magnitude one interval is below a double's resolution.
    const PointList stroke{{1e17, 0}, {1e17 + 16, 0}};
    // Neighbouring doubles near 1e17 are 16 apart, while one gap is 16 / 127, about 0.126. Adding
    // it gives back the same coordinate, so a loop that waits for progress along the path would
    // never end.
    EXPECT_EQ(GeometricRecognizer().resample(stroke).size(), 128u);
}

TEST(GeometricRecognizer, RotationInvarianceTurnsTheFirstPointOntoTheCentresHorizontal) {
    const PointList vee{{0, 0}, {30, 80}, {60, 10}};
    GeometricRecognizer recognizer;

    // The switch acts on later normalizePath calls and stays set until changed, so one recognizer
    // can show both results.
    recognizer.setRotationInvariance(true);
    const PointList turned = recognizer.normalizePath(vee);
    EXPECT_NEAR(turned.front().y, 0.0, 1e-9);
    // The turn puts the first point to the left of the centre, not merely somewhere on the
    // horizontal.
    EXPECT_LT(turned.front().x, 0.0);

    recognizer.setRotationInvariance(false);
    const PointList kept = recognizer.normalizePath(vee);
    // Without the turn the first point stays where it was drawn, above the centre.
    EXPECT_LT(kept.front().y, -1.0);
}

TEST(GeometricRecognizer, RotateByTurnsAboutTheCentroid) {
    const GeometricRecognizer recognizer;
    // The centroid is (1, 0). The first point's offset (-1, 0) turns by 90 degrees into (0, -1),
    // giving (1, -1), and the second lands on (1, 1).
    const PointList rotated = recognizer.rotateBy({{0, 0}, {2, 0}}, std::numbers::pi / 2);
    EXPECT_NEAR(rotated[0].x, 1.0, 1e-12);
    EXPECT_NEAR(rotated[0].y, -1.0, 1e-12);
    EXPECT_NEAR(rotated[1].x, 1.0, 1e-12);
    EXPECT_NEAR(rotated[1].y, 1.0, 1e-12);
}

TEST(GeometricRecognizer, ScaleToSquareScalesCoordinatesWithoutShifting) {
    // The box is 50 wide and 100 high, so x is multiplied by 5 and y by 2.5, each side on its own.
    // The corner (10, 20) becomes (50, 50) and not (0, 0), because centring is a separate step.
    const PointList scaled = GeometricRecognizer().scaleToSquare({{10, 20}, {60, 120}});
    EXPECT_DOUBLE_EQ(scaled[0].x, 50.0);
    EXPECT_DOUBLE_EQ(scaled[0].y, 50.0);
    EXPECT_DOUBLE_EQ(scaled[1].x, 300.0);
    EXPECT_DOUBLE_EQ(scaled[1].y, 300.0);
}

TEST(GeometricRecognizer, PathDistanceOfAnEmptyStrokeIsNoUsableDistance) {
    // Infinity can never be less than another distance, which is why an empty stroke ends up with
    // no template.
    EXPECT_TRUE(std::isinf(GeometricRecognizer().pathDistance({}, {{1, 1}})));
}

} // namespace
