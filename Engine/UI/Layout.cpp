/*
 * Paints an optional solid rectangle and, when clipping is on, pushes a clip of the same
 * rectangle, both taken from the content size at the time of the call.
 */
#include "UI/Layout.h"

#include "Drawing/Canvas.h"

namespace engine::ui {

bool Layout::init() {
    if (!Widget::init())
        return false;
    setAnchorPoint(Vec2());
    return true;
}

void Layout::copySpecialProperties(const Widget* source) {
    const auto* layout = dynamic_cast<const Layout*>(source);
    if (!layout)
        return;
    _backGroundColorType = layout->_backGroundColorType;
    _backGroundColor = layout->_backGroundColor;
    _backGroundColorOpacity = layout->_backGroundColorOpacity;
    // Goes through the virtual setter, so a subclass that overrides it also acts on the copied
    // value.
    setClippingEnabled(layout->_clippingEnabled);
}

void Layout::draw(Canvas& canvas, const AffineTransform& transform) const {
    if (_backGroundColorType != BackGroundColorType::SOLID)
        return;
    canvas.drawSolidRect({Vec2(), getContentSize()}, transform,
                         tinted(Color4B(_backGroundColor, _backGroundColorOpacity), displayedColor4B(*this)));
}

bool Layout::pushClip(Canvas& canvas, const AffineTransform& transform) const {
    if (!_clippingEnabled)
        return false;
    const Rect area{Vec2(), getContentSize()};
    // The opaque white rectangle marks the clip's shape. Area and transform are captured by value,
    // so the callback does not depend on this call's locals.
    canvas.pushClip(
        [area, transform](Canvas& target) {
            target.drawSolidRect(area, transform, {255, 255, 255, 255});
        },
        1.0f);
    return true;
}

} // namespace engine::ui
