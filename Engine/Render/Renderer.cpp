/*
 * Walks a scene graph and turns its visible nodes into coloured, textured triangles. visit carries
 * the transform down to clip space, the draw functions for the node kinds build quads or fans, and
 * submit picks program and blend and hands the shape to _batch. _targets is a stack with the
 * window at the bottom; its top receives the drawing and has its own projection and clip depth.
 * Because _batch holds shapes back, it has to be flushed before the framebuffer, stencil state or
 * colour mask changes. A render texture is filled by beginTarget, then drawIntoTarget, then
 * endTarget.
 */
#include "Render/Renderer.h"

#include "Base/Log.h"
#include "Effects/ParticleSystem.h"
#include "Render/GLProgram.h"
#include "Render/GLProgramState.h"
#include "Render/Image.h"
#include "Render/ProgramCache.h"
#include "Render/Texture.h"
#include "Render/TextureCache.h"
#include "Scene/ClippingNode.h"
#include "Scene/Director.h"
#include "Scene/DrawNode.h"
#include "Scene/RenderTexture.h"
#include "Scene/Scene.h"
#include "Scene/Sprite.h"
#include "Scene/TransitionFade.h"
#include "Skeleton/SkeletonNode.h"
#include "UI/Button.h"
#include "UI/ImageView.h"
#include "UI/Layout.h"
#include "UI/Text.h"
#include "UI/TextAtlas.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Render textures get an 8-bit stencil buffer and the stencil tests use the mask 0xFF, so 255 is
// the highest level a pixel can hold.
constexpr int kMaxClipDepth = 255;
// Two triangles over corners ordered lower-left, lower-right, upper-left, upper-right, the order
// submitQuad writes them in. Both wind the same way and share the diagonal 1-2.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Design (or picture) units to clip space: (0, 0) .. (w, h) onto (-1, -1) .. (1, 1).
AffineTransform projectionFor(float width, float height) {
    // With width 800, x = 400 gives 2 / 800 * 400 - 1 = 0, the middle of the target. Neither side
    // may be zero.
    return {2.0f / width, 0, 0, 2.0f / height, -1.0f, -1.0f};
}

// Treats 255 as one and rounds down: 128 scaled by 128 is 16384 / 255 = 64, while a scale of 255
// leaves the value unchanged.
uint8_t scaleByte(int value, int scale) {
    return static_cast<uint8_t>(value * scale / 255);
}

Color4B displayedColor(const Node* node) {
    return Color4B(node->getDisplayedColor(), node->getDisplayedOpacity());
}

Color4B tinted(const Color4B& color, const Color4B& tint) {
    return {scaleByte(color.r, tint.r), scaleByte(color.g, tint.g), scaleByte(color.b, tint.b),
            scaleByte(color.a, tint.a)};
}

Color4B toBytes(const Color4F& c) {
    // The clamp comes first because a value above 1 would not fit a byte. 0.5 becomes 127.5 and
    // rounds to 128; 1.7 ends as 255.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Rect wholeRect(const Texture* texture) {
    return {Vec2(), texture->getContentSize()};
}

// Points are transformed here on the CPU, so shapes of nodes with different transforms can still
// share one draw call.
DrawVertex vertexAt(const AffineTransform& toClip, float x, float y, float u, float v, const Color4B& color) {
    Vec2 p = toClip.apply({x, y});
    return {p.x, p.y, u, v, color.r, color.g, color.b, color.a};
}
} // namespace

// What drawText needs to know of a widget. The properties are held by reference, so a TextStyle
// must not outlive the call it is built for.
struct Renderer::TextStyle {
    const ui::TextProperties& properties;
    Size box;
    Vec2 anchor;
    Color4B tint;
};

Renderer& Renderer::getInstance() {
    static Renderer instance;
    return instance;
}

Renderer::Renderer() = default;

void Renderer::onContextCreated() {
    _hasContext = true;
    glEnable(GL_BLEND);
    // Draw order alone decides what covers what. Culling is off too, because a node mirrored by a
    // negative scale winds its triangles the other way round and would vanish.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (GLuint slot = 0; slot < 3; ++slot)
        glEnableVertexAttribArray(slot);
}

