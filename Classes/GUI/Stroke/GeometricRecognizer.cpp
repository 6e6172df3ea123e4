/*
 * Names a stroke by the stored template that lies nearest to it. Templates and strokes go through
 * the same normalizePath(), so recognize() can compare them point by point, keep the smallest
 * distance and turn it into a score. A template is normalised once, with the setting in force when
 * it is added, so setRotationInvariance() has to come before loadTemplates() or addTemplate(). The
 * steps take their lists by value and return changed copies, which leaves the caller's points as
 * they were.
 */
#include "GUI/Stroke/GeometricRecognizer.h"

#include "GUI/Stroke/SampleGestures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace FingerRecognizer {

void GeometricRecognizer::setRotationInvariance(bool on) {
    _rotationInvariance = on;
    _angleRange = on ? 45.0 : 0.0;
}

void GeometricRecognizer::loadTemplates() {
    addTemplate(E_INPUT_LINE_DOWN, SampleGestures::getGestureUpToDownLine());
    addTemplate(E_INPUT_LINE_UP, SampleGestures::getGestureDownToUpLine());
    addTemplate(E_INPUT_CIRCLE, SampleGestures::getGestureCircle());
    addTemplate(E_INPUT_CIRCLE_REVERSE, SampleGestures::getGestureCircleR());
    addTemplate(E_INPUT_SWIPE_RIGHT, SampleGestures::getSwipeRight());
}

void GeometricRecognizer::addTemplate(E_INPUT_KIND kind, PointList points) {
    _templates.push_back({kind, normalizePath(std::move(points))});
}

RecognitionResult GeometricRecognizer::recognize(PointList points) const {
    if (_templates.empty()) {
        return {E_INPUT_NOT_RECOGNISED, 0.0};
    }
    const PointList normalized = normalizePath(std::move(points));
    double bestDistance = std::numeric_limits<double>::max();
    const GestureTemplate* best = nullptr;
    for (const GestureTemplate& gestureTemplate : _templates) {
        const double distance = distanceAtBestAngle(normalized, gestureTemplate);
        // The strict comparison lets the earlier template win a tie. An empty stroke has an
        // infinite distance to each template, which is not below the starting maximum, so best
        // stays null.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &gestureTemplate;
        }
    }
    if (best == nullptr) {
        return {E_INPUT_NOT_RECOGNISED, 1.0};
    }
    // Half the diagonal of the 250 square is about 176.78, so a mean distance of 17.68 scores 0.9
    // and one of 200 scores about -0.13.
    return {best->kind, 1.0 - bestDistance / _halfDiagonal};
}

PointList GeometricRecognizer::normalizePath(PointList points) const {
    points = resample(std::move(points));
    if (_rotationInvariance) {
        points = rotateToZero(std::move(points));
    }
    // Scaling multiplies coordinates from the origin and so moves the stroke; centring has to come
    // last to bring the centroid back to (0, 0). Rotation comes earlier because the bounding box
    // depends on the orientation.
    return translateToOrigin(scaleToSquare(std::move(points)));
}

PointList GeometricRecognizer::resample(PointList points) const {
    // 128 points have 127 gaps between them: a path 254 long gets a point every 2 units.
    const double interval = pathLength(points) / (_pointsPerPath - 1);
    // Lists of no point or one point have length 0 and leave here too, so front() below has a
    // point to read. The negated test also catches NaN.
    if (!(interval > 0.0)) {
        return points;
    }
    PointList result;
    result.reserve(_pointsPerPath);
    result.push_back(points.front());
    // Walks the segments as if every new point were inserted before the current one,
    // so the next segment starts at the point just placed. The size bound only matters
    // where coordinates are too coarse for a step of one interval to move a point.
    const size_t maxPoints = static_cast<size_t>(_pointsPerPath);
    double accumulated = 0.0;
    Point2D segmentStart = points.front();
    for (size_t i = 1; i < points.size() && result.size() < maxPoints;) {
        const Point2D& segmentEnd = points[i];
        const double length = getDistance(segmentStart, segmentEnd);
        // accumulated stays below interval, so a segment that gets in here is longer than 0 and
        // the division holds. With interval 2, accumulated 0.5 and length 3, t is 1.5 / 3 = 0.5
        // and the point lands halfway. The index i is not advanced, so one long segment can yield
        // several points.
        if (accumulated + length >= interval) {
            const double t = (interval - accumulated) / length;
            const Point2D placed{segmentStart.x + t * (segmentEnd.x - segmentStart.x),
                                 segmentStart.y + t * (segmentEnd.y - segmentStart.y)};
            result.push_back(placed);
            segmentStart = placed;
            accumulated = 0.0;
        } else {
            accumulated += length;
            segmentStart = segmentEnd;
            ++i;
        }
    }
    // Rounding can leave the last step a hair short of a full interval, so that the end point is
    // not placed; it is added here to reach 128.
    if (result.size() == maxPoints - 1) {
        result.push_back(points.back());
    }
    return result;
}

