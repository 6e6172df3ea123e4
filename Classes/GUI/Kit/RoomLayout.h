#pragma once

#include "GUI/LayoutNodes.h"
#include "Scene/Node.h"
#include "UI/ImageView.h"
#include "UI/Widget.h"

#include <string>

// The layout of one room form and its named lookups, on LayoutNodes: a lookup that finds nothing
// logs the layout file and the name ("ui/UI_Basement.csb: no node \"Img_Scissors\"") and gives
// null, which every caller passes over: missing data shows at once in the log, never as a crash.
class RoomLayout {
public:
    // Loads `file` and adds it to `form` at z 1; root() is null (and logged) when it cannot be read.
    RoomLayout(engine::Node* form, const std::string& file);

    engine::ui::Widget* root() const { return _root; }
    const std::string& file() const { return _nodes.file(); }

    // Depth first under `under` (the root when null), `under` itself included.
    engine::Node* node(const std::string& name, engine::Node* under = nullptr) const;
    engine::ui::Widget* widget(const std::string& name, engine::Node* under = nullptr) const;
    engine::ui::ImageView* image(const std::string& name, engine::Node* under = nullptr) const;
    // Without a log line, for nodes a layout may leave out.
    engine::Node* optional(const std::string& name, engine::Node* under = nullptr) const;
    // "Pattern_%d" with the number.
    static std::string numbered(const std::string& pattern, int number);

    void setZOrder(const std::string& name, int z) const;

private:
    engine::Node* from(engine::Node* under) const { return under ? under : _nodes.root(); }

    LayoutNodes _nodes;
    engine::ui::Widget* _root = nullptr;
};
