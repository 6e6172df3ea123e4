#pragma once

#include "Base/Types.h"
#include "Render/DrawBatch.h"
#include "Render/GLTextures.h"
#include "Render/TextCache.h"
#include "Render/TextRasterizer.h"

#include <functional>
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
// skipping invisible subtrees: sprites, image views, buttons, panels with colour backgrounds, texts,
// character-map texts, particles, skeleton parts, drawing nodes, clipping nodes (stencil) and
// clipping panels. Colours and opacities are the displayed ones. Consecutive shapes of one texture,
// program and blend share a draw call. Every GL call of the engine's drawing lives here and in
// the window; without a context every call is a no-op (read-backs are transparent).
class Renderer {
public:
    static Renderer& getInstance();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The window tells the renderer when its context comes and goes.
    void onContextCreated();
    void onContextLost();
    bool hasContext() const { return _hasContext; }

    // Makes drawScene the director's draw hook.
    void install();
    // One frame into the window's framebuffer: the scene (or the fade's scene and its veil).
    void drawScene(Scene* scene);
    // Draw calls of the last drawScene.
    int getLastFrameDrawCalls() const { return _lastFrameDrawCalls; }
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
    ~Renderer() = default;

    struct Framebuffer {
        unsigned int framebuffer = 0;
        unsigned int stencil = 0;
    };
    struct Target {
        unsigned int framebuffer = 0;
        int width = 0;
        int height = 0;
        AffineTransform worldToClip;
        int clipDepth = 0;
    };

    void bindTarget(const Target& target);
    Framebuffer& framebufferFor(RenderTexture* target);
    Image* readPixels(int width, int height);

    void visit(Node* node, const AffineTransform& parentToClip);
    void visitChildren(Node* node, const AffineTransform& toClip);
    void pushClip(const std::function<void()>& drawStencil, float alphaThreshold);
    void popClip(const std::function<void()>& drawStencil, float alphaThreshold);
    void drawStencilPass(const std::function<void()>& drawStencil, float alphaThreshold, unsigned int op);
    void drawSelf(Node* node, const AffineTransform& toClip);
    void drawSprite(Node* node, const AffineTransform& toClip);
    void drawWidget(Node* node, const AffineTransform& toClip);
    void drawParticles(Node* node, const AffineTransform& toClip);
    void drawSkeleton(Node* node, const AffineTransform& toClip);
    void drawShapes(Node* node, const AffineTransform& toClip);
    void drawVeil();

    struct TextStyle;
    void drawText(const TextStyle& style, const AffineTransform& toClip);
    void drawPicture(Texture* texture, const Rect& textureRect, const Rect& local,
                     const AffineTransform& toClip, const Color4B& color, BlendMode blend = BlendMode::Normal,
                     GLProgramState* program = nullptr);
    void drawSolidRect(const Rect& local, const AffineTransform& toClip, const Color4B& color);
    void submit(unsigned int glTexture, BlendMode blend, GLProgramState* program, const DrawVertex* vertices,
                std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount);
    void submitQuad(unsigned int glTexture, const Rect& uv, const Rect& local, const AffineTransform& toClip,
                    const Color4B& color, BlendMode blend, GLProgramState* program);

    bool _hasContext = false;
    TextRasterizer _rasterizer;
    GLTextures _textures{_rasterizer};
    TextCache _texts{_rasterizer};
    DrawBatch _batch;
    std::vector<Target> _targets;
    std::unordered_map<const RenderTexture*, Framebuffer> _framebuffers;
    bool _stencilPass = false;
    float _stencilThreshold = 0;
    int _lastFrameDrawCalls = 0;
};

} // namespace engine
