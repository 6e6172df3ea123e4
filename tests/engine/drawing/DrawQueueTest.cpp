/*
 * Queues small quads on a 100 by 100 target, drains the queue and checks what comes out: shapes
 * dropped because they are hidden, cut round a cover, limited by a scissor, turned into the clear
 * colour, or merged with a translucent veil above them. Shapes are described in pixels, converted
 * to vertices by quadOf and given their drawing hints by add; drain then copies the output for
 * inspection. The texture number serves as the shape's name, so results can be compared as lists
 * of numbers. For veils, a small rasteriser paints the output with and without culling and
 * requires equal pixels.
 */
#include "Drawing/DrawQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr Size kView{100, 100};
// Two triangles that share the diagonal from lower-right to upper-left, which fits the corner
// order quadOf produces.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Opaque hides what lies under it, Nothing leaves the target unchanged, and Blends promises
// neither, so the queue has to keep it unless it is hidden or off the target.
enum class Kind { Opaque, Blends, Nothing };

// A shape named by its texture; an upright rectangle in view pixels, or turned by `degrees` about its centre.
struct QueuedShape {
    // Passed on as the texture, and so the only thing that identifies a shape after draining.
    unsigned int name;
    PixelBox box;
    Kind kind = Kind::Opaque;
    float degrees = 0;
    // The single colour the shape leaves on every pixel it covers; left empty for a picture of
    // many colours.
    std::optional<Color4B> paint = std::nullopt;
    // The part of the box that has anything to show, in fractions of its width and height from the
    // lower-left corner.
    std::optional<PixelBox> shownFraction = std::nullopt;
    // A single translucent colour laid over the whole box, which can be worked into a plain colour
    // below it.
    std::optional<Color4B> veil = std::nullopt;
    // The part of the box that is fully opaque, in the same fractions; with it even a blending
    // shape can hide things.
    std::optional<PixelBox> hiddenFraction = std::nullopt;
};

// Maps pixels to the range -1 to 1: on a 100-pixel side 0 becomes -1, 50 becomes 0 and 100 becomes
// 1. The vertex colour is plain white.
DrawVertex corner(float x, float y, float u, float v) {
    return {x * 2 / kView.width - 1, y * 2 / kView.height - 1, u, v, 255, 255, 255, 255};
}

// Corners lower-left, lower-right, upper-left, upper-right, the texture's (0, 0)..(1, 1) on them.
std::vector<DrawVertex> quadOf(const QueuedShape& queued) {
    const PixelBox& b = queued.box;
    const float cx = (b.minX + b.maxX) / 2, cy = (b.minY + b.maxY) / 2;
    const float turn = queued.degrees * 3.14159265f / 180, c = std::cos(turn), s = std::sin(turn);
    auto at = [&](float x, float y, float u, float v) {
        // The offset from the centre is what gets turned, so the shape stays in place. A box 40
        // wide and 60 high turned by 90 degrees ends up 60 wide and 40 high about the same centre.
        const float dx = x - cx, dy = y - cy;
        return corner(cx + dx * c - dy * s, cy + dx * s + dy * c, u, v);
    };
    return {at(b.minX, b.minY, 0, 0), at(b.maxX, b.minY, 1, 0), at(b.minX, b.maxY, 0, 1),
            at(b.maxX, b.maxY, 1, 1)};
}

void add(DrawQueue& queue, const QueuedShape& queued) {
    DrawState state;
    state.texture = queued.name;
    ShapeEffect effect;
    effect.hides = queued.kind == Kind::Opaque;
    effect.paint = queued.paint;
    effect.changesNothing = queued.kind == Kind::Nothing;
    effect.shownFraction = queued.shownFraction;
    effect.veil = queued.veil;
    effect.hiddenFraction = queued.hiddenFraction;
    // This quad is gone when add returns, long before the queue is drained.
    const std::vector<DrawVertex> quad = quadOf(queued);
    queue.add(state, quad, kQuadIndices, effect, kView);
}

struct Drawn {
    unsigned int name;
    std::vector<DrawVertex> vertices;
    Scissor scissor;
    BlendMode blend = BlendMode::Normal;
};

