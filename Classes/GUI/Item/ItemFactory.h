#pragma once

#include "Common/Singleton.h"
#include "GUI/Item/ItemWidget.h"
#include "Scene/Node.h"

// Builds the tool of a kind around a layout placeholder. Made on first use, never shown, never
// destroyed; holds no state. The tool it returns belongs to the placeholder.
class ItemFactory : public kiv::Singleton<ItemFactory, engine::Node> {
public:
    // Null, with a log line, for a kind without a class, a null placeholder or an id without an
    // Item row.
    ItemWidget* create(engine::ui::ImageView* placeholder, EGameItemType type, int itemId);

private:
    friend class kiv::Singleton<ItemFactory, engine::Node>;
    ItemFactory() = default;

    static ItemWidget* makeKind(EGameItemType type);
};
