/*
 * Collects filled circles and polygons as lists of points and draws them as triangles. The two add
 * methods only append to _shapes, and draw goes through that list in order each time, so later
 * shapes are drawn after earlier ones.
 */
#include "Scene/DrawNode.h"

#include "Base/Log.h"
#include "Drawing/Canvas.h"

#include <cmath>

namespace engine {

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    // The negated comparison also refuses a NaN radius; a radius of 0 is accepted.
    if (segments < 3 || !(radius >= 0)) {
        log("DrawNode \"%s\": circle of %u segments, radius %g ignored", getName().c_str(), segments, radius);
        return;
    }
    Shape disc{{}, color};
    disc.points.reserve(segments);
    // Radians between neighbouring points: 4 segments give a quarter turn each, starting at
    // `angle`.
    const float step = 2.0f * 3.14159265358979323846f / static_cast<float>(segments);
    for (unsigned int i = 0; i < segments; ++i) {
        float a = angle + step * static_cast<float>(i);
        disc.points.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    _shapes.push_back(std::move(disc));
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color) {
    if (points.size() < 3) {
        log("DrawNode \"%s\": polygon of %zu points ignored", getName().c_str(), points.size());
        return;
    }
    _shapes.push_back({points, color});
}

// Each convex shape as a fan of triangles around its first point.
void DrawNode::draw(Canvas& canvas, const AffineTransform& transform) const {
    const Color4B tint = displayedColor4B(*this);
    std::vector<uint16_t> fan;
    for (const Shape& shape : _shapes) {
        fan.clear();
        // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4, always two fewer than the points.
        for (std::size_t i = 1; i + 1 < shape.points.size(); ++i)
            fan.insert(fan.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
        canvas.drawTriangles(shape.points, fan, transform, tinted(toColor4B(shape.color), tint));
    }
}

} // namespace engine
