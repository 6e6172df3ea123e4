/*
 * Turns what nodes draw into clip-space vertices and issues them as GL calls, deferred in two
 * stages. Pictures, rectangles and triangles go through submit into _queue, which leaves out
 * hidden shapes; flushDraws then moves the rest into _batch and sends them. Because of the delay,
 * beginTarget, endTarget and drawStencilPass flush before they change the framebuffer, colour mask
 * or stencil state. _targets is a stack with the window at the bottom, so each beginTarget needs
 * its endTarget. Everything cached by GL name lasts only from onContextCreated to onContextLost.
 */
#include "Drawing/Renderer.h"

#include "Base/Log.h"
#include "Render/GLProgram.h"
#include "Render/GLProgramState.h"
#include "Render/Image.h"
#include "Render/ProgramCache.h"
#include "Render/Texture.h"
#include "Scene/Director.h"
#include "Scene/RenderTexture.h"
#include "Scene/Scene.h"
#include "Scene/TransitionFade.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Stencil values are 8 bits and GL_INCR stops at 255, so a deeper level could no longer be told
// from the one above it.
constexpr int kMaxClipDepth = 255;
// Colour pairs a fade's veil goes through are many: the probe's answers are kept up to this many.
constexpr std::size_t kMostVeiledColours = 4096;
// Corners come as lower-left, lower-right, upper-left, upper-right (see submitQuad); the two
// triangles share the diagonal between 1 and 2.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Design (or picture) units to clip space: (0, 0) .. (w, h) onto (-1, -1) .. (1, 1).
AffineTransform projectionFor(float width, float height) {
    // With a width of 800, x = 600 gives 600 * 2 / 800 - 1 = 0.5.
    return {2.0f / width, 0, 0, 2.0f / height, -1.0f, -1.0f};
}

DrawVertex vertexAt(const AffineTransform& toClip, float x, float y, float u, float v, const Color4B& color) {
    // Positions are transformed on the CPU, so shapes of different nodes need no transform in
    // their draw state and can share a draw call.
    Vec2 p = toClip.apply({x, y});
    return {p.x, p.y, u, v, color.r, color.g, color.b, color.a};
}

// The part x0..x1, y0..y1 of `source` (picture pixels, rows top-down) as fractions of its sides, x to
// the right and y up.
PixelBox fractionOf(const Rect& source, float x0, float y0, float x1, float y1) {
    const float w = source.size.width, h = source.size.height;
    // For a source at (10, 20) sized 100 x 50, the part x 10..60, y 20..30 gives left 0, right
    // 0.5, bottom (70 - 30) / 50 = 0.8 and top 1: the first ten rows are the upper fifth. Callers
    // have ruled out sides of zero.
    return PixelBox{(x0 - source.getMinX()) / w, (source.getMaxY() - y1) / h, (x1 - source.getMinX()) / w,
                    (source.getMaxY() - y0) / h};
}

// Fully transparent pixels change nothing under a blend: the part of `source` holding the picture's
// other pixels and one pixel around them (all that linear filtering reaches), as fractions of its
// sides, x to the right and y up. Nothing when all of it may show; an empty part when none does.
std::optional<PixelBox> visibleFraction(const std::optional<Rect>& visible, const Rect& source) {
    // No measurement means any pixel may show, so the whole shape has to count.
    if (!visible || source.size.width <= 0 || source.size.height <= 0)
        return std::nullopt;
    // A measured but empty rectangle: the whole picture is transparent.
    if (visible->size.width <= 0)
        return PixelBox{};
    // Visible columns 10..20 in a source 0..32 become 9..21; the source's own edges cap the extra
    // pixel.
    const float x0 = std::max(source.getMinX(), visible->getMinX() - 1);
    const float x1 = std::min(source.getMaxX(), visible->getMaxX() + 1);
    const float y0 = std::max(source.getMinY(), visible->getMinY() - 1);
    const float y1 = std::min(source.getMaxY(), visible->getMaxY() + 1);
    // The picture has visible pixels, but none within reach of this source, as when it is one part
    // of a larger sheet.
    if (x1 <= x0 || y1 <= y0)
        return PixelBox{};
    if (x0 == source.getMinX() && x1 == source.getMaxX() && y0 == source.getMinY() && y1 == source.getMaxY())
        return std::nullopt;
    return fractionOf(source, x0, y0, x1, y1);
}

