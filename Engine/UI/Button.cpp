/*
 * Draws one of three pictures with a title over it, choosing the picture afresh on each draw from
 * the enabled flag and the highlight state. The load methods fill the pictures through loadInto,
 * and only the normal one reports a size through getPictureSize and triggers a size update.
 * Cloning copies pictures, flag and title in copySpecialProperties.
 */
#include "UI/Button.h"

#include "Drawing/Canvas.h"

namespace engine::ui {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    if (button)
        button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    if (!Widget::init())
        return false;
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    _title.horizontalAlignment = TextHAlignment::CENTER;
    _title.verticalAlignment = TextVAlignment::CENTER;
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    // The normal picture goes first: it updates the content size, which loadInto then hands to the
    // loads of the other two.
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    loadInto(_normal, file, type);
    updateContentSize();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
    loadInto(_pressed, file, type);
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    loadInto(_disabled, file, type);
}

void Button::loadInto(Picture& picture, const std::string& file, TextureResType type) {
    if (!file.empty())
        picture.load(file, type, getContentSize(), getName());
}

const Picture& Button::getCurrentPicture() const {
    // Disabled wins over highlighted. If the wanted picture is empty the normal one is returned,
    // which may itself be empty when nothing was loaded.
    const Picture& wanted = !_enabled ? _disabled : isHighlighted() ? _pressed : _normal;
    return wanted.isEmpty() ? _normal : wanted;
}

void Button::setEnabled(bool enabled) {
    _enabled = enabled;
    setTouchEnabled(enabled);
}

std::optional<Size> Button::getPictureSize() const {
    if (_normal.isEmpty())
        return std::nullopt;
    return _normal.getSize();
}

void Button::copySpecialProperties(const Widget* source) {
    // A source that is not a Button leaves this one unchanged.
    const auto* button = dynamic_cast<const Button*>(source);
    if (!button)
        return;
    _normal = button->_normal;
    _pressed = button->_pressed;
    _disabled = button->_disabled;
    _enabled = button->_enabled;
    _title = button->_title;
}

void Button::draw(Canvas& canvas, const AffineTransform& transform) const {
    const Rect content{Vec2(), getContentSize()};
    const Color4B tint = displayedColor4B(*this);
    getCurrentPicture().draw(canvas, content, transform, tint);
    // Works on a copy because draw is const; whatever alignment _title holds, the drawn title is
    // centred.
    TextProperties title = _title;
    title.horizontalAlignment = TextHAlignment::CENTER;
    title.verticalAlignment = TextVAlignment::CENTER;
    drawText(canvas, title, content.size, getAnchorPoint(), transform, tint);
}

} // namespace engine::ui
