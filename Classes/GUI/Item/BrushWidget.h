#pragma once

#include "GUI/Item/ItemWidget.h"

// The brush: the shared tool flow as its Item row sets it.
class BrushWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;
};
