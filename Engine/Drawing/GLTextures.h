#pragma once

#include "Base/Types.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Texture;
class TextRasterizer;

// The GL side of textures: uploads a texture's pixels when it makes its GL object (then the texture may
// let its CPU copy go), applies its filtering, frees its GL object when the texture dies or the context
// goes. For a developer, placeholders without a glyph can get their picture's base name written into
// the uploaded pixels (the CPU pixels stay as generated, so hit tests and pixel reads do not see the
// label); in play they show no text. Render-target textures live on the GPU only. A dirty texture
// with a GL object gets its filtering again, not its pixels.
class GLTextures {
public:
    explicit GLTextures(TextRasterizer& labels);
    ~GLTextures();
    GLTextures(const GLTextures&) = delete;
    GLTextures& operator=(const GLTextures&) = delete;

    // The GL name to draw the texture with; needs a current context.
    unsigned int prepare(Texture* texture);
    // 1 x 1 white: what untextured shapes draw with.
    unsigned int white();
    // A texture whose GL object the caller created (a render target).
    void adoptRenderTarget(Texture* texture, unsigned int glName);
    bool isRenderTarget(const Texture* texture) const { return _renderTargets.count(texture) > 0; }
    // Every pixel of its last upload had full alpha.
    bool isOpaque(const Texture* texture) const { return _opaque.count(texture) > 0; }
    // The one colour of every pixel of its last upload, if there is one.
    std::optional<Color4B> uniformColor(const Texture* texture) const;
    // The smallest rectangle holding every pixel of its last upload that is not fully transparent
    // (picture pixels, rows top-down), empty when none is; nothing when not measured (render targets).
    std::optional<Rect> visibleRect(const Texture* texture) const;
    // The largest rectangle of its last upload whose pixels all have full alpha (picture pixels, rows
    // top-down); nothing when there is none or it was not measured.
    std::optional<Rect> opaqueRect(const Texture* texture) const;

    // The context is gone: forget every GL name without calling GL.
    void forgetAll();

    // Placeholders uploaded from now on carry their picture's name; off by default.
    void setShowPictureNames(bool show) { _showPictureNames = show; }

private:
    void upload(Texture* texture);
    void release(Texture* texture);

    TextRasterizer& _labels;
    std::unordered_set<Texture*> _live;
    std::unordered_set<const Texture*> _renderTargets;
    std::unordered_set<const Texture*> _opaque;
    std::unordered_map<const Texture*, Color4B> _uniform;
    std::unordered_map<const Texture*, Rect> _visible;
    std::unordered_map<const Texture*, Rect> _opaqueInside;
    unsigned int _white = 0;
    bool _showPictureNames = false;
};

} // namespace engine
