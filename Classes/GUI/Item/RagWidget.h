#pragma once

#include "GUI/Item/ItemWidget.h"

// The rag: the shared tool flow as its Item row sets it.
class RagWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;
};
