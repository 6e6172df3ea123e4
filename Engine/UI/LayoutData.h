#pragma once

#include "Base/Types.h"
#include "UI/Picture.h"
#include "UI/TextProperties.h"
#include "UI/TimelineData.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

enum class LayoutNodeKind { NODE, PANEL, IMAGE, BUTTON, TEXT, TEXT_ATLAS, LIST_VIEW, PARTICLE, SKELETON };

// One node of a layout file as written (docs/layout-format.md). What a file leaves out stays empty
// and the node keeps its kind's default.
struct LayoutNodeData {
    LayoutNodeKind kind = LayoutNodeKind::NODE;
    int id = 0; // 0: none
    std::string name;
    std::optional<int> tag;
    std::optional<Vec2> position;
    std::optional<Vec2> anchor;
    std::optional<Size> size;
    std::optional<Vec2> scale;
    std::optional<float> rotation;
    std::optional<bool> visible;
    std::optional<std::uint8_t> opacity;
    std::optional<Color3B> color;
    std::optional<bool> cascadeOpacity;
    std::optional<bool> cascadeColor;
    std::optional<int> z;
    // Widgets only.
    std::optional<bool> touch;
    std::optional<bool> swallow;
    // Image (its picture), button (normal, pressed, disabled pictures).
    std::string picture;
    std::string pressed;
    std::string disabled;
    TextureResType pictureType = TextureResType::LOCAL;
    // Text, button title, text atlas.
    std::optional<std::string> text;
    std::optional<std::string> font;
    std::optional<float> fontSize;
    std::optional<Color4B> textColor;
    std::optional<TextHAlignment> hAlign;
    std::optional<TextVAlignment> vAlign;
    std::optional<Size> area;
    // Text atlas.
    std::string charMap;
    int itemWidth = 0;
    int itemHeight = 0;
    std::string startChar = "0";
    // Panel and list view.
    std::optional<bool> clip;
    std::optional<Color3B> background;
    std::optional<std::uint8_t> backgroundOpacity;
    // Particle (its file) and skeleton (its ".json" file, ".atlas" file, first animation, skin).
    std::string file;
    std::string atlas;
    std::string animation;
    bool loop = true;
    std::string skin;

    std::vector<LayoutNodeData> children;
};

// A whole layout file: the node tree and its timeline (empty when the file has none).
struct LayoutData {
    static constexpr int MAX_DEPTH = 64;

    LayoutNodeData root;
    TimelineData timeline;

    // Empty, with the first fault in `error` (naming the file and the node path), on any fault.
    static std::optional<LayoutData> parse(const std::string& text, const std::string& fileName,
                                           std::string* error);
};

} // namespace engine::ui
