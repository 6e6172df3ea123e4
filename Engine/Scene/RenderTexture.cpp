/*
 * Draws nodes into an off-screen target and offers the result as a texture, an image or a saved
 * file. A session runs from begin or beginWithClear through draw calls to end, and _drawing turns
 * away calls out of that order. The renderer does the drawing and knows the target by this
 * object's address. Saving waits for a task after the frame's drawing.
 */
#include "Scene/RenderTexture.h"

#include "Base/Log.h"
#include "Drawing/Renderer.h"
#include "Platform/FileUtils.h"
#include "Render/Image.h"
#include "Render/Texture.h"
#include "Scene/Director.h"
#include "Scene/Sprite.h"

#include <vector>

namespace engine {

namespace {
constexpr int kMaxSide = 4096;
} // namespace

// The new object is autoreleased, so a caller that wants to keep it must retain it or add it to a
// parent.
RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new RenderTexture();
    if (!texture->initWithSize(width, height)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool RenderTexture::initWithSize(int width, int height) {
    // Checked before the buffer is sized; the largest side allowed makes 4096 x 4096 x 4 =
    // 67108864 bytes.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        log("RenderTexture: size %d x %d refused", width, height);
        return false;
    }
    if (!Node::init())
        return false;
    _width = width;
    _height = height;
    std::vector<uint8_t> clear(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    Image* image = Image::create();
    image->initWithRawData(width, height, clear.data());
    _sprite = Sprite::createWithTexture(Texture::create(image, "<render texture>"));
    if (!_sprite)
        return false;
    addChild(_sprite);
    return true;
}

RenderTexture::~RenderTexture() {
    // A session still open is closed before the renderer lets go of the target.
    if (_drawing)
        Renderer::getInstance().endTarget();
    Renderer::getInstance().releaseTarget(this);
}

Texture* RenderTexture::getTexture() const {
    return _sprite ? _sprite->getTexture() : nullptr;
}

// A null colour means begin without a clear. A non-null one points to a local of beginWithClear,
// valid only during this call.
void RenderTexture::startDrawing(const Color4F* clearColor) {
    if (_drawing) {
        log("RenderTexture \"%s\": begin while drawing ignored", getName().c_str());
        return;
    }
    _drawing = true;
    Renderer::getInstance().beginTarget(this, clearColor);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    const Color4F color(r, g, b, a);
    startDrawing(&color);
}

void RenderTexture::begin() {
    startDrawing(nullptr);
}

void RenderTexture::draw(Node* node) {
    if (!_drawing || !node) {
        log("RenderTexture \"%s\": draw %s ignored", getName().c_str(),
            node ? "outside begin/end" : "of no node");
        return;
    }
    Renderer::getInstance().drawIntoTarget(node);
}

void RenderTexture::end() {
    if (!_drawing) {
        log("RenderTexture \"%s\": end without begin ignored", getName().c_str());
        return;
    }
    _drawing = false;
    Renderer::getInstance().endTarget();
}

Image* RenderTexture::newImage() const {
    return Renderer::getInstance().readTarget(this);
}

// "shot.png" goes under the writable path, while "/a/shot.png" stays as it is. The format picks
// the extension only for an empty name.
std::string RenderTexture::savePathFor(const std::string& fileName, Format format) {
    std::string name = fileName.empty()
                           ? std::string(DEFAULT_FILE_NAME) + (format == Format::JPEG ? ".jpg" : ".png")
                           : fileName;
    return name.front() == '/' ? name : FileUtils::getInstance().getWritablePath() + name;
}

void RenderTexture::saveToFile(const std::string& fileName, Format format, SaveCallback callback) {
    // The task holds a bare `this`, so it checks this weak pointer first. If the texture is gone
    // by then, no file is written and the callback does not run.
    std::weak_ptr<bool> alive = _alive;
    std::string path = savePathFor(fileName, format);
    Director::getInstance()->addPostDrawTask([this, alive, path, format, callback = std::move(callback)] {
        if (!alive.expired())
            writeFile(path, format, callback);
    });
}

void RenderTexture::writeFile(const std::string& path, Format format, const SaveCallback& callback) {
    // The callback may drop the last other reference to this texture.
    RefPtr<RenderTexture> hold(this);
    RefPtr<Image> image(newImage());
    bool written = image && image->saveToFile(path, format == Format::JPEG);
    if (!written)
        log("RenderTexture \"%s\": cannot write \"%s\"", getName().c_str(), path.c_str());
    // Called on failure too, with an empty path.
    if (callback)
        callback(this, written ? path : std::string());
}

} // namespace engine
