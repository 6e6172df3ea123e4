/*
 * Loads a layout, attaches its root when both ends exist, and wraps even a null root.
 */
#include "GUI/LayoutNodes.h"

#include "UI/LayoutLoader.h"

LayoutNodes LayoutNodes::loadInto(engine::Node* parent, const std::string& file, int zOrder) {
    engine::Node* root = engine::ui::LayoutLoader::createNode(file);
    if (root && parent)
        parent->addChild(root, zOrder);
    return LayoutNodes(root, file);
}
