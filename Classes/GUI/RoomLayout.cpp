/*
 * Loads a room's layout under its form and finds nodes in it by name. The lookups build on each
 * other: typed goes through node, and node through optional, so a missing node or a wrong type
 * costs one log line and gives null, while optional by itself stays silent.
 */
#include "GUI/RoomLayout.h"

#include "Base/Log.h"
#include "UI/LayoutLoader.h"

#include <cstdio>

using namespace engine;

RoomLayout::RoomLayout(Node* form, const std::string& file) : _file(file) {
    Node* loaded = ui::LayoutLoader::createNode(file);
    _root = dynamic_cast<ui::Widget*>(loaded);
    if (!_root) {
        log("%s: the layout has no widget root", file.c_str());
        return;
    }
    form->addChild(_root, 1);
}

Node* RoomLayout::optional(const std::string& name, Node* under) const {
    // Without `under` the search starts at the root. That is null when the layout gave no widget
    // root, and such a search finds nothing.
    Node* from = under ? under : _root;
    return from ? from->findNodeByName(name) : nullptr;
}

Node* RoomLayout::node(const std::string& name, Node* under) const {
    Node* found = optional(name, under);
    if (!found)
        log("%s: no node \"%s\" under \"%s\"", _file.c_str(), name.c_str(),
            under ? under->getName().c_str() : "the root");
    return found;
}

template <typename T> T* RoomLayout::typed(const std::string& name, Node* under, const char* kind) const {
    Node* found = node(name, under);
    T* result = dynamic_cast<T*>(found);
    if (found && !result)
        log("%s: node \"%s\" is not %s", _file.c_str(), name.c_str(), kind);
    return result;
}

ui::Widget* RoomLayout::widget(const std::string& name, Node* under) const {
    return typed<ui::Widget>(name, under, "a widget");
}

ui::ImageView* RoomLayout::image(const std::string& name, Node* under) const {
    return typed<ui::ImageView>(name, under, "an image");
}

std::string RoomLayout::numbered(const std::string& pattern, int number) {
    char buffer[128];
    // The pattern takes one int: "Img_Broken_%d" with 2 gives "Img_Broken_2". Names are cut at 127
    // characters.
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), number);
    return buffer;
}

void RoomLayout::setZOrder(const std::string& name, int z) const {
    if (Node* found = node(name))
        found->setLocalZOrder(z);
}
