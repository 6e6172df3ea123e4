#pragma once

#include "Base/Types.h"
#include "Data/ConfigRow.h"

#include <array>
#include <string>

// One colour choice of the painting steps. The painting itself takes its colours from PAINT_COLORS.
class PaintColor {
public:
    explicit PaintColor(const ConfigRow& row);
    virtual ~PaintColor() = default;
    PaintColor(const PaintColor&) = delete;
    PaintColor& operator=(const PaintColor&) = delete;

    int ID;
    std::string Name;
    std::string Key;
    engine::Color3B Color;

private:
    // "{r,g,b}"; a missing channel reads as 0 and a channel outside 0..255 is clamped, both logged.
    static engine::Color3B readColor(const ConfigRow& row);
};

// The paint buckets' colours, indexed by the bucket's tag 0 to 4.
inline constexpr std::array<engine::Color3B, 5> PAINT_COLORS = {{
    {239, 92, 0},
    {60, 195, 0},
    {6, 242, 173},
    {222, 0, 185},
    {35, 147, 226},
}};
