#pragma once

#include "GUI/Item/ItemWidget.h"

// The hammer: the shared tool flow as its Item row sets it.
class HammerWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;
};