// Of a picture drawn with the standard blend and full alpha, the part of `source` whose pixels end up
// the picture's own colour whatever was under them: linear filtering reaches a pixel into the picture's
// other pixels, so the opaque rectangle loses one on each side but at the picture's own edges (clamped
// there). Fractions of its sides, x to the right and y up, as visibleFraction gives them.
std::optional<PixelBox> opaqueFraction(const std::optional<Rect>& opaque, const Rect& source,
                                       const Size& picture) {
    if (!opaque || source.size.width <= 0 || source.size.height <= 0)
        return std::nullopt;
    // In a picture 64 wide, opaque columns 0..40 become 0..39: 0 is the picture's edge and stays,
    // 40 is not and moves in.
    auto inset = [](float edge, float border, float by) { return edge == border ? edge : edge + by; };
    const float x0 = std::max(source.getMinX(), inset(opaque->getMinX(), 0, 1));
    const float x1 = std::min(source.getMaxX(), inset(opaque->getMaxX(), picture.width, -1));
    const float y0 = std::max(source.getMinY(), inset(opaque->getMinY(), 0, 1));
    const float y1 = std::min(source.getMaxY(), inset(opaque->getMaxY(), picture.height, -1));
    // Thin rectangles vanish here: 10..12 shrinks to 11..11. Nothing means "hides nothing",
    // whereas in visibleFraction it means "all may show".
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return fractionOf(source, x0, y0, x1, y1);
}
} // namespace

// Never destroyed: nodes released at exit (the autorelease pool's last drain) still reach it.
Renderer& Renderer::getInstance() {
    static auto* instance = new Renderer();
    return *instance;
}

Renderer::Renderer() {
    // Lets the queue ask what colour a veil leaves. The captured pointer stays valid because the
    // single instance is neither copied nor destroyed.
    _queue.setBlender([this](const Color4B& under, const Color4B& veil) { return veiled(under, veil); });
}

void Renderer::onContextCreated() {
    _hasContext = true;
    // These settings belong to the context, so each new one needs them again. With the depth test
    // off, draw order alone decides what lies on top.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (GLuint slot = 0; slot < 3; ++slot)
        glEnableVertexAttribArray(slot);
    GLint red = 0, green = 0, blue = 0;
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    // The probe blends in 8 bits a channel; a window with 5 or 6 would round differently, and a
    // predicted veil colour would not match a drawn one.
    _probeMatchesTargets = red == 8 && green == 8 && blue == 8;
}

// The GL names died with the context, so they are dropped without any delete calls; a later
// context could hand out the same numbers for other objects.
void Renderer::onContextLost() {
    _hasContext = false;
    _textures.forgetAll();
    _texts.clear();
    _programs.forgetAll();
    _framebuffers.clear();
    _targets.clear();
    _clips.clear();
    _probe = Probe{};
    // These answers came from the old context's arithmetic, which the next one need not share.
    _veiledColours.clear();
}

bool Renderer::upload(Texture* texture) {
    if (!_hasContext || !texture || (texture->getGLName() && !texture->isDirty()))
        return false;
    _textures.prepare(texture);
    return true;
}

void Renderer::install() {
    Director::getInstance()->setDrawHook([this](Scene* scene) { drawScene(scene); });
}

WindowHooks Renderer::windowHooks() {
    return {[this] { onContextCreated(); }, [this] { onContextLost(); },
            [this](const Size& frame) {
                // Kept here for the window's viewport and for the size of readFrame's image.
                _frameSize = frame;
                Director::getInstance()->setFrameSize(frame);
            }};
}

// --- targets

void Renderer::bindTarget(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    // Viewport and stencil test are context state, not part of a framebuffer, so switching targets
    // must restore both. At depth 2 only pixels whose stencil is exactly 2 pass.
    if (target.clipDepth > 0) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, target.clipDepth, 0xFF);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

// The window's framebuffer, the design space stretched onto it.
Renderer::Target Renderer::windowTarget() const {
    const Size design = Director::getInstance()->getDesignResolutionSize();
    // The viewport is in frame pixels, the projection in design units: with a design 1000 wide in
    // a frame 2000 wide, x = 500 maps to clip 0 and so to pixel 1000.
    return Target{0, static_cast<int>(_frameSize.width), static_cast<int>(_frameSize.height),
                  projectionFor(design.width, design.height), 0};
}

