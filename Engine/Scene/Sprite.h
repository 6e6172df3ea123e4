#pragma once

#include "Render/GLProgramState.h"
#include "Scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture;

// A node showing a texture or a piece of one. Content size is the picture's size; anchored at its
// centre. Retains its texture, which therefore counts as used for the texture cache. Plain nodes'
// rules apply: no opacity or colour cascade.
class Sprite : public Node {
public:
    // Null (and a log line) for an empty name; a missing file shows its placeholder.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    Texture* getTexture() const { return _texture.get(); }
    // In texture pixels, x from the left edge and y from the top row, as in SpriteFrame.
    const Rect& getTextureRect() const { return _textureRect; }
    // The whole texture; null is refused.
    void setTexture(Texture* texture);
    void setSpriteFrame(SpriteFrame* frame);
    // A custom program with its uniform values; null draws with the standard program.
    void setGLProgramState(GLProgramState* state) { _programState = state; }
    GLProgramState* getGLProgramState() const { return _programState.get(); }

    void draw(Canvas& canvas, const AffineTransform& transform) const override;

protected:
    Sprite() = default;
    bool init() override;

private:
    static Sprite* createShowing(Texture* texture, const Rect& rect);
    void show(Texture* texture, const Rect& rect);

    RefPtr<Texture> _texture;
    Rect _textureRect;
    RefPtr<GLProgramState> _programState;
};

} // namespace engine
