/*
 * Runs a tray of parts that are dragged into slots. build prepares the slots, makes the parts and
 * hides those that must wait for others. Each placed part then comes through onPartPlaced, which
 * fills the slot, lets waiting parts in and checks whether the tray is done. Parts and slots are
 * numbered from 1, and a missing one keeps its number.
 */
#include "GUI/Kit/SlotTray.h"

#include "Sound/SoundManage.h"

#include <algorithm>

using namespace engine;

SlotTray::SlotTray(MiniGameKit& kit, Config config) : _kit(kit), _config(std::move(config)) {}

void SlotTray::build() {
    // The slots come first because parts may copy _slotsFound as their targets; holding back comes
    // last because it looks parts up by number.
    prepareSlots();
    for (int number = 1; number <= _config.parts; ++number)
        _parts.push_back(makePart(number));
    holdBack();
}

void SlotTray::prepareSlots() {
    int number = 0;
    for (ui::Widget* slot : _config.slots) {
        // Counted before the null test, so a gap doesn't shift the numbers: with the second slot
        // missing, the third still gets tag 3.
        ++number;
        if (!slot)
            continue;
        if (_config.slotTags == SlotTags::ONE)
            slot->setTag(1);
        else if (_config.slotTags == SlotTags::NUMBER)
            slot->setTag(number);
        _slotsFound.push_back(slot);
        _kit.stepTargets().push_back(slot);
    }
}

ItemWidget* SlotTray::makePart(int number) {
    ui::ImageView* image =
        _kit.layout().image(RoomLayout::numbered(_config.partPattern, number), _config.tray);
    ItemWidget* part = _kit.makeTool(image, E_ITEM_NORMAL, 0);
    if (!part)
        return nullptr;
    // With a free choice the part accepts every slot found; otherwise only the slot with its own
    // number, if there is one.
    if (_config.choice == SlotChoice::ANY_FREE_SLOT)
        part->_targets = _slotsFound;
    else if (ui::Widget* slot = ownSlot(number))
        part->setTargetWidget(slot);
    part->_collisionType = 1;
    if (_config.touchScale)
        part->_touchScale = *_config.touchScale;
    part->setOnItemTriggerCallback([this](ItemWidget* placed) { onPartPlaced(placed); });
    _kit.stepTools().push_back(part);
    return part;
}

void SlotTray::holdBack() {
    for (const HeldBack& rule : _config.heldBack) {
        ItemWidget* waiting = part(rule.part);
        if (!waiting)
            continue;
        waiting->_placeholder->setVisible(false);
        waiting->setEnabled(false);
        Waiting entry{rule, false};
        if (ui::Widget* slot = ownSlot(rule.part)) {
            // Remembered because the slot may have been hidden already, and its release brings
            // back just this state.
            entry.slotWasVisible = slot->isVisible();
            slot->setVisible(false);
        }
        _waiting.push_back(entry);
    }
}

void SlotTray::releaseWaitingParts() {
    // A part the layout lacks holds nothing back.
    auto placed = [this](int number) {
        ItemWidget* other = part(number);
        return !other || other->_isFinished;
    };
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        // A part waiting for 1 and 2 stays in the list until both are finished; an empty `after`
        // list lets it go at the first check.
        if (!std::all_of(it->rule.after.begin(), it->rule.after.end(), placed)) {
            ++it;
            continue;
        }
        // Needs no null test, since holdBack lists only parts that exist.
        ItemWidget* released = part(it->rule.part);
        released->_placeholder->setVisible(true);
        released->setEnabled(true);
        if (ui::Widget* slot = ownSlot(it->rule.part))
            slot->setVisible(it->slotWasVisible);
        // erase gives the next entry, so the iterator is advanced by hand only for entries that
        // stay.
        it = _waiting.erase(it);
    }
}

void SlotTray::onPartPlaced(ItemWidget* part) {
    ui::Widget* slot = part->getCollideTarget();
    MiniGameKit::finishTool(part);
    part->_placeholder->setVisible(false);
    fillSlot(part, slot);
    if (_config.placedSound)
        SoundManage::getInstance()->playSound(_config.placedSound, false, false);
    if (_config.placed)
        _config.placed(part, slot);
    // Comes after the slot is filled and before the hint is rearmed, so a part just let in already
    // counts among those left.
    releaseWaitingParts();
    if (!isDone()) {
        _kit.rearmHint();
        return;
    }
    // A part left over would still fit a slot the next step puts work on again (the needle's hole)
    // and end the tray a second time.
    for (ItemWidget* left : _parts)
        if (left && !left->_isFinished)
            left->setEnabled(false);
    if (_config.done)
        _config.done();
}

void SlotTray::fillSlot(ItemWidget* part, ui::Widget* slot) const {
    if (!slot)
        return;
    // The tag has to be 0 before isDone asks whether the slots have work left.
    slot->setTag(0);
    if (_config.showSlot)
        slot->setVisible(true);
    if (auto* image = dynamic_cast<ui::ImageView*>(slot); image && _config.slotTakesPicture)
        image->loadTexture(part->_placeholder->getRenderFile());
}

bool SlotTray::isDone() const {
    // Two ways to be done: every part that exists is finished, or no slot has work left. The
    // second ends a tray with spare parts, such as five parts for three slots.
    const bool allPlaced =
        std::all_of(_parts.begin(), _parts.end(), [](const ItemWidget* p) { return !p || p->_isFinished; });
    return allPlaced || !MiniGameKit::anyWorkLeft(_slotsFound);
}

// Turns a number from 1 into an index from 0, and gives null outside the range.
ItemWidget* SlotTray::part(int number) const {
    return number >= 1 && number <= static_cast<int>(_parts.size())
               ? _parts[static_cast<std::size_t>(number - 1)]
               : nullptr;
}

ui::Widget* SlotTray::ownSlot(int number) const {
    if (_config.choice != SlotChoice::OWN_SLOT || number < 1 ||
        number > static_cast<int>(_config.slots.size()))
        return nullptr;
    return _config.slots[static_cast<std::size_t>(number - 1)];
}

std::vector<ItemWidget*> SlotTray::partsLeft() const {
    std::vector<ItemWidget*> left;
    // Parts held back are left out through their hidden placeholder, so no hint points at them.
    for (ItemWidget* p : _parts)
        if (p && !p->_isFinished && p->_placeholder->isVisible())
            left.push_back(p);
    return left;
}

void SlotTray::showHint() const {
    ItemWidget* chosen = MiniGameKit::pick(partsLeft());
    if (!chosen)
        return;
    const Node* to = _config.hintTo;
    // A fixed hint target wins; otherwise the hint leads to a slot with work left or to the part's
    // own target.
    if (!to)
        to = _config.choice == SlotChoice::ANY_FREE_SLOT
                 ? MiniGameKit::pick(MiniGameKit::withWorkLeft(_slotsFound))
                 : chosen->getTargetWidget();
    _kit.slideHint(chosen->_placeholder, to);
}
