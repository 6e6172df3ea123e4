#pragma once

#include "GUI/Item/ItemWidget.h"

// The tool kinds that add nothing to the shared tool flow: each behaves as its Item row sets it,
// and the kind only tells the factory's products apart. The saw, which adds a sound, has a file of
// its own.

class WateringWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;
};

class BrushWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;
};

class RagWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;
};

class HammerWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;
};

class BlowerWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;
};

class GlueWidget : public ItemWidget {
public:
    using ItemWidget::ItemWidget;
};
