#pragma once

#include "Base/Ref.h"
#include "Base/Types.h"
#include "Render/Texture.h"

namespace engine {

// A named piece of a sprite sheet: its texture and a rectangle in it. The rectangle is in texture
// pixels measured like the image's rows: x from the left edge, y from the top row. Frames are
// neither trimmed nor rotated, so a sprite showing one is rect-sized. Holds its texture, which thus
// counts as used for the texture cache.
class SpriteFrame : public Ref {
public:
    // Null (and a log line) without a texture or with a rect outside it.
    static SpriteFrame* create(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }

private:
    SpriteFrame(Texture* texture, const Rect& rect) : _texture(texture), _rect(rect) {}

    RefPtr<Texture> _texture;
    Rect _rect;
};

} // namespace engine
