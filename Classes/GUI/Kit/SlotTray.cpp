#include "GUI/Kit/SlotTray.h"

using namespace engine;

SlotTray::SlotTray(MiniGameKit& kit, Config config) : _kit(kit), _config(std::move(config)) {}

void SlotTray::build() {
    for (ui::Widget* slot : _config.slots) {
        if (!slot)
            continue;
        slot->setTag(1);
        _kit.stepTargets().push_back(slot);
    }
    for (int i = 1; i <= _config.parts; ++i) {
        ui::ImageView* image =
            _kit.layout().image(RoomLayout::numbered(_config.partPattern, i), _config.tray);
        ItemWidget* part = _kit.makeTool(image, E_ITEM_NORMAL, 0);
        if (!part)
            continue;
        if (_config.anyFreeSlot)
            part->_targets = _config.slots;
        else if (i <= static_cast<int>(_config.slots.size()) && _config.slots[i - 1])
            part->setTargetWidget(_config.slots[i - 1]);
        part->_collisionType = 1;
        part->setOnItemTriggerCallback([this](ItemWidget* placed) { onPartPlaced(placed); });
        _parts.push_back(part);
        _kit.stepTools().push_back(part);
    }
}

void SlotTray::onPartPlaced(ItemWidget* part) {
    ui::Widget* slot = part->getCollideTarget();
    MiniGameKit::finishTool(part);
    part->_placeholder->setVisible(false);
    if (slot) {
        slot->setVisible(true);
        if (_config.anyFreeSlot)
            slot->setTag(0);
    }
    if (_config.placed)
        _config.placed(part, slot);
    if (!isDone()) {
        _kit.rearmHint();
        return;
    }
    if (_config.done)
        _config.done();
}

bool SlotTray::isDone() const {
    if (_config.anyFreeSlot)
        return !MiniGameKit::anyWorkLeft(_config.slots);
    return partsLeft().empty();
}

std::vector<ItemWidget*> SlotTray::partsLeft() const {
    std::vector<ItemWidget*> left;
    for (ItemWidget* part : _parts)
        if (!part->_isFinished && part->_placeholder->isVisible())
            left.push_back(part);
    return left;
}

void SlotTray::showHint() const {
    ItemWidget* part = MiniGameKit::pick(partsLeft());
    if (!part)
        return;
    Node* slot = _config.anyFreeSlot ? MiniGameKit::pick(MiniGameKit::withWorkLeft(_config.slots))
                                     : part->getTargetWidget();
    _kit.slideHint(part->_placeholder, slot);
}
