#pragma once

#include "GUI/Item/ItemWidget.h"

// The blower: the shared tool flow as its Item row sets it.
class BlowerWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;
};
