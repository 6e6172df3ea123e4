#pragma once

#include "Scene/Node.h"

namespace engine {

// Shows its children only where its stencil is drawn. The stencil is a node outside the tree,
// placed in the clipping node's space. With an alpha threshold below 1 only the stencil's pixels
// whose alpha is above the threshold let children through (threshold 0: every painted pixel);
// at 1 (the default) the stencil's whole shape does. Clipping nodes nest: children of an inner
// one show where both stencils allow.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);

    Node* getStencil() const { return _stencil.get(); }
    void setStencil(Node* stencil) { _stencil = stencil; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }

    // True when children drawn at this world point would show: inside the stencil's content
    // rectangle, and for a picture stencil (a sprite) with a threshold below 1, on a pixel whose
    // alpha is above it. Without a stencil nothing is cut.
    bool containsWorldPoint(const Vec2& worldPoint) const;
    bool clipsChildrenAt(const Vec2& worldPoint) const override { return !containsWorldPoint(worldPoint); }

    bool pushClip(Canvas& canvas, const AffineTransform& transform) const override;

protected:
    ClippingNode() = default;

private:
    RefPtr<Node> _stencil;
    float _alphaThreshold = 1.0f;
};

} // namespace engine
