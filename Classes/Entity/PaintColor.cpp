/*
 * Builds a paint choice from its row, turning a bad colour cell into three channels within range.
 */
#include "Entity/PaintColor.h"

#include <algorithm>

PaintColor::PaintColor(const ConfigRow& row)
    : ID(row.getInt("ID")), Name(row.getText("Name")), Key(row.getText("Key")), Color(readColor(row)) {}

engine::Color3B PaintColor::readColor(const ConfigRow& row) {
    std::vector<int> channels = row.getIntList("Color");
    if (channels.size() < 3) {
        row.logFault("Color", "holds fewer than three channels, the missing ones read as 0");
        // {10,20} becomes {10,20,0}; the read of channels[2] below relies on this.
        channels.resize(3, 0);
    }
    auto channel = [&row](int value) {
        if (value < 0 || value > 255)
            row.logFault("Color", "has a channel outside 0..255, clamped");
        // 300 becomes 255; a cast without the clamp would wrap it to 44.
        return static_cast<uint8_t>(std::clamp(value, 0, 255));
    };
    return {channel(channels[0]), channel(channels[1]), channel(channels[2])};
}
