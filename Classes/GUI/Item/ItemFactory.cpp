/*
 * Maps each tool kind to its class and builds the tool as a bare object first, so that every
 * failed check before the autorelease has exactly one reference to give back. A kind outside the
 * switch gives null from makeKind().
 */
#include "GUI/Item/ItemFactory.h"

#include "Base/Log.h"
#include "Entity/ItemList.h"
#include "GUI/Item/SawWidget.h"
#include "GUI/Item/ToolKinds.h"

ItemWidget* ItemFactory::makeKind(EGameItemType type) {
    switch (type) {
    case E_ITEM_NORMAL:
        return new ItemWidget(type);
    case E_ITEM_WATERING:
        return new WateringWidget(type);
    case E_ITEM_BRUSH:
        return new BrushWidget(type);
    case E_ITEM_RAG:
        return new RagWidget(type);
    case E_ITEM_HAMMER:
        return new HammerWidget(type);
    case E_ITEM_SAW:
        return new SawWidget(type);
    case E_ITEM_BLOWER:
        return new BlowerWidget(type);
    case E_ITEM_GLUE:
        return new GlueWidget(type);
    }
    return nullptr;
}

ItemWidget* ItemFactory::create(engine::ui::ImageView* placeholder, EGameItemType type, int itemId) {
    ItemWidget* tool = makeKind(type);
    ENGINE_ASSERT(tool, "ItemFactory::create: no tool class for this EGameItemType");
    if (!tool)
        return nullptr;
    if (!placeholder || !ItemList::getInstance()->getItemByID(itemId)) {
        engine::log("ItemFactory::create: no placeholder or no config/Item.json row for item %d", itemId);
        tool->release();
        return nullptr;
    }
    if (!tool->init()) {
        tool->release();
        return nullptr;
    }
    // Both fields must be set before doWidget(), which looks the row up by the id and adds the
    // tool to the placeholder as a child. That parent keeps the tool alive once the pool drops the
    // reference from new.
    tool->_itemId = itemId;
    tool->_placeholder = placeholder;
    tool->doWidget();
    tool->autorelease();
    return tool;
}