void Renderer::drawScene(Scene* scene) {
    if (!_hasContext)
        return;
    _batch.resetDrawCalls();
    _texts.trim();
    // Starts the stack afresh with the window alone, picking up a frame size or design resolution
    // changed since the last frame.
    _targets.assign(1, windowTarget());
    bindTarget(_targets.back());
    // Cleared at the first flush: a shape painting the whole window one colour can be the clear.
    _windowClearPending = true;
    const TransitionFade* fade = Director::getInstance()->getTransition();
    Scene* shown = fade && fade->getSceneToDraw() ? fade->getSceneToDraw() : scene;
    if (shown)
        drawTree(shown, _targets.back().worldToClip);
    // Queued after the scene, so it lies on top while the queue can still merge it with rectangles
    // below.
    drawVeil();
    // Needed even when nothing was queued, as this is what clears the window. The counters below
    // are read after it because draw calls are issued only here.
    flushDraws();
    _lastFrameDrawCalls = _batch.getDrawCalls();
    _lastFrameFilledPixels = _queue.takeFilledPixels();
    _lastFrameHiddenShapes = _queue.takeDropped();
    // What a swap would do: offscreen there is none, and a software driver would otherwise queue
    // every frame drawn since the last read-back.
    glFlush();
}

void Renderer::drawVeil() {
    const TransitionFade* fade = Director::getInstance()->getTransition();
    if (!fade || fade->getVeilOpacity() == 0)
        return;
    const Size design = Director::getInstance()->getDesignResolutionSize();
    // Uses the window's own projection, so the veil covers the whole design area whatever
    // transforms the scene has.
    drawSolidRect({Vec2(), design}, _targets.back().worldToClip,
                  Color4B(fade->getColor(), fade->getVeilOpacity()), BlendMode::Normal);
}

Renderer::Framebuffer& Renderer::framebufferFor(RenderTexture* target) {
    auto found = _framebuffers.find(target);
    if (found != _framebuffers.end())
        return found->second;
    // References into an unordered_map survive rehashing, so the returned one holds until
    // releaseTarget or a lost context erases the entry.
    Framebuffer& made = _framebuffers[target];
    const int width = target->getPixelsWide(), height = target->getPixelsHigh();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Null reserves storage with undefined contents, hence the clear at the end.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture name passes to _textures, so Framebuffer does not keep it. The prepare that
    // follows sets the filtering: GL's default minifying filter expects mipmaps, which this
    // texture lacks.
    _textures.adoptRenderTarget(target->getTexture(), texture);
    _textures.prepare(target->getTexture());
    // Clips inside a render texture count in a stencil of its own, apart from the window's.
    glGenRenderbuffers(1, &made.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, made.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glGenFramebuffers(1, &made.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, made.stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log("Renderer: render texture \"%s\" (%d x %d) has an incomplete framebuffer",
            target->getName().c_str(), width, height);
    // A new picture starts transparent.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    return made;
}

void Renderer::beginTarget(RenderTexture* target, const Color4F* clearColor) {
    if (!_hasContext)
        return;
    // Queued shapes belong to the target still bound. In a frame's first flush the pending window
    // clear runs here too; after the bind it would wipe the render texture instead.
    flushDraws();
    // Outside a frame the stack may be empty; the window goes in first so endTarget has something
    // to return to.
    if (_targets.empty())
        _targets.push_back(windowTarget());
    const int width = target->getPixelsWide(), height = target->getPixelsHigh();
    Framebuffer& framebuffer = framebufferFor(target);
    _targets.push_back(Target{framebuffer.framebuffer, width, height,
                              projectionFor(static_cast<float>(width), static_cast<float>(height)), 0});
    bindTarget(_targets.back());
    glClearStencil(0);
    // The stencil is cleared each time because the new Target counts clips from 0. Without a clear
    // colour the earlier picture stays and new drawing adds to it.
    GLbitfield clear = GL_STENCIL_BUFFER_BIT;
    if (clearColor) {
        glClearColor(clearColor->r, clearColor->g, clearColor->b, clearColor->a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);
}

void Renderer::drawIntoTarget(Node* node) {
    // One entry is just the window, so no render target is open.
    if (!_hasContext || _targets.size() < 2)
        return;
    drawTree(node, _targets.back().worldToClip);
}

void Renderer::endTarget() {
    if (!_hasContext || _targets.size() < 2)
        return;
    // The shapes must go out while the inner framebuffer is still bound and on top of the stack.
    flushDraws();
    _targets.pop_back();
    // Also brings back the outer clip depth, so a render texture filled in the middle of a clipped
    // subtree leaves that clip in force.
    bindTarget(_targets.back());
}

Image* Renderer::readPixels(int width, int height) {
    // Zero-filled, so without a context the image is fully transparent. The sizes are widened
    // first so the product is not computed in int.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    if (_hasContext) {
        flushDraws();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // GL rows run bottom-up; images run top-down.
        const std::size_t stride = static_cast<std::size_t>(width) * 4;
        // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2
        // stays.
        for (int row = 0; row < height / 2; ++row)
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row * stride),
                             pixels.begin() + static_cast<std::ptrdiff_t>((row + 1) * stride),
                             pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * stride));
    }
    Image* image = Image::create();
    image->initWithRawData(width, height, pixels.data());
    return image;
}

