/*
 * Builds sprites from a file, a texture or a sprite frame and draws them. The create functions and
 * the setters both reduce their source to a texture and a rectangle, and both paths end in show,
 * which keeps the texture, rectangle and content size in step. Drawing then maps that rectangle
 * onto the content size.
 */
#include "Scene/Sprite.h"

#include "Base/Log.h"
#include "Drawing/Canvas.h"
#include "Render/SpriteFrame.h"
#include "Render/Texture.h"
#include "Render/TextureCache.h"

namespace engine {

bool Sprite::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Sprite* Sprite::createShowing(Texture* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    if (!sprite->init()) {
        // A failed sprite is given up at once; a good one goes to the autorelease pool, so the
        // caller does not release it.
        sprite->release();
        return nullptr;
    }
    sprite->show(texture, rect);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    Texture* texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        log("Sprite::create: no picture for \"%s\"", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) {
        log("Sprite::createWithTexture: null texture");
        return nullptr;
    }
    return createShowing(texture, Rect(Vec2(), texture->getContentSize()));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::createWithSpriteFrame: null frame");
        return nullptr;
    }
    return createShowing(frame->getTexture(), frame->getRect());
}

void Sprite::setTexture(Texture* texture) {
    // Refusing null leaves the current picture in place.
    if (!texture) {
        log("Sprite::setTexture: null texture refused on \"%s\"", getName().c_str());
        return;
    }
    show(texture, Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::setSpriteFrame: null frame refused on \"%s\"", getName().c_str());
        return;
    }
    show(frame->getTexture(), frame->getRect());
}

void Sprite::show(Texture* texture, const Rect& rect) {
    _texture = RefPtr<Texture>(texture);
    _textureRect = rect;
    // Replaces any size set earlier. A size set after this stretches the picture, because draw
    // fills the content size.
    setContentSize(rect.size);
}

void Sprite::draw(Canvas& canvas, const AffineTransform& transform) const {
    if (_texture)
        canvas.drawPicture(_texture.get(), _textureRect, {Vec2(), getContentSize()}, transform,
                           displayedColor4B(*this), BlendMode::Normal, _programState.get());
}

} // namespace engine
