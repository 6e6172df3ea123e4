/*
 * Holds shapes back until drain so that, with culling on, pixels painted over later need not be
 * filled first. add records the pixels a shape may reach and, for upright quads of one colour,
 * those it surely hides. drain folds veils into the flat rectangles beneath them, walks from the
 * last shape to the first cutting away what is hidden, then sends the rest to the sink in the
 * order added. Reach is rounded outwards and cover inwards, so a doubtful pixel is drawn rather
 * than lost. takeGround has to run before drain, which empties the queue.
 */
#include "Drawing/DrawQueue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// Rounding slack between these positions and the rasteriser's own.
constexpr float kSlack = 1.0f / 256;

// Clip space runs from -1 to 1, so x = 0 on a viewport 800 wide gives 400; y keeps pointing up.
Vec2 toPixels(const DrawVertex& vertex, const Size& viewport) {
    return {(vertex.x + 1.0f) * 0.5f * viewport.width, (vertex.y + 1.0f) * 0.5f * viewport.height};
}

// Pixels whose centre may fall inside [min, max] (the edges counted): a pixel c has its centre at c + 0.5.
void reachedPixels(float min, float max, int& first, int& last) {
    // Rounds outwards: 10.5 to 20.5 gives pixels 10 to 20, with the centres on both edges counted.
    first = static_cast<int>(std::ceil(min - 0.5f - kSlack));
    last = static_cast<int>(std::floor(max - 0.5f + kSlack));
}

// Pixels whose centre is surely inside (min, max), however an edge's pixels are shared.
void coveredPixels(float min, float max, int& first, int& last) {
    // Rounds inwards: 10 to 20 gives pixels 10 to 19, but 10.5 to 20.5 only 11 to 19, since a
    // centre on an edge may go to the neighbour. An interval holding no sure centre gives a last
    // below its first, which is an empty span.
    first = static_cast<int>(std::floor(min - 0.5f + kSlack)) + 1;
    last = static_cast<int>(std::ceil(max - 0.5f - kSlack)) - 1;
}

// Takes the bounding box of the points and clamps it to the viewport, so a shape wholly off it
// ends with a last below its first. Needs at least one point, which add makes sure of.
PixelSpan reachOnViewport(std::span<const Vec2> points, const Size& viewport) {
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    PixelSpan span;
    reachedPixels(minX, maxX, span.firstX, span.lastX);
    reachedPixels(minY, maxY, span.firstY, span.lastY);
    span.firstX = std::max(span.firstX, 0);
    span.firstY = std::max(span.firstY, 0);
    span.lastX = std::min(span.lastX, static_cast<int>(viewport.width) - 1);
    span.lastY = std::min(span.lastY, static_cast<int>(viewport.height) - 1);
    return span;
}

// Compares within 1/256 of a pixel, since corners that went through a transform may not come out
// exactly level.
bool same(float a, float b) {
    return std::abs(a - b) <= kSlack;
}

// A quad (corners in the order lower-left, lower-right, upper-left, upper-right of its own space)
// that is a rectangle on the target's axes, turned by a quarter or not at all.
bool isUpright(std::span<const Vec2> q) {
    const bool straight =
        same(q[0].y, q[1].y) && same(q[2].y, q[3].y) && same(q[0].x, q[2].x) && same(q[1].x, q[3].x);
    // After a quarter turn the side from corner 0 to corner 1 runs vertically, so the pairs that
    // shared y now share x.
    const bool turned =
        same(q[0].x, q[1].x) && same(q[2].x, q[3].x) && same(q[0].y, q[2].y) && same(q[1].y, q[3].y);
    return straight || turned;
}

PixelSpan hiddenBy(const PixelBox& box) {
    PixelSpan span;
    coveredPixels(box.minX, box.maxX, span.firstX, span.lastX);
    coveredPixels(box.minY, box.maxY, span.firstY, span.lastY);
    return span;
}

