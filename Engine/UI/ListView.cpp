/*
 * Keeps the widget children in a second list beside the node's own children, giving items by
 * index.
 */
#include "UI/ListView.h"

#include <algorithm>

namespace engine::ui {

void ListView::pushBackCustomItem(Widget* item) {
    addChild(item);
}

Widget* ListView::getItem(std::size_t index) const {
    return index < _items.size() ? _items[index] : nullptr;
}

void ListView::addChild(Node* child, int localZOrder) {
    Layout::addChild(child, localZOrder);
    auto* item = dynamic_cast<Widget*>(child);
    // Listed only once the base has really attached it, and never twice.
    if (item && item->getParent() == this && std::find(_items.begin(), _items.end(), item) == _items.end()) {
        _items.push_back(item);
    }
}

void ListView::removeChild(Node* child, bool cleanup) {
    // Unlisted first, since the base call may destroy the child.
    _items.erase(std::remove(_items.begin(), _items.end(), child), _items.end());
    Layout::removeChild(child, cleanup);
}

} // namespace engine::ui
