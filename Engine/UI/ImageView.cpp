/*
 * Shows a single picture stretched over the widget's content rectangle, with getPictureSize
 * offering the picture's own size to the size update that follows a load.
 */
#include "UI/ImageView.h"

#include "Drawing/Canvas.h"

namespace engine::ui {

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    ImageView* view = create();
    if (view)
        view->loadTexture(file, type);
    return view;
}

bool ImageView::init() {
    if (!Widget::init())
        return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    // The size is updated only when load reports true; otherwise the content size stays as it was.
    if (_picture.load(file, type, getContentSize(), getName()))
        updateContentSize();
}

std::optional<Size> ImageView::getPictureSize() const {
    if (_picture.isEmpty())
        return std::nullopt;
    return _picture.getSize();
}

void ImageView::copySpecialProperties(const Widget* source) {
    // Copies the picture only from another ImageView.
    if (const auto* view = dynamic_cast<const ImageView*>(source))
        _picture = view->_picture;
}

void ImageView::draw(Canvas& canvas, const AffineTransform& transform) const {
    _picture.draw(canvas, {Vec2(), getContentSize()}, transform, displayedColor4B(*this));
}

} // namespace engine::ui