std::vector<Drawn> drain(DrawQueue& queue) {
    std::vector<Drawn> drawn;
    queue.drain([&](const DrawState& state, std::span<const DrawVertex> vertices, std::span<const uint16_t>) {
        // The vertices are copied so that the results can be examined after the drain is over.
        drawn.push_back({state.texture, {vertices.begin(), vertices.end()}, state.scissor, state.blend});
    });
    return drawn;
}

// Neighbouring entries with the same name become one, so a shape cut into four parts reads like a
// whole one: 1, 1, 1, 1, 2 gives 1, 2. A name that returns after another is listed again.
std::vector<unsigned int> namesOf(const std::vector<Drawn>& drawn) {
    std::vector<unsigned int> names;
    for (const Drawn& d : drawn)
        if (names.empty() || names.back() != d.name)
            names.push_back(d.name);
    return names;
}

struct ShowCase {
    std::string what;
    std::vector<QueuedShape> shapes;
    std::vector<unsigned int> drawn;
};

} // namespace

TEST(DrawQueueShows, OnlyWhatLaterOpaqueRectanglesLeaveVisibleInTheOrderDrawn) {
    const PixelBox middle{20, 20, 80, 80}, inner{30, 30, 70, 70};
    // Each row gives shapes in drawing order and the names that must remain. In the slight overlap
    // only 5 by 5 of the first shape's 900 pixels are covered, so it is kept. The square turned by
    // 30 degrees reaches about 13.7 pixels from its centre, to 36.3 and 63.7, still within 20 to
    // 80. An opaque part ending at 0.65 stops at row 65, so an inner box reaching 70 stays
    // visible.
    const std::vector<ShowCase> cases = {
        {"a later opaque rectangle hides one inside it", {{1, inner, Kind::Blends}, {2, middle}}, {2}},
        {"an earlier one hides nothing", {{1, middle}, {2, inner, Kind::Blends}}, {1, 2}},
        {"a translucent cover hides nothing", {{1, inner}, {2, middle, Kind::Blends}}, {1, 2}},
        {"hidden under hidden", {{1, inner}, {2, inner}, {3, middle}}, {3}},
        {"a slight overlap is left alone", {{1, {0, 0, 30, 30}}, {2, {25, 25, 60, 60}}}, {1, 2}},
        {"a turned cover hides nothing", {{1, inner, Kind::Blends}, {2, middle, Kind::Opaque, 45}}, {1, 2}},
        {"a turned shape goes when its bounds are hidden",
         {{1, {40, 40, 60, 60}, Kind::Blends, 30}, {2, middle}},
         {2}},
        {"a quarter turn still hides",
         {{1, {40, 30, 60, 70}, Kind::Blends}, {2, {30, 20, 70, 80}, Kind::Opaque, 90}},
         {2}},
        {"the opaque middle of a picture hides",
         {{1, inner, Kind::Blends},
          {2, {0, 0, 100, 100}, Kind::Blends, 0, {}, {}, {}, PixelBox{0.2f, 0.2f, 0.8f, 0.8f}}},
         {2}},
        {"but not past it",
         {{1, inner, Kind::Blends},
          {2, {0, 0, 100, 100}, Kind::Blends, 0, {}, {}, {}, PixelBox{0.2f, 0.2f, 0.8f, 0.65f}}},
         {1, 2}},
        {"off the target", {{1, {120, 0, 160, 50}, Kind::Blends}, {2, {-50, -50, -1, -1}, Kind::Blends}}, {}},
        {"changes nothing", {{1, inner, Kind::Nothing}, {2, {0, 0, 10, 10}, Kind::Blends}}, {2}},
        // The cover's edge pixel centres (10.5) are not surely its own: column 10 still shows.
        {"half-pixel edges", {{1, {10, 0, 50, 100}, Kind::Blends}, {2, {10.5f, 0, 50.5f, 100}}}, {1, 2}},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.what);
        DrawQueue queue;
        for (const QueuedShape& queued : c.shapes)
            add(queue, queued);
        EXPECT_EQ(namesOf(drain(queue)), c.drawn);
    }
}