PixelBox boxAround(std::span<const Vec2> points) {
    PixelBox box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec2& p : points) {
        box.minX = std::min(box.minX, p.x);
        box.maxX = std::max(box.maxX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

// False for a sliver between pixel centres, such as x from 10.6 to 11.4, which would cost vertices
// and paint nothing.
bool holdsPixels(const PixelBox& box) {
    int firstX = 0, lastX = 0, firstY = 0, lastY = 0;
    reachedPixels(box.minX, box.maxX, firstX, lastX);
    reachedPixels(box.minY, box.maxY, firstY, lastY);
    return firstX <= lastX && firstY <= lastY;
}

// Cutting a shape costs vertices and a little work: only for overlaps of some size.
constexpr float kSmallestCut = 256;
// Pixels a scissor is to leave out at the least, for the draw call it may cost.
constexpr float kSmallestMargin = 4096;

// The parts of `part` outside the pixels `cover` surely paints, cut along whole pixel edges so that
// every pixel centre stays inside exactly the part it was in. False when nothing was cut (nor when the
// overlap is below `smallest` pixels).
bool cutAway(const PixelBox& part, const PixelSpan& cover, std::vector<PixelBox>& out,
             float smallest = kSmallestCut) {
    // Span ends are inclusive, so the far edge of the last pixel lies at last + 1.
    const PixelBox hidden{std::max(part.minX, static_cast<float>(cover.firstX)),
                          std::max(part.minY, static_cast<float>(cover.firstY)),
                          std::min(part.maxX, static_cast<float>(cover.lastX + 1)),
                          std::min(part.maxY, static_cast<float>(cover.lastY + 1))};
    const float width = hidden.maxX - hidden.minX, height = hidden.maxY - hidden.minY;
    // With the default limit an overlap of 15 by 17 pixels (255) is left alone and one of 16 by 16
    // (256) is cut.
    if (width <= 0 || height <= 0 || width * height < smallest)
        return false;
    // Two strips across the full width, below and above the hidden box, then the two pieces beside
    // it. With a part from 0 to 100 on both axes and 20 to 60 hidden, the strips take y 0 to 20
    // and 60 to 100, and the side pieces y 20 to 60.
    const PixelBox around[4] = {{part.minX, part.minY, part.maxX, hidden.minY},
                                {part.minX, hidden.maxY, part.maxX, part.maxY},
                                {part.minX, hidden.minY, hidden.minX, hidden.maxY},
                                {hidden.maxX, hidden.minY, part.maxX, hidden.maxY}};
    for (const PixelBox& piece : around)
        if (piece.maxX > piece.minX && piece.maxY > piece.minY && holdsPixels(piece))
            out.push_back(piece);
    // True with nothing added to out means that the part is hidden altogether; callers must not
    // take that for an uncut part.
    return true;
}

PixelSpan overlap(const PixelSpan& a, const PixelSpan& b) {
    return {std::max(a.firstX, b.firstX), std::min(a.lastX, b.lastX), std::max(a.firstY, b.firstY),
            std::min(a.lastY, b.lastY)};
}

// The pixels of `from` outside `cut`, in up to four spans.
void subtract(const PixelSpan& from, const PixelSpan& cut, std::vector<PixelSpan>& out) {
    const PixelSpan both = overlap(from, cut);
    if (both.isEmpty()) {
        out.push_back(from);
        return;
    }
    // The same four-way split in inclusive pixels, hence the steps of one. Taking 3 to 5 out of 0
    // to 9 on both axes leaves rows 0 to 2 and 6 to 9 whole, and columns 0 to 2 and 6 to 9 of the
    // rows between. The pieces never overlap.
    const PixelSpan around[4] = {{from.firstX, from.lastX, from.firstY, both.firstY - 1},
                                 {from.firstX, from.lastX, both.lastY + 1, from.lastY},
                                 {from.firstX, both.firstX - 1, both.firstY, both.lastY},
                                 {both.lastX + 1, from.lastX, both.firstY, both.lastY}};
    for (const PixelSpan& piece : around)
        if (!piece.isEmpty())
            out.push_back(piece);
}

// Without the check for emptiness, two negative extents would multiply to a positive count.
double pixelCount(const PixelSpan& span) {
    return span.isEmpty()
               ? 0.0
               : static_cast<double>(span.lastX - span.firstX + 1) * (span.lastY - span.firstY + 1);
}

PixelBox boxOf(const PixelSpan& span) {
    return {static_cast<float>(span.firstX), static_cast<float>(span.firstY),
            static_cast<float>(span.lastX + 1), static_cast<float>(span.lastY + 1)};
}

// The fraction `f` of an upright quad's sides, on the target.
PixelBox partOf(std::span<const Vec2> q, const PixelBox& f) {
    // Walks from corner 0 along the quad's own two sides, so the fraction also follows a quad that
    // is turned or mirrored; boxAround then sorts the corners into minima and maxima.
    auto at = [&](float s, float t) { return q[0] + (q[1] - q[0]) * s + (q[2] - q[0]) * t; };
    const Vec2 corners[4] = {at(f.minX, f.minY), at(f.maxX, f.minY), at(f.minX, f.maxY), at(f.maxX, f.maxY)};
    return boxAround(corners);
}

// The whole pixels of an upright quad that may change when only the fraction `f` of it may: those whose
// centre may fall inside that part.
PixelBox shownBox(std::span<const Vec2> q, const PixelBox& box, const PixelBox& f) {
    const PixelBox part = partOf(q, f);
    PixelSpan span;
    // The result has whole edges, as a scissor needs: a part from 10.2 to 20.7 reaches pixels 10
    // to 20 and gives the box 10 to 21.
    reachedPixels(std::max(box.minX, part.minX), std::min(box.maxX, part.maxX), span.firstX, span.lastX);
    reachedPixels(std::max(box.minY, part.minY), std::min(box.maxY, part.maxY), span.firstY, span.lastY);
    return boxOf(span);
}

// The casts lose nothing, because the box comes from shownBox and has whole edges.
Scissor scissorOf(const PixelBox& box) {
    return {true, static_cast<int>(box.minX), static_cast<int>(box.minY),
            static_cast<int>(box.maxX - box.minX), static_cast<int>(box.maxY - box.minY)};
}

// Asks for the exact index order that emitPart writes back, and for one colour, because a cut
// piece copies its colour from corner 0 and would lose a gradient.
bool isQuad(std::span<const DrawVertex> vertices, std::span<const uint16_t> indices) {
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    if (vertices.size() != 4 ||
        !std::equal(indices.begin(), indices.end(), std::begin(kQuad), std::end(kQuad)))
        return false;
    auto sameColour = [&](const DrawVertex& v) {
        return v.r == vertices[0].r && v.g == vertices[0].g && v.b == vertices[0].b && v.a == vertices[0].a;
    };
    return std::all_of(vertices.begin(), vertices.end(), sameColour);
}

// Sutherland-Hodgman against one edge: keeps the side where inside(p) holds.
template <typename Inside, typename Cross>
std::vector<Vec2> clipAgainst(const std::vector<Vec2>& polygon, Inside inside, Cross cross) {
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        if (inside(a))
            kept.push_back(a);
        // The side crosses the line only when its ends disagree. They then differ in the
        // coordinate being clipped, so cross does not divide by zero.
        if (inside(a) != inside(b))
            kept.push_back(cross(a, b));
    }
    return kept;
}

double triangleAreaInside(const std::array<Vec2, 3>& corners, const PixelBox& bounds) {
    std::vector<Vec2> polygon(corners.begin(), corners.end());
    auto atX = [](float x) {
        return [x](const Vec2& a, const Vec2& b) {
            return Vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
        };
    };
    auto atY = [](float y) {
        return [y](const Vec2& a, const Vec2& b) {
            return Vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y);
        };
    };
    polygon = clipAgainst(
        polygon, [&](const Vec2& p) { return p.x >= bounds.minX; }, atX(bounds.minX));
    polygon = clipAgainst(
        polygon, [&](const Vec2& p) { return p.x <= bounds.maxX; }, atX(bounds.maxX));
    polygon = clipAgainst(
        polygon, [&](const Vec2& p) { return p.y >= bounds.minY; }, atY(bounds.minY));
    polygon = clipAgainst(
        polygon, [&](const Vec2& p) { return p.y <= bounds.maxY; }, atY(bounds.maxY));
    // Shoelace sum: the corners (0,0), (10,0) and (0,10) give 100, an area of 50. The absolute
    // value makes the winding irrelevant, and a triangle clipped away entirely counts zero.
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}
} // namespace

