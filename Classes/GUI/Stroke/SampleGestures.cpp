/*
 * Builds the raw strokes from which the recogniser's templates are made. Position and size do not
 * matter, as normalizePath() removes both; outline and point order do. The upward line and the
 * second circle are the other shapes walked backwards, so a change to an original changes its
 * reverse too.
 */
#include "GUI/Stroke/SampleGestures.h"

namespace FingerRecognizer {

namespace {

// A reversed template drops the original's first point.
PointList backwardsWithoutFirst(const PointList& points) {
    // An empty list has no element for rend() - 1 to step back over. The downward line, y 0 to 14,
    // comes back as 14 points from 14 to 1.
    if (points.size() < 2) {
        return {};
    }
    return PointList(points.rbegin(), points.rend() - 1);
}

void appendSwipeRun(PointList& points, int fromX, int toX, int step) {
    // Both ends are included, and the sign of step picks the comparison; step must not be 0.
    for (int x = fromX; step > 0 ? x <= toX : x >= toX; x += step) {
        points.push_back({static_cast<double>(x), 0.0});
    }
}

} // namespace

PointList SampleGestures::getGestureUpToDownLine() {
    PointList points;
    for (int y = 0; y < 15; ++y) {
        points.push_back({0.0, static_cast<double>(y)});
    }
    return points;
}

PointList SampleGestures::getGestureDownToUpLine() {
    return backwardsWithoutFirst(getGestureUpToDownLine());
}

// Starts near the top and goes left, down, right and up again: anticlockwise on screen, as y grows
// downwards.
PointList SampleGestures::getGestureCircle() {
    return {
        {127, 141}, {124, 140}, {120, 139}, {118, 139}, {116, 139}, {111, 140}, {109, 141}, {104, 144},
        {100, 147}, {96, 152},  {93, 157},  {90, 163},  {87, 169},  {85, 175},  {83, 181},  {82, 190},
        {82, 195},  {83, 200},  {84, 205},  {88, 213},  {91, 216},  {96, 219},  {103, 222}, {108, 224},
        {111, 224}, {120, 224}, {133, 223}, {142, 222}, {152, 218}, {160, 214}, {167, 210}, {173, 204},
        {178, 198}, {179, 196}, {182, 188}, {182, 177}, {178, 167}, {170, 150}, {163, 138}, {152, 130},
        {143, 129}, {140, 131}, {129, 136}, {126, 139},
    };
}

PointList SampleGestures::getGestureCircleR() {
    return backwardsWithoutFirst(getGestureCircle());
}

PointList SampleGestures::getSwipeRight() {
    // Out to the right, a doubled point at 200, on to 280, then back to the start.
    PointList points;
    appendSwipeRun(points, 80, 200, 10);
    appendSwipeRun(points, 200, 280, 10);
    appendSwipeRun(points, 270, 80, -10);
    return points;
}

} // namespace FingerRecognizer
