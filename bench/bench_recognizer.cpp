/*
 * Times the recognition of one 200-point stroke. The templates are loaded and the stroke is built
 * once before the loop, so only recognize() is measured.
 */
#include "GUI/Stroke/GeometricRecognizer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

// A slightly uneven anticlockwise circle of 200 recorded points, as a slow finger leaves it.
FingerRecognizer::PointList circleStroke() {
    constexpr int kCount = 200;
    FingerRecognizer::PointList points;
    for (int i = 0; i < kCount; ++i) {
        // Dividing by kCount - 1 makes the last t a full turn, so the stroke closes where it
        // began, at (300, 200).
        const double t = 2.0 * std::numbers::pi * i / (kCount - 1);
        const double radius = 100.0 + 6.0 * std::sin(3.0 * t);
        points.push_back({300.0 - radius * std::sin(t), 300.0 - radius * std::cos(t)});
    }
    return points;
}

void BM_Recognize200Points(benchmark::State& state) {
    FingerRecognizer::GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    const FingerRecognizer::PointList stroke = circleStroke();
    for (auto _ : state) {
        benchmark::DoNotOptimize(recognizer.recognize(stroke));
    }
}
BENCHMARK(BM_Recognize200Points)->Unit(benchmark::kMicrosecond);

} // namespace