// Adds up areas instead of counting pixel centres, so the result may be fractional, and where
// triangles overlap the pixels count once for each.
double filledPixels(std::span<const DrawVertex> vertices, std::span<const uint16_t> indices,
                    const Size& viewport, const PixelBox* within) {
    PixelBox bounds{0, 0, viewport.width, viewport.height};
    // When `within` misses the viewport the minimum passes the maximum; the clipping then removes
    // everything and the area is zero.
    if (within)
        bounds = {std::max(0.0f, within->minX), std::max(0.0f, within->minY),
                  std::min(viewport.width, within->maxX), std::min(viewport.height, within->maxY)};
    double area = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        area += triangleAreaInside({toPixels(vertices[indices[i]], viewport),
                                    toPixels(vertices[indices[i + 1]], viewport),
                                    toPixels(vertices[indices[i + 2]], viewport)},
                                   bounds);
    return area;
}

void DrawQueue::add(const DrawState& state, std::span<const DrawVertex> vertices,
                    std::span<const uint16_t> indices, const ShapeEffect& effect, const Size& viewport) {
    if (vertices.empty() || indices.empty())
        return;
    std::vector<Vec2> points;
    points.reserve(vertices.size());
    for (const DrawVertex& vertex : vertices)
        points.push_back(toPixels(vertex, viewport));
    // Offsets are stored, not pointers, since the shared arrays may move as they grow. Indices
    // stay relative to the shape's own first vertex.
    Shape shape{state,          _vertices.size(), vertices.size(), _indices.size(),
                indices.size(), viewport,         effect,          reachOnViewport(points, viewport),
                PixelSpan{},    std::nullopt,     std::nullopt};
    // Only these shapes get a box. Without one a shape can still be dropped whole, but it is never
    // cut and hides nothing.
    if (isQuad(vertices, indices) && isUpright(points)) {
        shape.box = boxAround(points);
        if (effect.hides)
            shape.hidden = hiddenBy(*shape.box);
        else if (effect.hiddenFraction)
            shape.hidden = overlap(hiddenBy(*shape.box), hiddenBy(partOf(points, *effect.hiddenFraction)));
        if (effect.shownFraction)
            leaveOutMargins(shape, points, *effect.shownFraction);
    }
    _shapes.push_back(shape);
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
}