TEST(DrawQueueShows, EverythingWhenCullingIsOff) {
    DrawQueue queue;
    queue.setCulling(false);
    // The three shapes would each be left out with culling on: one changes nothing, one could
    // become the clear colour and one lies off the target.
    add(queue, {1, {30, 30, 70, 70}, Kind::Nothing});
    add(queue, {2, {0, 0, 100, 100}, Kind::Opaque, 0, Color4B(1, 2, 3, 255)});
    add(queue, {3, {200, 200, 300, 300}});
    EXPECT_FALSE(queue.takeGround());
    const std::vector<Drawn> drawn = drain(queue);
    EXPECT_EQ(namesOf(drawn), (std::vector<unsigned int>{1, 2, 3}));
    // Four vertices mean that the shape also came through uncut, though the second one covers it.
    EXPECT_EQ(drawn[0].vertices.size(), 4u);
    EXPECT_EQ(queue.takeDropped(), 0);
}

// Every pixel centre of the shape is either surely the cover's or inside exactly one part, and each
// part's texture coordinates follow the shape's own mapping.
TEST(DrawQueueShows, PartlyHiddenShapesAreCutAlongWholePixels) {
    DrawQueue queue;
    add(queue, {1, {0.25f, 0.25f, 99.75f, 99.75f}, Kind::Blends});
    add(queue, {2, {20.3f, 30.6f, 60.7f, 70.2f}});
    const std::vector<Drawn> drawn = drain(queue);
    ASSERT_GE(drawn.size(), 2u);
    std::vector<PixelBox> parts;
    for (const Drawn& d : drawn) {
        if (d.name != 1)
            continue;
        // Corners 0 and 3 are the lower-left and upper-right ones, enough to describe an upright
        // part.
        const DrawVertex& low = d.vertices[0];
        const DrawVertex& high = d.vertices[3];
        // Undoes the mapping in corner: adding 1 and multiplying by 50 brings -1 to 1 back to 0 to
        // 100.
        PixelBox part{(low.x + 1) * 50, (low.y + 1) * 50, (high.x + 1) * 50, (high.y + 1) * 50};
        for (const DrawVertex& v : d.vertices) {
            // The shape starts at 0.25 and is 99.5 pixels wide, so a cut corner must have the
            // texture coordinate of that very spot, or the picture would shift or stretch.
            EXPECT_NEAR(v.u, ((v.x + 1) * 50 - 0.25f) / 99.5f, 1e-5);
            EXPECT_NEAR(v.v, ((v.y + 1) * 50 - 0.25f) / 99.5f, 1e-5);
        }
        parts.push_back(part);
    }
    // One part on each side of the hidden rectangle.
    EXPECT_EQ(parts.size(), 4u);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            const bool covered = cx > 20.3f && cx < 60.7f && cy > 30.6f && cy < 70.2f;
            // Counting the parts finds both gaps and overlaps. An overlap would matter because the
            // shape blends, and a pixel in two parts would be blended twice.
            int inParts = 0;
            for (const PixelBox& p : parts)
                inParts += cx > p.minX && cx < p.maxX && cy > p.minY && cy < p.maxY ? 1 : 0;
            ASSERT_EQ(inParts, covered ? 0 : 1) << "pixel " << x << ", " << y;
        }
    }
    // The cover surely paints columns 20-60 and rows 31-69.
    EXPECT_NEAR(queue.takeFilledPixels(), 99.5 * 99.5 - 41 * 39 + 40.4 * 39.6, 1e-2);
}

