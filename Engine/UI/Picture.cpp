/*
 * Finds the texture and the rectangle for a picture name, and draws that part of the texture.
 */
#include "UI/Picture.h"

#include "Base/Log.h"
#include "Drawing/Canvas.h"
#include "Render/SpriteFrame.h"
#include "Render/SpriteFrameCache.h"
#include "Render/TextureCache.h"

namespace engine::ui {

bool Picture::load(const std::string& file, TextureResType type, Size sizeHint, const std::string& owner) {
    // A refused name leaves the picture loaded before in place.
    if (file.empty()) {
        log("Picture: empty picture name refused on \"%s\"", owner.c_str());
        return false;
    }
    SpriteFrame* frame =
        type == TextureResType::PLIST ? SpriteFrameCache::getInstance().getSpriteFrameByName(file) : nullptr;
    // A sheet frame uses its part of a shared texture; a file uses the whole texture.
    if (frame) {
        _texture = RefPtr<Texture>(frame->getTexture());
        _rect = frame->getRect();
    } else {
        Texture* texture = TextureCache::getInstance().addImage(file, sizeHint);
        _texture = RefPtr<Texture>(texture);
        _rect = Rect(Vec2(), texture->getContentSize());
    }
    // The type kept is the one asked for, even when a frame name fell back to a file.
    _file = file;
    _resType = type;
    return true;
}

void Picture::draw(Canvas& canvas, const Rect& local, const AffineTransform& transform,
                   const Color4B& tint) const {
    if (_texture)
        canvas.drawPicture(_texture.get(), _rect, local, transform, tint);
}

} // namespace engine::ui
