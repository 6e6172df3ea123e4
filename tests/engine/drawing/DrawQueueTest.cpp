#include "Drawing/DrawQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr Size kView{100, 100};
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

enum class Kind { Opaque, Blends, Nothing };

// A shape named by its texture; an upright rectangle in view pixels, or turned by `degrees` about its centre.
struct QueuedShape {
    unsigned int name;
    PixelBox box;
    Kind kind = Kind::Opaque;
    float degrees = 0;
    std::optional<Color4B> paint = std::nullopt;
    std::optional<PixelBox> shownFraction = std::nullopt;
};

DrawVertex corner(float x, float y, float u, float v) {
    return {x * 2 / kView.width - 1, y * 2 / kView.height - 1, u, v, 255, 255, 255, 255};
}

// Corners lower-left, lower-right, upper-left, upper-right, the texture's (0, 0)..(1, 1) on them.
std::vector<DrawVertex> quadOf(const QueuedShape& queued) {
    const PixelBox& b = queued.box;
    const float cx = (b.minX + b.maxX) / 2, cy = (b.minY + b.maxY) / 2;
    const float turn = queued.degrees * 3.14159265f / 180, c = std::cos(turn), s = std::sin(turn);
    auto at = [&](float x, float y, float u, float v) {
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
    const std::vector<DrawVertex> quad = quadOf(queued);
    queue.add(state, quad, kQuadIndices, effect, kView);
}

struct Drawn {
    unsigned int name;
    std::vector<DrawVertex> vertices;
    Scissor scissor;
};

std::vector<Drawn> drain(DrawQueue& queue) {
    std::vector<Drawn> drawn;
    queue.drain([&](const DrawState& state, std::span<const DrawVertex> vertices, std::span<const uint16_t>) {
        drawn.push_back({state.texture, {vertices.begin(), vertices.end()}, state.scissor});
    });
    return drawn;
}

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
    add(queue, {1, {30, 30, 70, 70}, Kind::Nothing});
    add(queue, {2, {0, 0, 100, 100}, Kind::Opaque, 0, Color4B(1, 2, 3, 255)});
    add(queue, {3, {200, 200, 300, 300}});
    EXPECT_FALSE(queue.takeGround());
    const std::vector<Drawn> drawn = drain(queue);
    EXPECT_EQ(namesOf(drawn), (std::vector<unsigned int>{1, 2, 3}));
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
        const DrawVertex& low = d.vertices[0];
        const DrawVertex& high = d.vertices[3];
        PixelBox part{(low.x + 1) * 50, (low.y + 1) * 50, (high.x + 1) * 50, (high.y + 1) * 50};
        for (const DrawVertex& v : d.vertices) {
            EXPECT_NEAR(v.u, ((v.x + 1) * 50 - 0.25f) / 99.5f, 1e-5);
            EXPECT_NEAR(v.v, ((v.y + 1) * 50 - 0.25f) / 99.5f, 1e-5);
        }
        parts.push_back(part);
    }
    EXPECT_EQ(parts.size(), 4u);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            const bool covered = cx > 20.3f && cx < 60.7f && cy > 30.6f && cy < 70.2f;
            int inParts = 0;
            for (const PixelBox& p : parts)
                inParts += cx > p.minX && cx < p.maxX && cy > p.minY && cy < p.maxY ? 1 : 0;
            ASSERT_EQ(inParts, covered ? 0 : 1) << "pixel " << x << ", " << y;
        }
    }
    // The cover surely paints columns 20-60 and rows 31-69.
    EXPECT_NEAR(queue.takeFilledPixels(), 99.5 * 99.5 - 41 * 39 + 40.4 * 39.6, 1e-2);
}

// The shape is drawn whole, under a scissor round the whole pixels its visible part may touch (a
// pixel wider for rounding).
TEST(DrawQueueShows, TransparentMarginsAreLeftOutByAScissorOfWholePixels) {
    struct Case {
        std::string what;
        PixelBox box;
        PixelBox fraction;
        std::optional<Scissor> scissor;
        bool drawn = true;
    };
    const std::vector<Case> cases = {
        {"a quarter", {0, 0, 100, 100}, {0.25f, 0.25f, 0.5f, 0.5f}, Scissor{true, 24, 24, 27, 27}},
        {"widened to whole pixels",
         {0, 0, 100, 100},
         {0.251f, 0.2f, 0.499f, 0.6f},
         Scissor{true, 25, 19, 25, 42}},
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
        const std::vector<DrawVertex> whole = quadOf({1, c.box});
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(drawn[0].vertices[i].x, whole[i].x);
            EXPECT_EQ(drawn[0].vertices[i].y, whole[i].y);
        }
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