void Renderer::finish() {
    if (!_hasContext)
        return;
    // glFinish waits only for commands GL already has, so queued shapes must be issued first.
    flushDraws();
    glFinish();
}

Image* Renderer::readFrame() {
    if (_hasContext)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Image* image = readPixels(static_cast<int>(_frameSize.width), static_cast<int>(_frameSize.height));
    if (_hasContext && !_targets.empty())
        bindTarget(_targets.back());
    return image;
}

Image* Renderer::readTarget(const RenderTexture* target) {
    auto found = _framebuffers.find(target);
    if (!_hasContext || found == _framebuffers.end())
        return readPixels(target->getPixelsWide(), target->getPixelsHigh());
    // Flushed before the bind so queued shapes land in their own target; the flush inside
    // readPixels then finds nothing left.
    flushDraws();
    glBindFramebuffer(GL_FRAMEBUFFER, found->second.framebuffer);
    Image* image = readPixels(target->getPixelsWide(), target->getPixelsHigh());
    // Only the binding was changed, so viewport and stencil test need no restoring.
    glBindFramebuffer(GL_FRAMEBUFFER, _targets.empty() ? 0 : _targets.back().framebuffer);
    return image;
}

void Renderer::releaseTarget(const RenderTexture* target) {
    auto found = _framebuffers.find(target);
    if (found == _framebuffers.end())
        return;
    // The colour texture is not deleted here: _textures adopted it in framebufferFor.
    if (_hasContext) {
        glDeleteFramebuffers(1, &found->second.framebuffer);
        glDeleteRenderbuffers(1, &found->second.stencil);
    }
    _framebuffers.erase(found);
}

// --- the walk

void Renderer::drawTree(Node* node, const AffineTransform& parentToClip) {
    if (!node->isVisible())
        return;
    // The node's own transform applies first, then its parents', so toClip takes the node's local
    // coordinates straight to clip space.
    const AffineTransform toClip = parentToClip * node->getNodeToParentTransform();
    // The clip goes up before any drawing and so covers the node itself as well as its children.
    // It is popped only when the node reports having pushed one.
    const bool clipped = node->pushClip(*this, toClip);
    node->visitChildrenAroundSelf([&](Node* child) { drawTree(child, toClip); },
                                  [&] { node->draw(*this, toClip); });
    if (clipped)
        popClip();
}

// Each clipping level adds one to the stencil where its stencil draws, inside the levels above;
// children then draw where the stencil equals the depth. Popping subtracts the same shape again.
// A stencil is a shape, not a picture: clips met while drawing one do not apply.
void Renderer::pushClip(StencilDrawer stencil, float alphaThreshold) {
    Target& target = _targets.back();
    const bool applies = !_stencilPass && target.clipDepth < kMaxClipDepth;
    if (!_stencilPass && !applies)
        log("Renderer: clipping nested deeper than %d ignored", kMaxClipDepth);
    // Recorded even when it does not apply, so that every popClip removes the entry of its own
    // pushClip.
    _clips.push_back({std::move(stencil), alphaThreshold, applies});
    if (!applies)
        return;
    // Drawn at the old depth, before the count goes up: at depth 1, pixels holding 1 inside the
    // shape become 2, while those outside the outer clip hold 0 and fail the test. A raised pixel
    // no longer equals 1, so overlapping triangles count it once.
    drawStencilPass(_clips.back(), GL_INCR);
    ++target.clipDepth;
    glStencilFunc(GL_EQUAL, target.clipDepth, 0xFF);
}