// A scissor parts shapes that would share a draw call: only for margins worth it.
void DrawQueue::leaveOutMargins(Shape& shape, std::span<const Vec2> points, const PixelBox& fraction) {
    const PixelBox& box = *shape.box;
    const PixelBox shown = shownBox(points, box, fraction);
    // The fraction is tested by itself as well, because reachedPixels counts edges: a part of zero
    // width at 10.5 would still give pixel 10.
    if (fraction.maxX <= fraction.minX || fraction.maxY <= fraction.minY || shown.maxX <= shown.minX ||
        shown.maxY <= shown.minY) {
        shape.effect.changesNothing = true;
        return;
    }
    // Pixels the scissor would save. A 200 by 200 quad showing 180 by 180 leaves out 7600 and gets
    // one; showing 190 by 190 it leaves out 3900 and stays as it is.
    const float left =
        (box.maxX - box.minX) * (box.maxY - box.minY) - (shown.maxX - shown.minX) * (shown.maxY - shown.minY);
    if (left < kSmallestMargin)
        return;
    shape.shown = shown;
    // With a narrower reach the shape is easier to drop and blocks fewer folds. Box edges are
    // exclusive and span ends inclusive, hence the - 1.
    shape.reach = overlap(shape.reach, {static_cast<int>(shown.minX), static_cast<int>(shown.maxX) - 1,
                                        static_cast<int>(shown.minY), static_cast<int>(shown.maxY) - 1});
}