// The shape is drawn whole, under a scissor round the whole pixels whose centre may fall in its
// visible part.
TEST(DrawQueueShows, TransparentMarginsAreLeftOutByAScissorOfWholePixels) {
    // No scissor means that the shape is drawn without one; drawn is false where the shape must be
    // dropped altogether.
    struct Case {
        std::string what;
        PixelBox box;
        PixelBox fraction;
        std::optional<Scissor> scissor;
        bool drawn = true;
    };
    // For the shape with half-pixel edges, 0.75 of the height of 80 puts the lower limit at 70.5.
    // That is the centre of row 70, which counts, so rows 70 to 90 make 21 and columns 10 to 90
    // make 81. In the row that leaves out too little, a scissor would spare 3600 of 10000 pixels
    // and still none is set.
    const std::vector<Case> cases = {
        // Pixel 24's centre is outside 25..50, pixel 49's inside.
        {"a quarter", {0, 0, 100, 100}, {0.25f, 0.25f, 0.5f, 0.5f}, Scissor{true, 25, 25, 25, 25}},
        {"widened to whole pixels",
         {0, 0, 100, 100},
         {0.251f, 0.2f, 0.499f, 0.6f},
         Scissor{true, 25, 20, 25, 40}},
        {"a centre on the edge counts",
         {0, 0, 100, 100},
         {0.255f, 0.255f, 0.495f, 0.495f},
         Scissor{true, 25, 25, 25, 25}},
        {"round the shape's own edges",
         {10.5f, 10.5f, 90.5f, 90.5f},
         {0, 0.75f, 1, 1},
         Scissor{true, 10, 70, 81, 21}},
        {"all of it", {10.5f, 10.5f, 90.5f, 90.5f}, {0, 0, 1, 1}, std::nullopt},
        {"too little left out", {0, 0, 100, 100}, {0.1f, 0.1f, 0.9f, 0.9f}, std::nullopt},
        {"nothing shows", {0, 0, 100, 100}, {0.3f, 0.3f, 0.3f, 0.3f}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawQueue queue;
        add(queue, {1, c.box, Kind::Blends, 0, std::nullopt, c.fraction});
        const std::vector<Drawn> drawn = drain(queue);
        ASSERT_EQ(drawn.size(), c.drawn ? 1u : 0u);
        if (!c.drawn)
            continue;
        // The corners must be the original ones: hiding the margins is left to the scissor and
        // does not move the geometry.
        const std::vector<DrawVertex> whole = quadOf({1, c.box});
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(drawn[0].vertices[i].x, whole[i].x);
            EXPECT_EQ(drawn[0].vertices[i].y, whole[i].y);
        }
        // A row without a scissor expects the default value, which is what an untouched state
        // carries.
        EXPECT_EQ(drawn[0].scissor, c.scissor.value_or(Scissor{}));
    }
}

