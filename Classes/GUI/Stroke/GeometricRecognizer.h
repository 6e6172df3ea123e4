#pragma once

#include "GUI/Stroke/GestureTemplate.h"
#include "GUI/Stroke/InputKind.h"
#include "GUI/Stroke/Point2D.h"
#include "GUI/Stroke/RecognitionResult.h"
#include "GUI/Stroke/Rectangle2D.h"

#include <vector>

namespace FingerRecognizer {

// Matches one stroke against the loaded templates: the stroke is resampled to a fixed
// number of points, scaled into a square and centred, then compared point by point.
// Without rotation invariance (the default) orientation counts: a line drawn down is
// not a line drawn up. Flat and zero-length strokes are handled without dividing by
// zero, and recognize() never changes the recogniser.
class GeometricRecognizer {
public:
    GeometricRecognizer() = default;

    void setRotationInvariance(bool on);
    // The five built-in templates, in a fixed order that decides ties.
    void loadTemplates();
    void addTemplate(E_INPUT_KIND kind, PointList points);

    // (E_INPUT_NOT_RECOGNISED, 0.0) without templates; (E_INPUT_NOT_RECOGNISED, 1.0) for a
    // stroke that gives no usable distance (an empty one).
    RecognitionResult recognize(PointList points) const;

    PointList normalizePath(PointList points) const;
    // A stroke of zero length has nothing to resample and comes back as it is.
    PointList resample(PointList points) const;
    PointList rotateToZero(PointList points) const;
    PointList rotateBy(PointList points, double angle) const;
    PointList scaleToSquare(PointList points) const;
    PointList translateToOrigin(PointList points) const;

    Rectangle2D boundingBox(PointList points) const;
    Point2D centroid(PointList points) const;
    double pathLength(PointList points) const;
    double getDistance(Point2D a, Point2D b) const;
    // Mean distance of the pairs both lists have; infinite (no usable distance) when a is empty.
    double pathDistance(PointList a, PointList b) const;

    double distanceAtAngle(PointList points, GestureTemplate gestureTemplate, double angle) const;
    double distanceAtBestAngle(PointList points, GestureTemplate gestureTemplate) const;

private:
    double _halfDiagonal = 176.7766952966369;
    double _angleRange = 0.0;
    double _anglePrecision = 2.0;
    double _goldenRatio = 0.6180339887498949;
    int _pointsPerPath = 128;
    int _squareSize = 250;
    bool _rotationInvariance = false;
    std::vector<GestureTemplate> _templates;
};

} // namespace FingerRecognizer
