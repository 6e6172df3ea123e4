/*
 * Saves the renderer's frame as a PNG.
 */
#include "Testing/Screenshot.h"

#include "Base/Log.h"
#include "Drawing/Renderer.h"
#include "Render/Image.h"

namespace engine {

Image* Screenshot::capture() {
    return Renderer::getInstance().readFrame();
}

bool Screenshot::save(const std::string& path) {
    Image* image = capture();
    // A null image and a failed write end in the same log line and result.
    if (image && image->saveToFile(path, false, Image::PngCompression::Fast))
        return true;
    log("Screenshot: cannot write \"%s\"", path.c_str());
    return false;
}

} // namespace engine