// GL names die with their context, so the records are dropped without any glDelete call.
// framebufferFor makes a render texture's objects anew at its next beginTarget, with transparent
// pixels.
void Renderer::onContextLost() {
    _hasContext = false;
    _textures.forgetAll();
    _texts.clear();
    ProgramCache::getInstance().forgetGLObjects();
    _framebuffers.clear();
    _targets.clear();
}

void Renderer::install() {
    Director::getInstance()->setDrawHook([this](Scene* scene) { drawScene(scene); });
}

// --- targets

void Renderer::bindTarget(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    // A render texture may be begun while its outer target is in the middle of clipping. Restoring
    // the test from the target's own depth lets endTarget return to that clip as it was.
    if (target.clipDepth > 0) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, target.clipDepth, 0xFF);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

void Renderer::drawScene(Scene* scene) {
    if (!_hasContext)
        return;
    Director* director = Director::getInstance();
    const Size frame = director->getFrameSize();
    const Size design = director->getDesignResolutionSize();
    _batch.resetDrawCalls();
    _texts.trim();
    // Replaces whatever the stack still held. The viewport is in frame pixels and the projection
    // in design units, so a 640 x 360 design on a 1280 x 720 frame gets two pixels per unit.
    _targets.assign(1, Target{0, static_cast<int>(frame.width), static_cast<int>(frame.height),
                              projectionFor(design.width, design.height), 0});
    bindTarget(_targets.back());
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const TransitionFade* fade = director->getTransition();
    // While a fade runs, the scene it names wins over the one passed in; the passed scene is the
    // fallback when the fade names none.
    Scene* shown = fade && fade->getSceneToDraw() ? fade->getSceneToDraw() : scene;
    if (shown)
        visit(shown, _targets.back().worldToClip);
    drawVeil();
    _batch.flush();
    // Read after the flush, so that the shapes still waiting in the batch are counted as well.
    _lastFrameDrawCalls = _batch.getDrawCalls();
}

// Covers the whole design area with the fade's colour. It has to come after the scene, since
// nothing but draw order puts it on top.
void Renderer::drawVeil() {
    const TransitionFade* fade = Director::getInstance()->getTransition();
    if (!fade || fade->getVeilOpacity() == 0)
        return;
    const Size design = Director::getInstance()->getDesignResolutionSize();
    drawSolidRect({Vec2(), design}, _targets.back().worldToClip,
                  Color4B(fade->getColor(), fade->getVeilOpacity()));
}