TEST(DrawQueueGround, TheLastShapePaintingTheWholeTargetBecomesTheClear) {
    const Color4B sky{10, 20, 30, 255};
    struct Case {
        std::string what;
        std::vector<QueuedShape> shapes;
        std::optional<Color4B> ground;
        std::vector<unsigned int> drawn;
    };
    // In the first row shape 1 lies under the full cover and vanishes with it, while shape 3 comes
    // later and is still drawn. Reaching past the edges is as good as fitting exactly, but missing
    // a single row, 99 of 100, is not enough.
    const std::vector<Case> cases = {
        {"one colour on all",
         {{1, {10, 10, 20, 20}}, {2, {0, 0, 100, 100}, Kind::Opaque, 0, sky}, {3, {5, 5, 9, 9}}},
         sky,
         {3}},
        {"past the edges", {{1, {-5, -5, 105, 105}, Kind::Opaque, 0, sky}}, sky, {}},
        {"a picture of many colours", {{1, {0, 0, 100, 100}}, {2, {5, 5, 9, 9}}}, std::nullopt, {1, 2}},
        {"not the whole target", {{1, {0, 0, 100, 99}, Kind::Opaque, 0, sky}}, std::nullopt, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawQueue queue;
        for (const QueuedShape& queued : c.shapes)
            add(queue, queued);
        // The ground is taken before draining, and the shape that supplied it is then absent from
        // what is drawn.
        EXPECT_EQ(queue.takeGround(), c.ground);
        EXPECT_EQ(namesOf(drain(queue)), c.drawn);
    }
}

TEST(FilledPixels, CountsTheAreaOnTheTarget) {
    struct Case {
        std::string what;
        QueuedShape shape;
        double area;
    };
    // Only the area within the target counts: a box from -10 to 10 keeps 10 by 10, and one from
    // -50 to 150 is cut to 100 by 100. Turning the 20 by 20 square by 45 degrees leaves its area
    // at 400, as its corners stay within the target.
    const std::vector<Case> cases = {
        {"inside", {1, {10, 10, 30, 40}}, 600},
        {"half off the left", {1, {-10, 0, 10, 10}}, 100},
        {"over every edge", {1, {-50, -50, 150, 150}}, 10000},
        {"outside", {1, {100, 0, 150, 50}}, 0},
        {"turned inside", {1, {40, 40, 60, 60}, Kind::Opaque, 45}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawVertex> quad = quadOf(c.shape);
        EXPECT_NEAR(filledPixels(quad, kQuadIndices, kView), c.area, 1e-2);
    }
}

namespace {

// Stands in for a target's blending: any mix will do as long as the queue's answer and the drawing
// agree, and this one tells under from over.
Color4B mixed(const Color4B& under, const Color4B& over) {
    // The order matters: 10 over 200 gives 657 modulo 256 = 145, while 200 over 10 gives 1037
    // modulo 256 = 13.
    auto channel = [](int u, int o) { return static_cast<uint8_t>((u * 3 + o * 5 + 7) % 256); };
    return {channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b), 255};
}

// The pixels a drained queue leaves, by a rasteriser that gives a pixel whose centre lies on an edge
// to the shape on one side (`lowEdges`: the shape whose box starts there) or the other. A shape
// named with a paint colour paints it, one with a veil mixes it in, any other mixes in a colour of
// its name; a part drawn without blending paints its vertices' colour.
std::vector<Color4B> pixelsOf(const std::vector<Drawn>& drawn, const std::vector<QueuedShape>& shapes,
                              bool lowEdges) {
    std::vector<Color4B> pixels(static_cast<std::size_t>(kView.width * kView.height), Color4B(0, 0, 0, 255));
    for (const Drawn& d : drawn) {
        // The result is used without a check, so every drawn name has to occur among the shapes.
        const QueuedShape& shape = *std::find_if(shapes.begin(), shapes.end(),
                                                 [&](const QueuedShape& q) { return q.name == d.name; });
        // Two opposite corners describe the box only while it is upright, so this must not be used
        // with turned shapes.
        const float minX = (std::min(d.vertices[0].x, d.vertices[3].x) + 1) * 50;
        const float maxX = (std::max(d.vertices[0].x, d.vertices[3].x) + 1) * 50;
        const float minY = (std::min(d.vertices[0].y, d.vertices[3].y) + 1) * 50;
        const float maxY = (std::max(d.vertices[0].y, d.vertices[3].y) + 1) * 50;
        auto inside = [&](float c, float low, float high) {
            // One end is included and the other is not, so two shapes that meet on a pixel centre
            // never both get it. With an edge at 30.5, pixel 30 goes to the shape that starts
            // there or to the one that ends there.
            return lowEdges ? c >= low && c < high : c > low && c <= high;
        };
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                if (!inside(x + 0.5f, minX, maxX) || !inside(y + 0.5f, minY, maxY))
                    continue;
                Color4B& pixel = pixels[static_cast<std::size_t>(y * 100 + x)];
                const DrawVertex& v = d.vertices[0];
                // Tested before the shape's own paint, because a merged part carries its new
                // colour in the vertices and the original paint would be out of date. One vertex
                // is enough, as such a part has a single colour.
                if (d.blend == BlendMode::Opaque)
                    pixel = Color4B(v.r, v.g, v.b, v.a);
                else if (shape.paint)
                    pixel = *shape.paint;
                else
                    pixel = mixed(pixel,
                                  shape.veil.value_or(Color4B(static_cast<uint8_t>(d.name * 40), 9, 9, 99)));
            }
    }
    return pixels;
}

struct FoldCase {
    std::string what;
    std::vector<QueuedShape> shapes;
    // Pixels drawn in all, against the same shapes drawn as they come.
    double filled;
    // The plain sum of all areas on the target, with nothing left out.
    double filledAsTheyCome;
};

} // namespace