std::vector<DrawQueue::Shown> DrawQueue::foldedVeils() const {
    std::vector<Shown> shown(_shapes.size());
    if (!_blender)
        return shown;
    // Veils go in drawing order, so a rectangle under two of them is offered to the lower one
    // first.
    for (std::size_t i = 0; i < _shapes.size(); ++i) {
        const Shape& shape = _shapes[i];
        if (shape.effect.veil && shape.box && !shape.shown && !shape.state.scissor.on)
            foldVeil(i, shown);
    }
    return shown;
}

// Down from the veil to each rectangle of one colour: the pixels both surely cover and no shape between
// them reaches are repainted in what the veil leaves, and the veil is cut away there. A rectangle
// already repainted is left as it is.
void DrawQueue::foldVeil(std::size_t veilIndex, std::vector<Shown>& shown) const {
    const Shape& veil = _shapes[veilIndex];
    // hiddenBy knows nothing of the viewport; the overlap with reach keeps the repainted pixels on
    // it.
    const PixelSpan veiled = overlap(hiddenBy(*veil.box), veil.reach);
    std::vector<PixelSpan> between;
    for (std::size_t i = veilIndex; i-- > 0;) {
        const Shape& under = _shapes[i];
        if (under.effect.paint && under.box && !under.hidden.isEmpty() && !under.shown &&
            !under.state.scissor.on && !shown[i].cut) {
            // A shape between the two is drawn over the rectangle and must still be dimmed by the
            // veil, so the pixels it may reach are taken out of the fold.
            std::vector<PixelSpan> folded = {overlap(under.hidden, veiled)};
            for (const PixelSpan& reached : between) {
                std::vector<PixelSpan> left;
                for (const PixelSpan& span : folded)
                    subtract(span, reached, left);
                folded = std::move(left);
            }
            std::erase_if(folded, [](const PixelSpan& span) { return pixelCount(span) < kSmallestCut; });
            // The blender may give no colour for a pair, and then both shapes stay as they were.
            const std::optional<Color4B> colour =
                folded.empty() ? std::nullopt : _blender(*under.effect.paint, *veil.effect.veil);
            if (colour) {
                // The colour already holds the veil over the rectangle, so it replaces what is
                // there instead of being blended again.
                DrawState repaint = veil.state;
                repaint.blend = BlendMode::Opaque;
                std::vector<Part> underParts = {{*under.box}};
                // A reference, so the cuts for several rectangles under one veil add up; the whole
                // box is put in only before the first.
                std::vector<Part>& veilParts = shown[veilIndex].parts;
                if (!shown[veilIndex].cut)
                    veilParts = {{*veil.box}};
                for (const PixelSpan& span : folded) {
                    // The same pixels leave both lists and come back once, in the rectangle's
                    // list. Left in the veil, they would be veiled twice.
                    for (std::vector<Part>* parts : {&underParts, &veilParts}) {
                        std::vector<Part> left;
                        for (const Part& part : *parts) {
                            std::vector<PixelBox> pieces;
                            // A limit of 0 because this cut decides colours, not just cost: even a
                            // small overlap has to go.
                            if (!cutAway(part.box, span, pieces, 0))
                                pieces = {part.box};
                            for (const PixelBox& piece : pieces)
                                left.push_back({piece, part.repaintState, part.repaintColour});
                        }
                        *parts = std::move(left);
                    }
                    // The spans are disjoint, so later rounds of this loop do not cut the pieces
                    // added here.
                    underParts.push_back({boxOf(span), repaint, *colour});
                }
                shown[i].parts = std::move(underParts);
                shown[i].cut = true;
                shown[veilIndex].cut = true;
            }
        }
        // For the shapes further down this one now lies in between, even if it was just folded
        // itself.
        if (!under.effect.changesNothing && !under.reach.isEmpty())
            between.push_back(under.reach);
    }
}

