#pragma once

#include "GUI/Item/ItemWidget.h"

// The glue: the shared tool flow as its Item row sets it.
class GlueWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;
};
