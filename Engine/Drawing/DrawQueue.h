#pragma once

#include "Base/Types.h"
#include "Drawing/DrawBatch.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Whole pixels, both ends included; empty when last < first.
struct PixelSpan {
    int firstX = 0, lastX = -1, firstY = 0, lastY = -1;

    bool isEmpty() const { return lastX < firstX || lastY < firstY; }
    bool contains(const PixelSpan& o) const {
        return o.firstX >= firstX && o.lastX <= lastX && o.firstY >= firstY && o.lastY <= lastY;
    }
};

// A rectangle in a target's pixels, y up.
struct PixelBox {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The area, in pixels, of the triangles inside a viewport of that size (and inside `within`, when
// given); positions in clip space.
double filledPixels(std::span<const DrawVertex> vertices, std::span<const uint16_t> indices,
                    const Size& viewport, const PixelBox* within = nullptr);

// What the renderer knows of the pixels a shape leaves behind.
struct ShapeEffect {
    // Each pixel it touches ends up its own colour, whatever was there.
    bool hides = false;
    // And that colour is this one, on every pixel.
    std::optional<Color4B> paint;
    // It changes no pixel (drawn fully transparent with a blend that then keeps the target).
    bool changesNothing = false;
    // Of a quad drawn with a blend, the part that may change pixels, as fractions of its sides (x from
    // corner 0 to 1, y from corner 0 to 2): what lies outside is fully transparent.
    std::optional<PixelBox> shownFraction;
    // Of a quad drawn with a blend, a part whose pixels end up its own colour whatever was there, as
    // fractions of its sides like shownFraction.
    std::optional<PixelBox> hiddenFraction;
    // Drawn in this translucent colour with a picture white all over and the standard blend: over
    // pixels of one colour it leaves pixels of one colour.
    std::optional<Color4B> veil;
};

// Holds one stretch of shapes drawn on one target under one clip and hands on only what shows: a
// shape under later ones that hide what it covers (axis-aligned, drawn without blending or fully
// opaque, or the fully opaque part of a picture) is dropped when wholly hidden and cut to the parts that show
// otherwise, along whole pixel edges so that no pixel changes; so is one off the target or one that changes
// nothing, and a picture's transparent margins are left out by a scissor. Where a veil lies on a rectangle of
// one colour with nothing between them, the rectangle is drawn there in the colour the veil leaves and the
// veil is not. What is kept goes on in the order drawn. The owner drains it before anything that
// changes which pixels a shape reaches (the target, the stencil) or reads pixels back.
class DrawQueue {
public:
    using Sink = std::function<void(const DrawState& state, std::span<const DrawVertex> vertices,
                                    std::span<const uint16_t> indices)>;
    // The bytes a veil of colour `veil` leaves on a pixel of colour `under`, exactly as the target
    // blends them; nothing when that is not known.
    using Blender = std::function<std::optional<Color4B>(const Color4B& under, const Color4B& veil)>;

    void add(const DrawState& state, std::span<const DrawVertex> vertices, std::span<const uint16_t> indices,
             const ShapeEffect& effect, const Size& viewport);
    // On a target just cleared: when a shape paints the whole target one colour, it and all before it
    // are dropped and the colour is returned, for the clear to paint instead.
    std::optional<Color4B> takeGround();
    // Hands the shapes that show to the sink in their order and forgets them all.
    void drain(const Sink& sink);
    void setCulling(bool culling) { _culling = culling; }
    // Without one, veils are drawn as they come.
    void setBlender(Blender blender) { _blender = std::move(blender); }

    // Pixels of the shapes handed on, and shapes dropped, since the last take.
    double takeFilledPixels();
    int takeDropped();

private:
    struct Shape {
        DrawState state;
        std::size_t firstVertex, vertexCount, firstIndex, indexCount;
        Size viewport;
        ShapeEffect effect;
        // Every pixel the shape may touch, on the target.
        PixelSpan reach;
        // Pixels it surely paints over; empty unless it hides.
        PixelSpan hidden;
        // An upright quad of one colour: its rectangle on the target, which may be cut.
        std::optional<PixelBox> box;
        // The whole pixels of the box that may change, when fewer: drawn under a scissor, which
        // rasterises the rest exactly as the whole shape would.
        std::optional<PixelBox> shown;
    };
    // A part of a shape's box; a repainted one is drawn in one colour, as the state says.
    struct Part {
        PixelBox box;
        std::optional<DrawState> repaintState = std::nullopt;
        Color4B repaintColour = Color4B();
    };
    // What of a shape is drawn: all of it, nothing, or the listed parts of its box.
    struct Shown {
        bool any = true;
        bool cut = false;
        std::vector<Part> parts;
    };

    void leaveOutMargins(Shape& shape, std::span<const Vec2> points, const PixelBox& fraction);
    std::vector<Shown> foldedVeils() const;
    void foldVeil(std::size_t veil, std::vector<Shown>& shown) const;
    void visibleParts(std::vector<Shown>& shown) const;
    void emitPart(const Shape& shape, const Part& part, const Sink& sink);
    void emit(const Shape& shape, std::span<const DrawVertex> vertices, std::span<const uint16_t> indices,
              const Sink& sink);
    void forget();

    std::vector<Shape> _shapes;
    std::vector<DrawVertex> _vertices;
    std::vector<uint16_t> _indices;
    bool _culling = true;
    Blender _blender;
    double _filledPixels = 0;
    int _dropped = 0;
};

} // namespace engine