// Where a translucent veil lies on a rectangle of one colour, the rectangle takes the colour the
// veil leaves and the veil is left out; every pixel ends as it would have.
TEST(DrawQueueVeils, AreFoldedIntoTheOneColourUnderThemWherePixelsEndTheSame) {
    const Color4B wall{200, 180, 150, 255}, floor{120, 90, 60, 255}, shadow{10, 10, 30, 190};
    const PixelBox whole{0, 0, 100, 100}, lower{0, 0, 100, 30};
    // In the second row the floor fills 3000 pixels and the picture 600. The veil is needed on the
    // 7000 pixels above the floor and on the 200 where the picture overlaps it. In the fourth row
    // column 0 and row 30 have their centres on an edge, so only 99 columns by 30 rows are merged.
    // In the last row the first veil saves its 5000 pixels and the second saves none.
    const std::vector<FoldCase> cases = {
        {"a veil over one colour is no veil",
         {{1, whole, Kind::Opaque, 0, wall}, {2, whole, Kind::Blends, 0, {}, {}, shadow}},
         10000,
         20000},
        {"a picture between keeps the veil over it",
         {{1, lower, Kind::Opaque, 0, floor},
          {2, {40, 20, 60, 50}, Kind::Blends},
          {3, whole, Kind::Blends, 0, {}, {}, shadow}},
         3000 + 600 + 7000 + 200,
         3000 + 600 + 10000},
        {"a veil over part of the colour",
         {{1, lower, Kind::Opaque, 0, floor}, {2, {10, 10, 50, 90}, Kind::Blends, 0, {}, {}, shadow}},
         3000 + 2400,
         3000 + 3200},
        {"edges between pixel centres stay veiled",
         {{1, {0, 0, 100, 30.5f}, Kind::Opaque, 0, floor},
          {2, {0.5f, 0, 100, 100}, Kind::Blends, 0, {}, {}, shadow}},
         3050 + 9950 - 30 * 99,
         3050 + 9950},
        {"a later picture over the fold is drawn as before",
         {{1, whole, Kind::Opaque, 0, wall},
          {2, whole, Kind::Blends, 0, {}, {}, shadow},
          {3, {20, 20, 40, 40}, Kind::Blends}},
         10000 + 400,
         20000 + 400},
        {"a second veil over a folded one is drawn as it comes",
         {{1, whole, Kind::Opaque, 0, wall},
          {2, {0, 0, 50, 100}, Kind::Blends, 0, {}, {}, shadow},
          {3, {25, 0, 75, 100}, Kind::Blends, 0, {}, {}, Color4B(250, 250, 250, 60)}},
         10000 + 5000,
         10000 + 5000 + 5000},
    };
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<Color4B>> frames;
        for (const bool culling : {false, true}) {
            DrawQueue queue;
            queue.setCulling(culling);
            // The queue gets the same mixing function that pixelsOf uses, or the merged colours
            // could not match the painted ones.
            queue.setBlender(mixed);
            for (const QueuedShape& queued : c.shapes)
                add(queue, queued);
            // The ground is not taken in this test, so a wall filling the target stays among the
            // drawn shapes and counts as filled.
            const std::vector<Drawn> drawn = drain(queue);
            EXPECT_NEAR(queue.takeFilledPixels(), culling ? c.filled : c.filledAsTheyCome, 1e-2);
            // The results are stored as culling off with high and low edges, then culling on with
            // high and low edges.
            for (const bool lowEdges : {false, true})
                frames.push_back(pixelsOf(drawn, c.shapes, lowEdges));
        }
        // Compares frame 0 with 2 and frame 1 with 3: the same edge rule without and with culling.
        // Both rules are tried because a renderer may give a centre on an edge to either side.
        for (std::size_t rule = 0; rule < 2; ++rule) {
            std::size_t differing = 0;
            for (std::size_t i = 0; i < frames[rule].size(); ++i)
                differing += frames[rule][i] == frames[rule + 2][i] ? 0 : 1;
            EXPECT_EQ(differing, 0u) << (rule ? "centres on an edge given to the low side"
                                              : "to the high side");
        }
    }
}

TEST(DrawQueueVeils, AreDrawnAsTheyComeWhenTheBlendIsNotKnown) {
    const std::vector<QueuedShape> shapes = {
        {1, {0, 0, 100, 100}, Kind::Opaque, 0, Color4B(1, 2, 3, 255)},
        {2, {0, 0, 100, 100}, Kind::Blends, 0, {}, {}, Color4B(9, 9, 9, 90)}};
    // Having no blender and having one that returns no colour must end alike, since in both cases
    // the merged colour is unknown.
    for (const bool withBlender : {false, true}) {
        SCOPED_TRACE(withBlender ? "the blender has no answer" : "no blender");
        DrawQueue queue;
        if (withBlender)
            queue.setBlender([](const Color4B&, const Color4B&) { return std::nullopt; });
        for (const QueuedShape& queued : shapes)
            add(queue, queued);
        const std::vector<Drawn> drawn = drain(queue);
        EXPECT_EQ(namesOf(drawn), (std::vector<unsigned int>{1, 2}));
        // The shape below was not rewritten as an unblended part, so it keeps its own colour and
        // the veil is still drawn on top.
        EXPECT_EQ(drawn[0].blend, BlendMode::Normal);
    }
}
