#pragma once

#include "Base/Types.h"
#include "Drawing/BlendMode.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace engine {

class GLProgramState;
class Node;
class Texture;

// What a node draws onto, without any GL: pictures and shapes placed by a transform from the node's
// space onto the target, and clips that cut what follows. The renderer implements it; batching,
// programs, targets and the stencil are its business. Nothing drawn here outlives the frame.
class Canvas {
public:
    // Cuts what is drawn until the matching popClip; drawn with a threshold below 1 only pixels
    // whose alpha is above it count, at 1 the stencil's whole shape does.
    using StencilDrawer = std::function<void(Canvas& canvas)>;

    virtual ~Canvas() = default;

    // The picture's rectangle `source` (picture pixels, x from the left, y from the top row) shown on
    // the rectangle `local`, its colour multiplied by `color`. A program replaces the standard one.
    virtual void drawPicture(Texture* texture, const Rect& source, const Rect& local,
                             const AffineTransform& transform, const Color4B& color,
                             BlendMode blend = BlendMode::Normal, GLProgramState* program = nullptr) = 0;
    virtual void drawSolidRect(const Rect& local, const AffineTransform& transform, const Color4B& color,
                               BlendMode blend = BlendMode::Normal) = 0;
    // Filled triangles of one colour: each three indices name the corners of one.
    virtual void drawTriangles(std::span<const Vec2> points, std::span<const uint16_t> indices,
                               const AffineTransform& transform, const Color4B& color) = 0;
    // The text as a white picture on transparent pixels (colour it when drawing); null for empty
    // text or when no font opens. Kept at least until the frame ends.
    virtual Texture* textPicture(const std::string& text, const std::string& fontName, int pixelSize,
                                 int wrapWidth) = 0;
    // A subtree drawn as the walk draws the scene, `transform` mapping its parent's space (stencils).
    virtual void drawTree(Node* node, const AffineTransform& transform) = 0;
    virtual void pushClip(StencilDrawer stencil, float alphaThreshold) = 0;
    virtual void popClip() = 0;
};

// Channels multiplied, 255 standing for one.
Color4B tinted(const Color4B& color, const Color4B& tint);
Color4B toColor4B(const Color4F& color);
// The node's displayed colour with its displayed opacity.
Color4B displayedColor4B(const Node& node);
// The whole picture, in picture pixels.
Rect wholePictureRect(const Texture& texture);

} // namespace engine
