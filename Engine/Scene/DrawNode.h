#pragma once

#include "Scene/Node.h"

#include <vector>

namespace engine {

// A node holding filled convex shapes in its own space, drawn in the order they were added.
class DrawNode : public Node {
public:
    ENGINE_CREATE_FUNC(DrawNode)

    // One convex polygon, its points in order around it.
    struct Shape {
        std::vector<Vec2> points;
        Color4F color;
    };

    // A disc as a polygon of `segments` corners, the first at `angle` radians; fewer than three
    // segments or a negative radius draws nothing (one log line).
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color);
    // Fewer than three points draws nothing (one log line).
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color);
    void clear() { _shapes.clear(); }
    const std::vector<Shape>& getShapes() const { return _shapes; }

    // Kept for outlines; filled shapes do not use it.
    void setLineWidth(float width) { _lineWidth = width; }
    float getLineWidth() const { return _lineWidth; }

    void draw(Canvas& canvas, const AffineTransform& transform) const override;

protected:
    DrawNode() = default;

private:
    std::vector<Shape> _shapes;
    float _lineWidth = 1.0f;
};

} // namespace engine