PointList GeometricRecognizer::rotateToZero(PointList points) const {
    if (points.empty()) {
        return points;
    }
    const Point2D c = centroid(points);
    // The direction from the first point to the centroid. Turning by its negative puts the
    // centroid straight to the right of the first point: with first point (0, 0) and centroid (0,
    // 5), the first point moves to (-5, 5).
    const double angle = std::atan2(c.y - points.front().y, c.x - points.front().x);
    return rotateBy(std::move(points), -angle);
}

PointList GeometricRecognizer::rotateBy(PointList points, double angle) const {
    // The centroid is the pivot, so turning a stroke does not shift it.
    const Point2D c = centroid(points);
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    for (Point2D& p : points) {
        const double dx = p.x - c.x;
        const double dy = p.y - c.y;
        p = {dx * cosine - dy * sine + c.x, dx * sine + dy * cosine + c.y};
    }
    return points;
}

PointList GeometricRecognizer::scaleToSquare(PointList points) const {
    const Rectangle2D box = boundingBox(points);
    // A flat side collapses to 0 instead of dividing by zero.
    const double scaleX = box.width > 0.0 ? _squareSize / box.width : 0.0;
    const double scaleY = box.height > 0.0 ? _squareSize / box.height : 0.0;
    for (Point2D& p : points) {
        p = {p.x * scaleX, p.y * scaleY};
    }
    return points;
}

PointList GeometricRecognizer::translateToOrigin(PointList points) const {
    const Point2D c = centroid(points);
    for (Point2D& p : points) {
        p = {p.x - c.x, p.y - c.y};
    }
    return points;
}

Rectangle2D GeometricRecognizer::boundingBox(PointList points) const {
    // minmax_element returns the end iterator for an empty list, which must not be dereferenced.
    if (points.empty()) {
        return {};
    }
    const auto [minX, maxX] = std::minmax_element(
        points.begin(), points.end(), [](const Point2D& a, const Point2D& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(
        points.begin(), points.end(), [](const Point2D& a, const Point2D& b) { return a.y < b.y; });
    return {minX->x, minY->y, maxX->x - minX->x, maxY->y - minY->y};
}

Point2D GeometricRecognizer::centroid(PointList points) const {
    if (points.empty()) {
        return {};
    }
    Point2D sum;
    for (const Point2D& p : points) {
        sum.x += p.x;
        sum.y += p.y;
    }
    const double count = static_cast<double>(points.size());
    return {sum.x / count, sum.y / count};
}

double GeometricRecognizer::pathLength(PointList points) const {
    double length = 0.0;
    for (size_t i = 1; i < points.size(); ++i) {
        length += getDistance(points[i - 1], points[i]);
    }
    return length;
}

double GeometricRecognizer::getDistance(Point2D a, Point2D b) const {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

double GeometricRecognizer::pathDistance(PointList a, PointList b) const {
    // A zero-length stroke keeps all its points, which may be more than a template has.
    const size_t pairs = std::min(a.size(), b.size());
    if (pairs == 0) {
        return std::numeric_limits<double>::infinity();
    }
    double total = 0.0;
    // Points are paired by index, so drawing direction counts. A centred line drawn up against one
    // drawn down has a mean distance of about 126, a score of about 0.29.
    for (size_t i = 0; i < pairs; ++i) {
        total += getDistance(a[i], b[i]);
    }
    return total / static_cast<double>(pairs);
}

double GeometricRecognizer::distanceAtAngle(PointList points, GestureTemplate gestureTemplate,
                                            double angle) const {
    return pathDistance(rotateBy(std::move(points), angle), std::move(gestureTemplate.points));
}

// Golden-section search for the angle with the smallest distance. Each round drops the end beyond
// the worse probe and reuses the other probe, so it needs just one new distance. With an angle
// range of 0 both probes sit at angle 0 and the loop does not run.
double GeometricRecognizer::distanceAtBestAngle(PointList points, GestureTemplate gestureTemplate) const {
    const double phi = _goldenRatio;
    double a = -_angleRange;
    double b = _angleRange;
    double x1 = phi * a + (1.0 - phi) * b;
    double x2 = (1.0 - phi) * a + phi * b;
    double f1 = distanceAtAngle(points, gestureTemplate, x1);
    double f2 = distanceAtAngle(points, gestureTemplate, x2);
    while (std::fabs(b - a) > _anglePrecision) {
        if (f1 < f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = phi * a + (1.0 - phi) * b;
            f1 = distanceAtAngle(points, gestureTemplate, x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = (1.0 - phi) * a + phi * b;
            f2 = distanceAtAngle(points, gestureTemplate, x2);
        }
    }
    return std::min(f1, f2);
}

} // namespace FingerRecognizer