// Finds the GL objects of a render texture or makes them at first use. The map is keyed by
// address, so releaseTarget must run before another RenderTexture can take the same address, or
// that one would inherit the old framebuffer. Making one leaves it bound, which is why beginTarget
// calls bindTarget only afterwards.
Renderer::Framebuffer& Renderer::framebufferFor(RenderTexture* target) {
    auto found = _framebuffers.find(target);
    if (found != _framebuffers.end())
        return found->second;
    Framebuffer& made = _framebuffers[target];
    const int width = target->getPixelsWide(), height = target->getPixelsHigh();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The colour texture is handed to _textures, so that drawPicture can later use the render
    // texture like other pictures. Framebuffer keeps just the framebuffer and stencil names.
    _textures.adoptRenderTarget(target->getTexture(), texture);
    _textures.prepare(target->getTexture());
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
    // Shapes gathered so far belong to the target that is still bound, so they must be drawn
    // before the switch.
    _batch.flush();
    // Before the first drawScene the stack is empty. The window goes in at the bottom, so that
    // endTarget has a target to return to and a size below 2 means that no render texture is open.
    if (_targets.empty()) {
        const Size frame = Director::getInstance()->getFrameSize();
        const Size design = Director::getInstance()->getDesignResolutionSize();
        _targets.push_back(Target{0, static_cast<int>(frame.width), static_cast<int>(frame.height),
                                  projectionFor(design.width, design.height), 0});
    }
    const int width = target->getPixelsWide(), height = target->getPixelsHigh();
    Framebuffer& framebuffer = framebufferFor(target);
    // One unit is one pixel here, whatever the design resolution, and the clip depth starts at 0,
    // so the outer target's clipping does not reach into the render texture.
    _targets.push_back(Target{framebuffer.framebuffer, width, height,
                              projectionFor(static_cast<float>(width), static_cast<float>(height)), 0});
    bindTarget(_targets.back());
    glClearStencil(0);
    // The stencil is cleared each time because depth 0 expects zeros everywhere. The colours stay
    // when clearColor is null, so drawing can add to an earlier picture.
    GLbitfield clear = GL_STENCIL_BUFFER_BIT;
    if (clearColor) {
        glClearColor(clearColor->r, clearColor->g, clearColor->b, clearColor->a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);
}

void Renderer::drawIntoTarget(Node* node) {
    if (!_hasContext || _targets.size() < 2)
        return;
    // The node's own position, rotation and scale still apply, measured in the target's pixels
    // from its lower-left corner.
    visit(node, _targets.back().worldToClip);
}

void Renderer::endTarget() {
    if (!_hasContext || _targets.size() < 2)
        return;
    // Has to run while the render texture is still bound, or its last shapes would land in the
    // outer target.
    _batch.flush();
    _targets.pop_back();
    bindTarget(_targets.back());
}

Image* Renderer::readPixels(int width, int height) {
    // Filled with zeros, which is the transparent picture returned when there is no context.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    if (_hasContext) {
        _batch.flush();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // GL rows run bottom-up; images run top-down.
        const std::size_t stride = static_cast<std::size_t>(width) * 4;
        // Swaps rows from both ends towards the middle. With height 5, rows 0 and 4 and rows 1 and
        // 3 change places, and row 2 stays.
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
    _batch.flush();
    glFinish();
}

Image* Renderer::readFrame() {
    const Size frame = Director::getInstance()->getFrameSize();
    if (_hasContext)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Image* image = readPixels(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (_hasContext && !_targets.empty())
        bindTarget(_targets.back());
    return image;
}

Image* Renderer::readTarget(const RenderTexture* target) {
    auto found = _framebuffers.find(target);
    if (!_hasContext || found == _framebuffers.end())
        return readPixels(target->getPixelsWide(), target->getPixelsHigh());
    // Waiting shapes go to the target bound now, before the binding moves. Reading pixels does not
    // depend on viewport or stencil test, so the binding is all that is put back afterwards.
    _batch.flush();
    glBindFramebuffer(GL_FRAMEBUFFER, found->second.framebuffer);
    Image* image = readPixels(target->getPixelsWide(), target->getPixelsHigh());
    glBindFramebuffer(GL_FRAMEBUFFER, _targets.empty() ? 0 : _targets.back().framebuffer);
    return image;
}

void Renderer::releaseTarget(const RenderTexture* target) {
    auto found = _framebuffers.find(target);
    if (found == _framebuffers.end())
        return;
    // Without a context the names are already gone and just the record is erased. The colour
    // texture is not deleted here, since framebufferFor handed it to _textures.
    if (_hasContext) {
        glDeleteFramebuffers(1, &found->second.framebuffer);
        glDeleteRenderbuffers(1, &found->second.stencil);
    }
    _framebuffers.erase(found);
}

// --- the walk

void Renderer::visit(Node* node, const AffineTransform& parentToClip) {
    if (!node->isVisible())
        return;
    // A parent's transform is applied after the child's own, so local points go through the node
    // first and through its ancestors next.
    const AffineTransform toClip = parentToClip * node->getNodeToParentTransform();
    if (auto* clipping = dynamic_cast<ClippingNode*>(node); clipping && clipping->getStencil()) {
        Node* stencil = clipping->getStencil();
        // The stencil node lives in the clipping node's space. It is drawn twice, by pushClip and
        // by popClip, and must give the same shape both times or stray levels stay behind. An
        // invisible stencil marks no pixels, so the children are clipped away entirely.
        auto drawStencil = [this, stencil, &toClip] { visit(stencil, toClip); };
        pushClip(drawStencil, clipping->getAlphaThreshold());
        visitChildren(node, toClip);
        popClip(drawStencil, clipping->getAlphaThreshold());
        return;
    }
    // A panel clips to its content rectangle, its own background included. Inside a stencil pass
    // it is walked without that clip.
    if (auto* layout = dynamic_cast<ui::Layout*>(node);
        layout && layout->isClippingEnabled() && !_stencilPass) {
        const Size size = layout->getContentSize();
        auto drawStencil = [this, size, &toClip] {
            drawSolidRect({Vec2(), size}, toClip, {255, 255, 255, 255});
        };
        pushClip(drawStencil, 1.0f);
        visitChildren(node, toClip);
        popClip(drawStencil, 1.0f);
        return;
    }
    visitChildren(node, toClip);
}

void Renderer::visitChildren(Node* node, const AffineTransform& toClip) {
    // The node decides which children come before and after itself; this supplies what to do for a
    // child and for the node.
    node->visitChildrenAroundSelf([&](Node* child) { visit(child, toClip); },
                                  [&] { drawSelf(node, toClip); });
}

// Each clipping level adds one to the stencil where its stencil draws, inside the levels above;
// children then draw where the stencil equals the depth. Popping subtracts the same shape again.
void Renderer::pushClip(const std::function<void()>& drawStencil, float alphaThreshold) {
    Target& target = _targets.back();
    if (target.clipDepth >= kMaxClipDepth) {
        log("Renderer: clipping nested deeper than %d ignored", kMaxClipDepth);
        return;
    }
    // Raises the marked pixels by one. At depth 1 just the pixels holding 1 can become 2, so the
    // inner clip is the overlap of both shapes, and the children then test for 2.
    drawStencilPass(drawStencil, alphaThreshold, GL_INCR);
    ++target.clipDepth;
    glStencilFunc(GL_EQUAL, target.clipDepth, 0xFF);
}

void Renderer::popClip(const std::function<void()>& drawStencil, float alphaThreshold) {
    Target& target = _targets.back();
    if (target.clipDepth == 0)
        return;
    // The flush at the start of this pass draws the waiting children while the test still asks for
    // the inner depth. Lowering the marked pixels then gives the outer level back its whole area.
    drawStencilPass(drawStencil, alphaThreshold, GL_DECR);
    --target.clipDepth;
    if (target.clipDepth == 0)
        glDisable(GL_STENCIL_TEST);
    else
        glStencilFunc(GL_EQUAL, target.clipDepth, 0xFF);
}

void Renderer::drawStencilPass(const std::function<void()>& drawStencil, float alphaThreshold,
                               unsigned int op) {
    const Target& target = _targets.back();
    // Shapes waiting from before must be drawn with colours still on and the old stencil test.
    _batch.flush();
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Testing for the current depth makes overlapping parts of a stencil count once: the first
    // shape moves a pixel from 1 to 2, and a second one there fails the test. The same holds in
    // the other direction when popping.
    glStencilFunc(GL_EQUAL, target.clipDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, op);
    const bool outerPass = _stencilPass;
    const float outerThreshold = _stencilThreshold;
    _stencilPass = true;
    // Threshold 1 or above: the whole shape counts.
    _stencilThreshold = alphaThreshold >= 1.0f ? -1.0f : alphaThreshold;
    // This just fills the batch, so the flush after it has to come before the colour mask and the
    // stencil operation are put back.
    drawStencil();
    _batch.flush();
    _stencilPass = outerPass;
    _stencilThreshold = outerThreshold;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// --- node kinds

void Renderer::drawSelf(Node* node, const AffineTransform& toClip) {
    // The first match wins, and the static casts in the called functions rely on this dispatch. A
    // node of none of these kinds draws nothing itself, though its children are still visited.
    if (dynamic_cast<ui::Widget*>(node))
        drawWidget(node, toClip);
    else if (dynamic_cast<Sprite*>(node))
        drawSprite(node, toClip);
    else if (dynamic_cast<ParticleSystem*>(node))
        drawParticles(node, toClip);
    else if (dynamic_cast<SkeletonNode*>(node))
        drawSkeleton(node, toClip);
    else if (dynamic_cast<DrawNode*>(node))
        drawShapes(node, toClip);
}

void Renderer::drawSprite(Node* node, const AffineTransform& toClip) {
    auto* sprite = static_cast<Sprite*>(node);
    if (!sprite->getTexture())
        return;
    // The part of the texture is stretched over the content size. Of the node kinds, sprites alone
    // pass a program state of their own.
    drawPicture(sprite->getTexture(), sprite->getTextureRect(), {Vec2(), sprite->getContentSize()}, toClip,
                displayedColor(sprite), BlendMode::Normal, sprite->getGLProgramState());
}

void Renderer::drawWidget(Node* node, const AffineTransform& toClip) {
    const Rect content{Vec2(), node->getContentSize()};
    const Color4B tint = displayedColor(node);
    if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        const ui::Picture& picture = image->getPicture();
        if (!picture.isEmpty())
            drawPicture(picture.getTexture(), picture.getRect(), content, toClip, tint);
    } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
        const ui::Picture& picture = button->getCurrentPicture();
        if (!picture.isEmpty())
            drawPicture(picture.getTexture(), picture.getRect(), content, toClip, tint);
        // A copy, so centring the title leaves the button's own properties untouched.
        ui::TextProperties title = button->getTitleProperties();
        title.horizontalAlignment = ui::TextHAlignment::CENTER;
        title.verticalAlignment = ui::TextVAlignment::CENTER;
        drawText({title, content.size, node->getAnchorPoint(), tint}, toClip);
    } else if (auto* label = dynamic_cast<ui::Text*>(node)) {
        drawText({label->getTextProperties(), content.size, node->getAnchorPoint(), tint}, toClip);
    } else if (auto* atlas = dynamic_cast<ui::TextAtlas*>(node)) {
        Texture* map = atlas->getCharMapFile().empty()
                           ? nullptr
                           : TextureCache::getInstance().addImage(atlas->getCharMapFile());
        const int width = atlas->getItemWidth(), height = atlas->getItemHeight();
        if (!map || width <= 0 || height <= 0)
            return;
        // At least one column, because an item wider than the map would otherwise make the
        // divisions below divide by zero.
        const int columns = std::max(1, map->getPixelsWide() / width);
        const std::string& text = atlas->getString();
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Works on bytes, one cell for each. With '0' as start character, '7' is cell 7; in a
            // map of 4 columns that is column 3, row 1. The unsigned casts keep bytes above 127
            // from turning negative.
            const int cell =
                static_cast<unsigned char>(text[i]) - static_cast<unsigned char>(atlas->getStartChar());
            // A character before the start character is left blank but keeps its place, since x
            // comes from its index in the string.
            if (cell < 0)
                continue;
            const Rect source(static_cast<float>(cell % columns * width),
                              static_cast<float>(cell / columns * height), static_cast<float>(width),
                              static_cast<float>(height));
            drawPicture(
                map, source,
                {static_cast<float>(i) * width, 0, static_cast<float>(width), static_cast<float>(height)},
                toClip, tint);
        }
    } else if (auto* layout = dynamic_cast<ui::Layout*>(node)) {
        if (layout->getBackGroundColorType() != ui::Layout::BackGroundColorType::SOLID)
            return;
        const Color4B background(layout->getBackGroundColor(), layout->getBackGroundColorOpacity());
        // The panel's own opacity and the displayed one multiply: 128 under a displayed 128 gives
        // 64.
        drawSolidRect(content, toClip, tinted(background, tint));
    }
}