void Renderer::popClip() {
    if (_clips.empty())
        return;
    // Moved out before the pop because its stencil is drawn once more below.
    const Clip clip = std::move(_clips.back());
    _clips.pop_back();
    Target& target = _targets.back();
    if (!clip.applied || target.clipDepth == 0)
        return;
    // Runs at the full depth, lowering the pixels pushClip raised. The stencil drawer must cover
    // the same pixels both times, or leftover counts would disturb later clips.
    drawStencilPass(clip, GL_DECR);
    --target.clipDepth;
    if (target.clipDepth == 0)
        glDisable(GL_STENCIL_TEST);
    else
        glStencilFunc(GL_EQUAL, target.clipDepth, 0xFF);
}

void Renderer::drawStencilPass(const Clip& clip, unsigned int op) {
    const Target& target = _targets.back();
    // Shapes queued earlier still need colour writes and the old stencil settings.
    flushDraws();
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, target.clipDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, op);
    // From here submit picks the alpha-test program, so transparent texels need not count, and
    // pushClip records nested clips without applying them.
    _stencilPass = true;
    // Threshold 1 or above: the whole shape counts.
    _stencilThreshold = clip.alphaThreshold >= 1.0f ? -1.0f : clip.alphaThreshold;
    clip.stencil(*this);
    // The drawer only queued its shapes; they must reach GL while colour is masked and the stencil
    // operation is set.
    flushDraws();
    _stencilPass = false;
    _stencilThreshold = 0;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The stencil function still holds the old depth; pushClip and popClip set the new one
    // afterwards.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

Texture* Renderer::textPicture(const std::string& text, const std::string& fontName, int pixelSize,
                               int wrapWidth) {
    return _texts.get(text, fontName, pixelSize, wrapWidth);
}

// --- geometry

void Renderer::drawPicture(Texture* texture, const Rect& textureRect, const Rect& local,
                           const AffineTransform& toClip, const Color4B& color, BlendMode blend,
                           GLProgramState* program) {
    const float width = static_cast<float>(texture->getPixelsWide());
    const float height = static_cast<float>(texture->getPixelsHigh());
    // uv origin at the rectangle's lower-left; picture rows run top-down, render targets bottom-up.
    float v0 = (textureRect.origin.y + textureRect.size.height) / height;
    // In a picture 100 high, a rectangle at y 20 of height 30 has v0 = 0.5 and v1 = 0.2; for a
    // render target these become 0.5 and 0.8.
    float v1 = textureRect.origin.y / height;
    if (_textures.isRenderTarget(texture)) {
        v0 = 1.0f - v0;
        v1 = 1.0f - v1;
    }
    // For a picture the height is negative, which makes v fall from the quad's bottom edge to its
    // top.
    const Rect uv(textureRect.origin.x / width, v0, textureRect.size.width / width, v1 - v0);
    // Must precede the questions below: isOpaque, uniformColor, visibleRect and opaqueRect
    // describe the last upload, which may happen here.
    const unsigned int glTexture = _textures.prepare(texture);
    // With full alpha everywhere, blending gives the same result as overwriting. A custom program
    // could output another alpha, so it is excluded.
    if (blend == BlendMode::Normal && color.a == 255 && !program && _textures.isOpaque(texture))
        blend = BlendMode::Opaque;
    ShapeEffect effect;
    if (program) {
        // A program of its own may leave pixels out or paint them as it likes.
    } else if (blend == BlendMode::Opaque) {
        effect.hides = true;
        // Any other tint would change the picture's colour, so the painted colour is known only
        // for plain white.
        if (color == Color4B(255, 255, 255, 255))
            effect.paint = _textures.uniformColor(texture);
    } else {
        effect.changesNothing = color.a == 0;
        effect.shownFraction = visibleFraction(_textures.visibleRect(texture), textureRect);
        // At alpha 128, say, even the picture's opaque pixels let half of what lies below through,
        // so they hide nothing.
        if (blend == BlendMode::Normal && color.a == 255)
            effect.hiddenFraction =
                opaqueFraction(_textures.opaqueRect(texture), textureRect, Size(width, height));
    }
    submitQuad(glTexture, uv, local, toClip, color, blend, program, effect);
}

