/*
 * Builds sprite frames and refuses rectangles that are empty or reach past their texture.
 */
#include "Render/SpriteFrame.h"

#include "Base/Log.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return nullptr;
    }
    Rect whole(0, 0, static_cast<float>(texture->getPixelsWide()),
               static_cast<float>(texture->getPixelsHigh()));
    // In a 64 x 64 texture the rect (32, 0, 32, 64) has its far corner at (64, 64), so a frame
    // touching the right or bottom edge depends on containsPoint accepting the far edge.
    bool inside = rect.size.width > 0 && rect.size.height > 0 && whole.containsPoint(rect.origin) &&
                  whole.containsPoint({rect.getMaxX(), rect.getMaxY()});
    if (!inside) {
        log("SpriteFrame: rect (%g, %g, %g, %g) is outside \"%s\"", rect.origin.x, rect.origin.y,
            rect.size.width, rect.size.height, texture->getFileName().c_str());
        return nullptr;
    }
    auto* frame = new SpriteFrame(texture, rect);
    frame->autorelease();
    return frame;
}

} // namespace engine
