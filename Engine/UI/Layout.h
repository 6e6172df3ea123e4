#pragma once

#include "UI/Widget.h"

namespace engine::ui {

// A panel: a container with no background or a solid colour at its own opacity. Anchored at its
// lower-left corner; clipping is off by default.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    ENGINE_CREATE_FUNC(Layout)
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { _backGroundColorType = type; }
    BackGroundColorType getBackGroundColorType() const { return _backGroundColorType; }
    void setBackGroundColor(const Color3B& color) { _backGroundColor = color; }
    const Color3B& getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { _backGroundColorOpacity = opacity; }
    std::uint8_t getBackGroundColorOpacity() const { return _backGroundColorOpacity; }

    // Children are cut to the panel's rectangle, for drawing and for touches.
    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    bool clipsChildrenAt(const Vec2& worldPoint) const override {
        return _clippingEnabled && !hitTest(worldPoint);
    }

    // A solid background under the children; with clipping on, the panel's rectangle is the clip.
    void draw(Canvas& canvas, const AffineTransform& transform) const override;
    bool pushClip(Canvas& canvas, const AffineTransform& transform) const override;

protected:
    Layout() = default;
    Widget* createCloneInstance() const override { return Layout::create(); }
    void copySpecialProperties(const Widget* source) override;

private:
    BackGroundColorType _backGroundColorType = BackGroundColorType::NONE;
    Color3B _backGroundColor = Color3B::WHITE;
    std::uint8_t _backGroundColorOpacity = 255;
    bool _clippingEnabled = false;
};

} // namespace engine::ui
