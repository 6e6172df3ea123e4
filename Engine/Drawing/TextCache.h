#pragma once

#include "Base/Ref.h"
#include "Render/Texture.h"

#include <string>
#include <unordered_map>

namespace engine {

class TextRasterizer;

// Text pictures, rendered once per string, font, size and wrap width and kept; colour is applied
// when drawing, so recolouring a text costs nothing.
class TextCache {
public:
    // Counters and clocks make many strings: past this bound the cache starts over at the next trim.
    static constexpr std::size_t MAX_ENTRIES = 1024;

    explicit TextCache(TextRasterizer& rasterizer) : _rasterizer(rasterizer) {}

    // Null for empty text or when no font can be opened.
    Texture* get(const std::string& text, const std::string& fontName, int pixelSize, int wrapWidth);
    void clear() { _textures.clear(); }
    // Between frames only, so no texture of a pending draw goes away.
    void trim() {
        if (_textures.size() >= MAX_ENTRIES)
            clear();
    }

private:
    TextRasterizer& _rasterizer;
    std::unordered_map<std::string, RefPtr<Texture>> _textures;
};

} // namespace engine
