/*
 * Loads a room's layout into its form and answers lookups by name, each starting from the given
 * node or else from the layout's root.
 */
#include "GUI/Kit/RoomLayout.h"

#include "Base/Log.h"

#include <cstdio>

using namespace engine;

RoomLayout::RoomLayout(Node* form, const std::string& file) : _nodes(LayoutNodes::loadInto(form, file, 1)) {
    // A root that is no widget leaves _root null, yet the lookups still work, since they start
    // from _nodes.root().
    _root = dynamic_cast<ui::Widget*>(_nodes.root());
    if (_nodes.root() && !_root)
        log("%s: the layout has no widget root", file.c_str());
}

Node* RoomLayout::optional(const std::string& name, Node* under) const {
    Node* parent = from(under);
    return parent ? parent->findNodeByName(name) : nullptr;
}

Node* RoomLayout::node(const std::string& name, Node* under) const {
    return _nodes.findIn(from(under), name);
}

ui::Widget* RoomLayout::widget(const std::string& name, Node* under) const {
    return _nodes.findIn<ui::Widget>(from(under), name);
}

ui::ImageView* RoomLayout::image(const std::string& name, Node* under) const {
    return _nodes.findIn<ui::ImageView>(from(under), name);
}

std::string RoomLayout::numbered(const std::string& pattern, int number) {
    // Holds 127 characters and the end mark; snprintf cuts a longer name. "Img_Paint_%d" with 3
    // gives "Img_Paint_3".
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), number);
    return buffer;
}

void RoomLayout::setZOrder(const std::string& name, int z) const {
    if (Node* found = node(name))
        found->setLocalZOrder(z);
}
