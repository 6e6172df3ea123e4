#pragma once

#include "GUI/Item/ItemWidget.h"

// The saw: a sawing sound (101) from the start of each hit animation; its end stops every effect.
class SawWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;

protected:
    void onItemHitBegan() override;
    void onItemHitEnd() override;
};
