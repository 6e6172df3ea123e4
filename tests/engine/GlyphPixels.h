#pragma once

#include "Base/Types.h"
#include "Render/Image.h"

#include <algorithm>
#include <set>
#include <tuple>

// A vivid pixel: clearly different channels, nearly opaque.
inline bool isSaturated(const engine::Color4B& c) {
    return c.a > 200 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60;
}

// A colour glyph, not a flat fill or a grey label: many different colours, a share of them vivid.
inline bool isColourPicture(const engine::Image& image) {
    std::set<std::tuple<int, int, int>> colours;
    int saturated = 0;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            engine::Color4B c = image.getPixel(x, y);
            saturated += isSaturated(c) ? 1 : 0;
            if (c.a == 255)
                colours.insert({c.r, c.g, c.b});
        }
    }
    return colours.size() >= 32 && saturated * 25 >= image.getWidth() * image.getHeight();
}