void Renderer::drawText(const TextStyle& style, const AffineTransform& toClip) {
    const ui::TextProperties& properties = style.properties;
    const int pixelSize = static_cast<int>(std::lround(properties.fontSize));
    const int wrap = static_cast<int>(properties.areaSize.width);
    Texture* texture = _texts.get(properties.text, properties.fontName, pixelSize, wrap);
    if (!texture)
        return;
    const Size size = texture->getContentSize();
    // A text without a set size is placed by its anchor around the rendered line.
    const bool sized = style.box.width > 0 && style.box.height > 0;
    // Without a set size the box equals the rendered text, so the alignment offsets below come out
    // as 0 and the anchor alone places it. A 100 x 20 text with anchor (0.5, 0.5) starts at (-50,
    // -10).
    const Size box = sized ? style.box : size;
    const Vec2 origin = sized ? Vec2() : Vec2(-style.anchor.x * size.width, -style.anchor.y * size.height);
    // Left and bottom keep 0, as y points up. A 120 x 20 text in a 200 x 40 box gets x = 40 when
    // centred and y = 20 at the top. A text wider than its box gets a negative x when centred and
    // sticks out equally on both sides.
    float x = 0, y = 0;
    if (properties.horizontalAlignment == ui::TextHAlignment::CENTER)
        x = (box.width - size.width) / 2;
    else if (properties.horizontalAlignment == ui::TextHAlignment::RIGHT)
        x = box.width - size.width;
    if (properties.verticalAlignment == ui::TextVAlignment::TOP)
        y = box.height - size.height;
    else if (properties.verticalAlignment == ui::TextVAlignment::CENTER)
        y = (box.height - size.height) / 2;
    drawPicture(texture, wholeRect(texture), {origin.x + x, origin.y + y, size.width, size.height}, toClip,
                tinted(properties.color, style.tint));
}

