/*
 * Limits children to the area of a stencil node, both for drawing and for point tests. pushClip
 * hands the canvas a function that draws the stencil, while containsWorldPoint works the same
 * limit out from the stencil's rectangle and, for sprites, its texture's alpha.
 */
#include "Scene/ClippingNode.h"

#include "Drawing/Canvas.h"
#include "Render/Texture.h"
#include "Scene/Sprite.h"

#include <cmath>

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

bool ClippingNode::containsWorldPoint(const Vec2& worldPoint) const {
    if (!_stencil)
        return true;
    AffineTransform stencilToWorld = getNodeToWorldTransform() * _stencil->getNodeToParentTransform();
    // A stencil scaled to nothing has no inverse and covers no point.
    if (!stencilToWorld.isInvertible())
        return false;
    Vec2 local = stencilToWorld.inverse().apply(worldPoint);
    const Size& size = _stencil->getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(local))
        return false;
    const auto* sprite = dynamic_cast<const Sprite*>(_stencil.get());
    if (_alphaThreshold >= 1.0f || !sprite || !sprite->getTexture() || size.width <= 0 || size.height <= 0)
        return true;
    // The sprite's rectangle of its texture, y from the top row.
    const Rect& rect = sprite->getTextureRect();
    // With a texture rectangle from x 10, 40 wide, a point halfway across the stencil reads column
    // 10 + 0.5 * 40 = 30.
    int column = static_cast<int>(std::floor(rect.origin.x + local.x / size.width * rect.size.width));
    int row = static_cast<int>(std::floor(rect.origin.y + (1.0f - local.y / size.height) * rect.size.height));
    // A point on the far edge would land one past the last column or row.
    column = std::min(column, static_cast<int>(rect.getMaxX()) - 1);
    row = std::min(row, static_cast<int>(rect.getMaxY()) - 1);
    return static_cast<float>(sprite->getTexture()->getPixel(column, row).a) / 255.0f > _alphaThreshold;
}

bool ClippingNode::pushClip(Canvas& canvas, const AffineTransform& transform) const {
    if (!_stencil)
        return false;
    // The captured reference keeps the stencil alive for as long as the canvas holds the function.
    canvas.pushClip(
        [stencil = _stencil, transform](Canvas& target) { target.drawTree(stencil.get(), transform); },
        _alphaThreshold);
    return true;
}

} // namespace engine