void Renderer::drawSolidRect(const Rect& local, const AffineTransform& toClip, const Color4B& color,
                             BlendMode blend) {
    ShapeEffect effect;
    // Opaque overwrites whatever the alpha; Normal hides only at 255.
    effect.hides = blend == BlendMode::Opaque || (blend == BlendMode::Normal && color.a == 255);
    if (effect.hides)
        effect.paint = color;
    // Under Opaque an alpha of 0 still replaces the pixels below, so such a shape does change
    // something.
    effect.changesNothing = blend != BlendMode::Opaque && color.a == 0;
    if (blend == BlendMode::Normal && color.a > 0 && color.a < 255)
        effect.veil = color;
    // The uv rectangle has no size and sits in the middle of the white texel, so the vertex colour
    // comes through unchanged.
    submitQuad(_textures.white(), {0.5f, 0.5f, 0, 0}, local, toClip, color, blend, nullptr, effect);
}

void Renderer::drawTriangles(std::span<const Vec2> points, std::span<const uint16_t> indices,
                             const AffineTransform& toClip, const Color4B& color) {
    // A member rather than a local, so its capacity is reused from call to call.
    _vertices.clear();
    for (const Vec2& point : points)
        _vertices.push_back(vertexAt(toClip, point.x, point.y, 0.5f, 0.5f, color));
    // Triangles need not fill a rectangle, so they are never reported as hiding anything.
    ShapeEffect effect;
    effect.changesNothing = color.a == 0;
    submit(_textures.white(), BlendMode::Normal, nullptr, _vertices.data(), _vertices.size(), indices.data(),
           indices.size(), effect);
}

void Renderer::submitQuad(unsigned int glTexture, const Rect& uv, const Rect& local,
                          const AffineTransform& toClip, const Color4B& color, BlendMode blend,
                          GLProgramState* program, const ShapeEffect& effect) {
    const DrawVertex vertices[4] = {
        vertexAt(toClip, local.getMinX(), local.getMinY(), uv.getMinX(), uv.getMinY(), color),
        vertexAt(toClip, local.getMaxX(), local.getMinY(), uv.getMaxX(), uv.getMinY(), color),
        vertexAt(toClip, local.getMinX(), local.getMaxY(), uv.getMinX(), uv.getMaxY(), color),
        vertexAt(toClip, local.getMaxX(), local.getMaxY(), uv.getMaxX(), uv.getMaxY(), color),
    };
    submit(glTexture, blend, program, vertices, 4, kQuadIndices, 6, effect);
}

void Renderer::submit(unsigned int glTexture, BlendMode blend, GLProgramState* program,
                      const DrawVertex* vertices, std::size_t vertexCount, const uint16_t* indices,
                      std::size_t indexCount, const ShapeEffect& effect) {
    if (!_hasContext || _targets.empty())
        return;
    ProgramCache& programs = ProgramCache::getInstance();
    DrawState state{glTexture, programs.getStandardProgram(), nullptr, blend, 0, Scissor{}};
    if (_stencilPass) {
        state.program = programs.getAlphaTestProgram();
        state.alphaThreshold = _stencilThreshold;
        state.blend = BlendMode::Normal;
    } else if (program && _programs.prepare(*program->getProgram())) {
        // Reached only if the custom program could be prepared; otherwise the shape falls back to
        // the standard one.
        state.program = program->getProgram();
        state.uniforms = program;
    }
    // Without a usable program the shape is left out.
    if (!_programs.prepare(*state.program))
        return;
    const Target& target = _targets.back();
    // A stencil pass writes no colour and its alpha test decides which pixels count.
    _queue.add(state, {vertices, vertexCount}, {indices, indexCount}, _stencilPass ? ShapeEffect{} : effect,
               Size(static_cast<float>(target.width), static_cast<float>(target.height)));
}