void Renderer::drawParticles(Node* node, const AffineTransform& toClip) {
    auto* system = static_cast<ParticleSystem*>(node);
    if (system->getParticles().empty())
        return;
    // No picture: plain squares.
    Texture* texture =
        system->getPicture().empty() ? nullptr : TextureCache::getInstance().addImage(system->getPicture());
    const BlendMode blend =
        system->getBlendMode() == ParticleBlendMode::Additive ? BlendMode::Additive : BlendMode::Normal;
    // White leaves the particle's colour alone; just the system's displayed opacity is applied,
    // not its displayed colour.
    const Color4B opacity(255, 255, 255, system->getDisplayedOpacity());
    for (const Particle& particle : system->getParticles()) {
        const float half = particle.size / 2;
        // The square is centred on its own origin, so it turns about its middle before it is moved
        // to the particle's position.
        const AffineTransform place = toClip *
                                      AffineTransform::translation(particle.position.x, particle.position.y) *
                                      AffineTransform::rotation(particle.rotation);
        const Rect local(-half, -half, particle.size, particle.size);
        const Color4B color = tinted(toBytes(system->getParticleDrawColor(particle)), opacity);
        if (texture)
            drawPicture(texture, wholeRect(texture), local, place, color, blend);
        else
            submitQuad(_textures.white(), {0.5f, 0.5f, 0, 0}, local, place, color, blend, nullptr);
    }
}

