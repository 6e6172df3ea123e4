#pragma once

#include "UI/Layout.h"

#include <vector>

namespace engine::ui {

// A plain container of items in the order they were added. It never clips and never scrolls, so an
// item dragged out of it stays visible and touchable.
class ListView : public Layout {
public:
    ENGINE_CREATE_FUNC(ListView)

    void pushBackCustomItem(Widget* item);
    // Widget children, in the order they were added (z-order changes do not reorder them).
    const std::vector<Widget*>& getItems() const { return _items; }
    // Null past the end.
    Widget* getItem(std::size_t index) const;

    using Layout::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    // Clipping stays off whatever the layout file says.
    void setClippingEnabled(bool) override {}

protected:
    ListView() = default;
    Widget* createCloneInstance() const override { return ListView::create(); }

private:
    std::vector<Widget*> _items;
};

} // namespace engine::ui
