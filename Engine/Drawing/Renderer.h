#pragma once

#include "Base/Types.h"
#include "Drawing/Canvas.h"
#include "Drawing/DrawBatch.h"
#include "Drawing/DrawQueue.h"
#include "Drawing/GLPrograms.h"
#include "Drawing/GLTextures.h"
#include "Drawing/TextCache.h"
#include "Platform/Window.h"
#include "Render/TextRasterizer.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class GLProgramState;
class Image;
class Node;
class RenderTexture;
class Scene;
class Texture;

// Draws the scene graph with OpenGL ES 2 in draw order (children below z 0, the node, the rest),
// skipping invisible subtrees. It knows no node kinds: each node describes itself to the Canvas
// (Node::draw) and pushes its clip there (Node::pushClip); clips nest through the stencil buffer.
// Consecutive shapes of one texture, program and blend share a draw call. What later opaque
// rectangles on the same target under the same clip hide is not drawn, a translucent veil over a
// rectangle of one colour becomes that rectangle's colour where nothing lies between (the colour read
// back once from a pixel blended by the GPU), and a first shape painting the whole window one colour
// becomes the window's clear (DrawQueue). Every GL call of the
// engine's drawing lives here; without a context every call is a no-op (read-backs are transparent).
class Renderer final : public Canvas {
public:
    static Renderer& getInstance();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // What a window is to tell the renderer (its context, its frame) and the director (its frame):
    // the launcher hands these to Window::create.
    WindowHooks windowHooks();
    bool hasContext() const { return _hasContext; }

    // Makes drawScene the director's draw hook.
    void install();
    // One frame into the window's framebuffer: the scene (or the fade's scene and its veil).
    void drawScene(Scene* scene);
    // Draw calls of the last drawScene.
    int getLastFrameDrawCalls() const { return _lastFrameDrawCalls; }
    // Pixels rasterised (stencils and render targets included) from the previous frame's end to the
    // last drawScene's, and the shapes left out in that time.
    double getLastFrameFilledPixels() const { return _lastFrameFilledPixels; }
    int getLastFrameHiddenShapes() const { return _lastFrameHiddenShapes; }
    // On by default; off draws every shape as asked (to compare).
    void setHiddenShapeCulling(bool culling) { _queue.setCulling(culling); }
    // Writes each labelled placeholder's picture name on it (a developer's option).
    void setShowPictureNames(bool show) { _textures.setShowPictureNames(show); }
    // Linked GL programs are kept there for the next start (empty: nowhere, the default).
    void setProgramBinaryFolder(std::string folder) { _programs.setBinaryFolder(std::move(folder)); }
    // Puts the texture's pixels on the GPU now, so the frame that first draws it does not; true when
    // that took an upload (false: uploaded already, or no context).
    bool upload(Texture* texture);
    // Waits until the GPU has drawn everything asked so far (benchmarks).
    void finish();
    // The window's framebuffer, frame-sized, rows top-down. Autoreleased.
    Image* readFrame();

    // Render textures (through RenderTexture).
    void beginTarget(RenderTexture* target, const Color4F* clearColor);
    void drawIntoTarget(Node* node);
    void endTarget();
    Image* readTarget(const RenderTexture* target);
    void releaseTarget(const RenderTexture* target);

private:
    Renderer();
    ~Renderer() override = default;

    struct Framebuffer {
        unsigned int framebuffer = 0;
        unsigned int stencil = 0;
    };
    // One pixel to blend on: what a veil leaves on a colour.
    struct Probe {
        unsigned int framebuffer = 0;
        unsigned int texture = 0;
    };
    struct Target {
        unsigned int framebuffer = 0;
        int width = 0;
        int height = 0;
        AffineTransform worldToClip;
        int clipDepth = 0;
    };

    void onContextCreated();
    void onContextLost();
    Target windowTarget() const;
    void bindTarget(const Target& target);
    Framebuffer& framebufferFor(RenderTexture* target);
    Image* readPixels(int width, int height);

    struct Clip {
        StencilDrawer stencil;
        float alphaThreshold = 1.0f;
        // False for clips met inside a stencil or past the stencil's depth: they cut nothing.
        bool applied = false;
    };

    // --- Canvas
    void drawPicture(Texture* texture, const Rect& source, const Rect& local, const AffineTransform& toClip,
                     const Color4B& color, BlendMode blend, GLProgramState* program) override;
    void drawSolidRect(const Rect& local, const AffineTransform& toClip, const Color4B& color,
                       BlendMode blend) override;
    void drawTriangles(std::span<const Vec2> points, std::span<const uint16_t> indices,
                       const AffineTransform& toClip, const Color4B& color) override;
    Texture* textPicture(const std::string& text, const std::string& fontName, int pixelSize,
                         int wrapWidth) override;
    void drawTree(Node* node, const AffineTransform& parentToClip) override;
    void pushClip(StencilDrawer stencil, float alphaThreshold) override;
    void popClip() override;

    void drawStencilPass(const Clip& clip, unsigned int op);
    void drawVeil();
    void submit(unsigned int glTexture, BlendMode blend, GLProgramState* program, const DrawVertex* vertices,
                std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount,
                const ShapeEffect& effect);
    void submitQuad(unsigned int glTexture, const Rect& uv, const Rect& local, const AffineTransform& toClip,
                    const Color4B& color, BlendMode blend, GLProgramState* program,
                    const ShapeEffect& effect);
    std::optional<Color4B> veiled(const Color4B& under, const Color4B& veil);
    bool makeProbe();
    Color4B probeVeil(const Color4B& under, const Color4B& veil);
    void clearWindow();
    // Sends the queued shapes that show to the GPU.
    void flushDraws();

    bool _hasContext = false;
    Size _frameSize;
    TextRasterizer _rasterizer;
    GLTextures _textures{_rasterizer};
    TextCache _texts{_rasterizer};
    GLPrograms _programs;
    DrawBatch _batch{_programs};
    DrawQueue _queue;
    std::vector<Target> _targets;
    std::unordered_map<const RenderTexture*, Framebuffer> _framebuffers;
    Probe _probe;
    // Targets blend in 8 bits a channel, as the probe does.
    bool _probeMatchesTargets = false;
    std::unordered_map<uint64_t, Color4B> _veiledColours;
    std::vector<Clip> _clips;
    std::vector<DrawVertex> _vertices;
    bool _stencilPass = false;
    bool _windowClearPending = false;
    float _stencilThreshold = 0;
    int _lastFrameDrawCalls = 0;
    double _lastFrameFilledPixels = 0;
    int _lastFrameHiddenShapes = 0;
};

} // namespace engine