void Renderer::drawSkeleton(Node* node, const AffineTransform& toClip) {
    auto* skeleton = static_cast<SkeletonNode*>(node);
    const Color4B tint = displayedColor(skeleton);
    for (const SkeletonPartState& part : skeleton->getParts()) {
        // Reads from right to left: scale, rotate, then move, all about the part's centre. Parts
        // are drawn in list order, so later ones cover earlier ones.
        const AffineTransform place =
            toClip * AffineTransform::translation(part.pose.position.x, part.pose.position.y) *
            AffineTransform::rotation(part.pose.rotation) *
            AffineTransform::scale(part.pose.scale.x, part.pose.scale.y);
        const Rect local(-part.size.width / 2, -part.size.height / 2, part.size.width, part.size.height);
        const Color4B color = tinted(toBytes(part.pose.color), tint);
        Texture* texture =
            part.picture.empty() ? nullptr : TextureCache::getInstance().addImage(part.picture, part.size);
        // A part without a usable picture still shows, as a rectangle of its size and colour.
        if (!texture) {
            drawSolidRect(local, place, color);
            continue;
        }
        // An empty rectangle stands for the whole picture.
        const Rect source =
            part.rect.size.width > 0 && part.rect.size.height > 0 ? part.rect : wholeRect(texture);
        drawPicture(texture, source, local, place, color);
    }
}

void Renderer::drawShapes(Node* node, const AffineTransform& toClip) {
    auto* shapes = static_cast<DrawNode*>(node);
    const Color4B tint = displayedColor(shapes);
    const unsigned int white = _textures.white();
    std::vector<DrawVertex> vertices;
    std::vector<uint16_t> indices;
    for (const DrawNode::Shape& shape : shapes->getShapes()) {
        const Color4B color = tinted(toBytes(shape.color), tint);
        vertices.clear();
        indices.clear();
        for (const Vec2& point : shape.points)
            vertices.push_back(vertexAt(toClip, point.x, point.y, 0.5f, 0.5f, color));
        // A fan around the first point: 5 points give 0-1-2, 0-2-3 and 0-3-4. This fills convex
        // outlines correctly; an inward corner could be filled over. Fewer than three points give
        // no triangles.
        for (std::size_t i = 1; i + 1 < shape.points.size(); ++i) {
            indices.push_back(0);
            indices.push_back(static_cast<uint16_t>(i));
            indices.push_back(static_cast<uint16_t>(i + 1));
        }
        submit(white, BlendMode::Normal, nullptr, vertices.data(), vertices.size(), indices.data(),
               indices.size());
    }
}