// From the last shape back, against the pixels surely painted by the shapes after it. What hides a
// hidden shape hides all it would, so every shape that hides adds its pixels, cut or not.
void DrawQueue::visibleParts(std::vector<Shown>& shown) const {
    std::vector<PixelSpan> covers;
    for (std::size_t i = _shapes.size(); i-- > 0;) {
        const Shape& shape = _shapes[i];
        Shown& mine = shown[i];
        // Dropped here only when a single cover holds the whole reach. A quad hidden by two covers
        // together, one over each half, loses its parts in the cutting below instead.
        mine.any = !shape.effect.changesNothing && !shape.reach.isEmpty() &&
                   std::none_of(covers.begin(), covers.end(),
                                [&](const PixelSpan& c) { return c.contains(shape.reach); });
        if (mine.any && shape.box) {
            // A folded shape already has its parts and goes on from those.
            if (!mine.cut)
                mine.parts = {{*shape.box}};
            for (const PixelSpan& cover : covers) {
                std::vector<Part> left;
                for (const Part& part : mine.parts) {
                    std::vector<PixelBox> pieces;
                    // Pieces may come back empty from a successful cut, and the part then simply
                    // disappears.
                    const bool cut = cutAway(part.box, cover, pieces);
                    if (!cut)
                        pieces = {part.box};
                    for (const PixelBox& piece : pieces)
                        left.push_back({piece, part.repaintState, part.repaintColour});
                    mine.cut = mine.cut || cut;
                }
                mine.parts = std::move(left);
            }
            mine.any = !mine.parts.empty();
        }
        // Added after the shape's own test, since a shape must not hide itself.
        if (!shape.hidden.isEmpty())
            covers.push_back(shape.hidden);
    }
}

// Looks for the last shape that surely paints the whole viewport in one colour and takes it out
// with those before it. The caller then has to lay that colour down, as the queue no longer will.
std::optional<Color4B> DrawQueue::takeGround() {
    if (!_culling)
        return std::nullopt;
    for (std::size_t i = _shapes.size(); i-- > 0;) {
        const Shape& shape = _shapes[i];
        const PixelSpan whole{0, static_cast<int>(shape.viewport.width) - 1, 0,
                              static_cast<int>(shape.viewport.height) - 1};
        if (!shape.effect.paint || !shape.hidden.contains(whole))
            continue;
        const Color4B ground = *shape.effect.paint;
        // With the ground at index 2, three shapes go. Their vertices stay until forget, because
        // the remaining shapes hold offsets into the same arrays.
        _shapes.erase(_shapes.begin(), _shapes.begin() + static_cast<std::ptrdiff_t>(i + 1));
        _dropped += static_cast<int>(i + 1);
        return ground;
    }
    return std::nullopt;
}

void DrawQueue::drain(const Sink& sink) {
    std::vector<Shown> shown(_shapes.size());
    if (_culling) {
        // Folding comes first: visibleParts goes on cutting the parts it leaves behind.
        shown = foldedVeils();
        visibleParts(shown);
    }
    for (std::size_t i = 0; i < _shapes.size(); ++i) {
        const Shape& shape = _shapes[i];
        if (!shown[i].any) {
            ++_dropped;
            continue;
        }
        if (!shown[i].cut) {
            // These spans point into the queue's arrays, so the sink must not add to this queue or
            // keep them after it returns.
            emit(shape, {_vertices.data() + shape.firstVertex, shape.vertexCount},
                 {_indices.data() + shape.firstIndex, shape.indexCount}, sink);
            continue;
        }
        for (const Part& part : shown[i].parts)
            emitPart(shape, part, sink);
    }
    forget();
}

