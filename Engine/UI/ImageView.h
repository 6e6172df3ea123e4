#pragma once

#include "UI/Picture.h"
#include "UI/Widget.h"

#include <string>

namespace engine::ui {

// A picture from a file or a sheet frame. By default the size follows the picture; with
// ignoreContentAdaptWithSize(false) the set size is kept and the picture stretched to it.
class ImageView : public Widget {
public:
    ENGINE_CREATE_FUNC(ImageView)
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // A placeholder for a missing file is sized by the current content size when it has one.
    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    // The name of the picture shown, as it was loaded; empty before any.
    const std::string& getRenderFile() const { return _picture.getFile(); }
    const Picture& getPicture() const { return _picture; }

    void draw(Canvas& canvas, const AffineTransform& transform) const override;

protected:
    ImageView() = default;
    std::optional<Size> getPictureSize() const override;
    Widget* createCloneInstance() const override { return ImageView::create(); }
    void copySpecialProperties(const Widget* source) override;

private:
    Picture _picture;
};

} // namespace engine::ui