// --- geometry

void Renderer::drawPicture(Texture* texture, const Rect& textureRect, const Rect& local,
                           const AffineTransform& toClip, const Color4B& color, BlendMode blend,
                           GLProgramState* program) {
    const float width = static_cast<float>(texture->getPixelsWide());
    const float height = static_cast<float>(texture->getPixelsHigh());
    // uv origin at the rectangle's lower-left; picture rows run top-down, render targets bottom-up.
    float v0 = (textureRect.origin.y + textureRect.size.height) / height;
    // For a height of 100 and a rectangle from y = 10 to 30, v0 is 0.3 and v1 is 0.1, so the uv
    // rectangle has a negative height. For a render target they become 0.7 and 0.9.
    float v1 = textureRect.origin.y / height;
    if (_textures.isRenderTarget(texture)) {
        v0 = 1.0f - v0;
        v1 = 1.0f - v1;
    }
    const Rect uv(textureRect.origin.x / width, v0, textureRect.size.width / width, v1 - v0);
    const unsigned int glTexture = _textures.prepare(texture);
    // Blending is dropped just when no pixel can let the ground through: full opacity, an opaque
    // picture and no program of the node's own, which could put out any alpha.
    if (blend == BlendMode::Normal && color.a == 255 && !program && _textures.isOpaque(texture))
        blend = BlendMode::Opaque;
    submitQuad(glTexture, uv, local, toClip, color, blend, program);
}

void Renderer::drawSolidRect(const Rect& local, const AffineTransform& toClip, const Color4B& color) {
    // A uv rectangle of no size makes all corners sample the middle of the white texture, so the
    // vertex colour comes through unchanged.
    submitQuad(_textures.white(), {0.5f, 0.5f, 0, 0}, local, toClip, color, BlendMode::Normal, nullptr);
}

void Renderer::submitQuad(unsigned int glTexture, const Rect& uv, const Rect& local,
                          const AffineTransform& toClip, const Color4B& color, BlendMode blend,
                          GLProgramState* program) {
    // The corner order must match kQuadIndices.
    const DrawVertex vertices[4] = {
        vertexAt(toClip, local.getMinX(), local.getMinY(), uv.getMinX(), uv.getMinY(), color),
        vertexAt(toClip, local.getMaxX(), local.getMinY(), uv.getMaxX(), uv.getMinY(), color),
        vertexAt(toClip, local.getMinX(), local.getMaxY(), uv.getMinX(), uv.getMaxY(), color),
        vertexAt(toClip, local.getMaxX(), local.getMaxY(), uv.getMaxX(), uv.getMaxY(), color),
    };
    submit(glTexture, blend, program, vertices, 4, kQuadIndices, 6);
}

void Renderer::submit(unsigned int glTexture, BlendMode blend, GLProgramState* program,
                      const DrawVertex* vertices, std::size_t vertexCount, const uint16_t* indices,
                      std::size_t indexCount) {
    // This check lets the draw functions run without a context; their shapes end here.
    if (!_hasContext || _targets.empty())
        return;
    ProgramCache& programs = ProgramCache::getInstance();
    // The standard program without uniforms is the default. A node's own program replaces it only
    // when it builds, so a broken one falls back to plain drawing.
    DrawState state{glTexture, programs.getStandardProgram(), nullptr, blend, 0};
    // In a stencil pass the shape matters, not the look, so the alpha test program overrides a
    // node's own program. It has to discard fragments, because even a fully transparent one would
    // change the stencil.
    if (_stencilPass) {
        state.program = programs.getAlphaTestProgram();
        state.alphaThreshold = _stencilThreshold;
        state.blend = BlendMode::Normal;
    } else if (program && program->getProgram()->build()) {
        state.program = program->getProgram();
        state.uniforms = program;
    }
    // If the chosen program cannot be built, the shape is dropped.
    if (!state.program->build())
        return;
    _batch.add(state, vertices, vertexCount, indices, indexCount);
}

} // namespace engine
