#pragma once

#include "Scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Image;
class Sprite;
class Texture;

// An off-screen RGBA8 picture that nodes are drawn into. Drawing is immediate: a read-back right
// after end() sees what was drawn. Its display sprite (a child) shows the picture centred on the
// node. Without a GL context drawing does nothing and read-backs are transparent.
class RenderTexture : public Node {
public:
    enum class Format { JPEG, PNG };
    static constexpr const char* DEFAULT_FILE_NAME = "capture";
    using SaveCallback = std::function<void(RenderTexture* renderTexture, const std::string& fullPath)>;

    // Null (and a log line) for a side below 1 or above 4096.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    Sprite* getSprite() const { return _sprite; }
    Texture* getTexture() const;
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }

    // Starts drawing after clearing to the colour (components 0 to 1).
    void beginWithClear(float r, float g, float b, float a);
    // Starts drawing over what is there: strokes accumulate.
    void begin();
    // Draws a node and its children as a root, with the node's own transform, as if the picture were
    // the screen. Only between begin and end; the node need not be (and usually is not) in a scene.
    void draw(Node* node);
    // What the render texture itself shows is its display sprite's: it draws nothing of its own.
    using Node::draw;
    void end();
    bool isDrawing() const { return _drawing; }

    // The picture now, rows top-down. Autoreleased.
    Image* newImage() const;
    // Writes the picture after the next frame, on the engine thread, then calls the callback with the
    // file's full path (empty when writing failed). JPEG drops alpha. A relative name lands in the
    // writable folder, an empty one as DEFAULT_FILE_NAME there. Nothing happens if this render texture
    // dies first.
    void saveToFile(const std::string& fileName, Format format, SaveCallback callback = {});
    static std::string savePathFor(const std::string& fileName, Format format);

protected:
    RenderTexture() = default;
    bool initWithSize(int width, int height);

private:
    void startDrawing(const Color4F* clearColor);
    void writeFile(const std::string& path, Format format, const SaveCallback& callback);

    int _width = 0;
    int _height = 0;
    Sprite* _sprite = nullptr;
    bool _drawing = false;
    // Pending saves hold a weak view of it, so a save never outlives its render texture.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace engine
