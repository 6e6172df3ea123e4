#pragma once

#include "GUI/Item/ItemWidget.h"

// The watering can: the shared tool flow as its Item row sets it.
class WateringWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;
};