bool Renderer::makeProbe() {
    // Made once and kept until the context is lost.
    if (_probe.framebuffer)
        return true;
    glGenTextures(1, &_probe.texture);
    glBindTexture(GL_TEXTURE_2D, _probe.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &_probe.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _probe.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _probe.texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return true;
    log("Renderer: the blend probe's framebuffer is incomplete; veils are drawn as they come");
    // veiled checks this flag first, so a probe that failed is not tried again until a new context
    // sets the flag anew.
    _probeMatchesTargets = false;
    return false;
}

// The GPU's own arithmetic, read back from one pixel cleared to `under` with the veil drawn over it
// as drawSolidRect draws it.
std::optional<Color4B> Renderer::veiled(const Color4B& under, const Color4B& veil) {
    if (!_probeMatchesTargets || _targets.empty())
        return std::nullopt;
    auto pack = [](const Color4B& c) {
        return static_cast<uint64_t>(c.r) << 24 | static_cast<uint64_t>(c.g) << 16 |
               static_cast<uint64_t>(c.b) << 8 | c.a;
    };
    // Under in the high half, veil in the low: red (255, 0, 0, 255) below black at alpha 128 gives
    // 0xFF0000FF00000080.
    const uint64_t key = pack(under) << 32 | pack(veil);
    if (auto found = _veiledColours.find(key); found != _veiledColours.end())
        return found->second;
    // Shapes already batched belong to the current target and must go out before the probe is
    // bound. The queue itself is not drained, since it is the one asking.
    _batch.flush();
    const std::optional<Color4B> colour = makeProbe() ? std::optional(probeVeil(under, veil)) : std::nullopt;
    // Done even if the probe failed, as makeProbe binds its own framebuffer on the way.
    bindTarget(_targets.back());
    if (!colour)
        return std::nullopt;
    // Dropping everything costs only new probes; a fade through 200 opacities over 20 colours
    // already fills 4000 entries.
    if (_veiledColours.size() >= kMostVeiledColours)
        _veiledColours.clear();
    _veiledColours.emplace(key, *colour);
    return colour;
}

// One pixel cleared to `under` with the veil drawn over it; the caller binds its target again.
Color4B Renderer::probeVeil(const Color4B& under, const Color4B& veil) {
    glBindFramebuffer(GL_FRAMEBUFFER, _probe.framebuffer);
    glViewport(0, 0, 1, 1);
    glDisable(GL_STENCIL_TEST);
    glClearColor(under.r / 255.0f, under.g / 255.0f, under.b / 255.0f, under.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const DrawState state{
        _textures.white(), ProgramCache::getInstance().getStandardProgram(), nullptr, BlendMode::Normal, 0,
        Scissor{}};
    // The corners are already clip coordinates, -1 to 1 covering the whole pixel.
    const AffineTransform whole = AffineTransform::identity();
    const DrawVertex quad[4] = {
        vertexAt(whole, -1, -1, 0.5f, 0.5f, veil), vertexAt(whole, 1, -1, 0.5f, 0.5f, veil),
        vertexAt(whole, -1, 1, 0.5f, 0.5f, veil), vertexAt(whole, 1, 1, 0.5f, 0.5f, veil)};
    if (_programs.prepare(*state.program)) {
        // Goes straight to the batch: in the queue it would mix with the shapes of the real
        // target.
        _batch.add(state, quad, 4, kQuadIndices, 6);
        _batch.flush();
    }
    uint8_t pixel[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Makes the CPU wait for the GPU, which is why veiled keeps the answers.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return Color4B(pixel[0], pixel[1], pixel[2], pixel[3]);
}

void Renderer::clearWindow() {
    _windowClearPending = false;
    // Opaque black when no first shape filled the window with one colour.
    const Color4B ground = _queue.takeGround().value_or(Color4B(0, 0, 0, 255));
    glClearColor(ground.r / 255.0f, ground.g / 255.0f, ground.b / 255.0f, ground.a / 255.0f);
    glClearStencil(0);
    // glClear obeys the colour mask, so this has to happen before drawStencilPass turns colour
    // off; the flush at its start sees to that.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::flushDraws() {
    // Comes before the drain, or the clear would wipe the shapes just drawn.
    if (_windowClearPending)
        clearWindow();
    _queue.drain([this](const DrawState& state, std::span<const DrawVertex> vertices,
                        std::span<const uint16_t> indices) {
        _batch.add(state, vertices.data(), vertices.size(), indices.data(), indices.size());
    });
    // Sends what the batch still holds, so that callers can change GL state right after.
    _batch.flush();
}

} // namespace engine
