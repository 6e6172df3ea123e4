#include "UI/Layout.h"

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
    setClippingEnabled(layout->_clippingEnabled);
}

} // namespace engine::ui