void DrawQueue::emit(const Shape& shape, std::span<const DrawVertex> vertices,
                     std::span<const uint16_t> indices, const Sink& sink) {
    const PixelBox* within = _culling && shape.shown ? &*shape.shown : nullptr;
    DrawState state = shape.state;
    if (within)
        state.scissor = scissorOf(*within);
    // Counted within the same box as the scissor, so margins left out do not count as filled.
    _filledPixels += filledPixels(vertices, indices, shape.viewport, within);
    sink(state, vertices, indices);
}

// A part of an upright quad: edges that were not cut keep the quad's own positions, the texture
// follows the quad's mapping. A repainted part is drawn in its one colour.
void DrawQueue::emitPart(const Shape& shape, const Part& piece, const Sink& sink) {
    const DrawVertex* quad = _vertices.data() + shape.firstVertex;
    const PixelBox& part = piece.box;
    const PixelBox& box = *shape.box;
    // Plain pairs, not structured bindings: the lambdas below capture them.
    const std::pair<float, float> clipXs = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const std::pair<float, float> clipYs = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    auto clipX = [&](float x) {
        // The exact comparison is meant: an uncut edge still holds the very value copied from the
        // box, and gets the quad's own position without a rounding trip through pixels. A cut at
        // pixel 200 of 800 gives -0.5.
        return x == box.minX   ? clipXs.first
               : x == box.maxX ? clipXs.second
                               : x * 2 / shape.viewport.width - 1;
    };
    auto clipY = [&](float y) {
        return y == box.minY   ? clipYs.first
               : y == box.maxY ? clipYs.second
                               : y * 2 / shape.viewport.height - 1;
    };
    const double e1x = quad[1].x - quad[0].x, e1y = quad[1].y - quad[0].y;
    const double e2x = quad[2].x - quad[0].x, e2y = quad[2].y - quad[0].y;
    // A quad is cut only where an overlap has positive area, so its sides are not parallel and
    // this is not zero.
    const double det = e1x * e2y - e1y * e2x;
    auto corner = [&](float x, float y) {
        DrawVertex v = quad[0];
        v.x = clipX(x);
        v.y = clipY(y);
        const double dx = v.x - quad[0].x, dy = v.y - quad[0].y;
        // Solves position = corner 0 + s * first side + t * second side, which also holds for a
        // turned quad. Halfway along the first side s is 0.5 and t is 0, so u lies midway between
        // corners 0 and 1.
        const double s = (dx * e2y - dy * e2x) / det, t = (e1x * dy - e1y * dx) / det;
        v.u = static_cast<float>(quad[0].u + s * (quad[1].u - quad[0].u) + t * (quad[2].u - quad[0].u));
        v.v = static_cast<float>(quad[0].v + s * (quad[1].v - quad[0].v) + t * (quad[2].v - quad[0].v));
        return v;
    };
    DrawVertex corners[4] = {corner(part.minX, part.minY), corner(part.maxX, part.minY),
                             corner(part.minX, part.maxY), corner(part.maxX, part.maxY)};
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    if (!piece.repaintState) {
        emit(shape, corners, kQuad, sink);
        return;
    }
    const Color4B& c = piece.repaintColour;
    for (DrawVertex& v : corners) {
        v.r = c.r;
        v.g = c.g;
        v.b = c.b;
        v.a = c.a;
    }
    // Works on a copy, since the queued shape's state may still be needed for its other parts.
    Shape repainted = shape;
    repainted.state = *piece.repaintState;
    emit(repainted, corners, kQuad, sink);
}

// Leaves the running totals alone; they last until they are taken.
void DrawQueue::forget() {
    _shapes.clear();
    _vertices.clear();
    _indices.clear();
}

// Hands over the total and starts again from zero, so a second call in a row gives 0.
double DrawQueue::takeFilledPixels() {
    return std::exchange(_filledPixels, 0.0);
}

// Counts whole shapes, from both takeGround and drain; a shape that was only cut is not among
// them.
int DrawQueue::takeDropped() {
    return std::exchange(_dropped, 0);
}

} // namespace engine
