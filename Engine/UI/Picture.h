#pragma once

#include "Base/Ref.h"
#include "Base/Types.h"
#include "Render/Texture.h"

#include <string>

namespace engine {
class Canvas;
}

namespace engine::ui {

// Where a picture name is looked up: a file, or a frame of a loaded sprite sheet.
enum class TextureResType { LOCAL, PLIST };

// What an image widget shows: a texture, the rectangle of it in use (texture pixels, y from the top
// row, as in SpriteFrame) and the name it was loaded under. Copying shares the texture.
class Picture {
public:
    // A frame name that no loaded sheet has falls back to a file of that name (sheets are optional
    // in our data). Missing files show their placeholder, sized by sizeHint when the manifest has no
    // size. False (and a log line naming the file and `owner`) for an empty name.
    bool load(const std::string& file, TextureResType type, Size sizeHint, const std::string& owner);

    bool isEmpty() const { return !_texture; }
    Texture* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    Size getSize() const { return _rect.size; }
    const std::string& getFile() const { return _file; }
    TextureResType getResType() const { return _resType; }

    // Shows the picture stretched onto `local`; an empty picture draws nothing.
    void draw(Canvas& canvas, const Rect& local, const AffineTransform& transform, const Color4B& tint) const;

private:
    RefPtr<Texture> _texture;
    Rect _rect;
    std::string _file;
    TextureResType _resType = TextureResType::LOCAL;
};

} // namespace engine::ui
