#pragma once

#include "GUI/Kit/MiniGameKit.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Loose parts dragged from a tray into slots (a plain part is item 0 with collision type 1: its point
// must lie inside the slot). Either part i fits only slot i, or any part fits any slot still free:
// the collision takes the first slot in list order with a tag above 0, and a slot that took a part
// drops to tag 0, so it takes no second one. A placed part is disabled, finished and hidden.
//
// The step is done when every part is placed, however many slots stay empty (four jars, six slots),
// or when every slot is filled, however many parts are left (five patches, three holes). A held-back
// part waits hidden and disabled (its own slot hidden too) until the parts it waits for are placed;
// the tray releases it itself, after the room's reaction to the placement that completes them.
class SlotTray {
public:
    enum class SlotChoice { OWN_SLOT, ANY_FREE_SLOT };
    // The work tag each slot starts with: 1, its number (1-based), or the layout's own.
    enum class SlotTags { ONE, NUMBER, FROM_LAYOUT };
    struct HeldBack {
        int part = 0;           // 1-based
        std::vector<int> after; // the parts placed before it comes in
    };

    struct Config {
        engine::Node* tray = nullptr;
        // Parts "Img_Tools_%d", 1 to `parts`, looked up in the tray.
        std::string partPattern = "Img_Tools_%d";
        int parts = 0;
        MiniGameKit::TargetList slots;
        SlotChoice choice = SlotChoice::OWN_SLOT;
        SlotTags slotTags = SlotTags::ONE;
        // What a placed part does to its slot.
        bool showSlot = true;
        bool slotTakesPicture = false;
        // Sound played at each placement; 0 for none.
        int placedSound = 0;
        // The parts' touch scale; unset keeps their item's.
        std::optional<float> touchScale;
        std::vector<HeldBack> heldBack;
        // Where the hint's hand goes instead of a slot (a board or a drawer).
        engine::Node* hintTo = nullptr;
        // After a part is placed, before a held-back part is released and the done test: the room's
        // own reaction.
        std::function<void(ItemWidget* part, engine::ui::Widget* slot)> placed;
        // Every part is placed or every slot filled.
        std::function<void()> done;
    };

    SlotTray(MiniGameKit& kit, Config config);

    // The parts as tools, appended to the kit's step tools; the slots become its step targets.
    void build();
    // Sliding hand from a part still on the tray (rand() % count) to `hintTo`, to its own slot, or for
    // any free slot to a slot still open (rand() % count); nothing when either is missing.
    void showHint() const;
    bool isDone() const;
    // Part `number` (1-based); null when the layout lacks it.
    ItemWidget* part(int number) const;

private:
    void prepareSlots();
    ItemWidget* makePart(int number);
    void holdBack();
    void releaseWaitingParts();
    void onPartPlaced(ItemWidget* part);
    void fillSlot(ItemWidget* part, engine::ui::Widget* slot) const;
    engine::ui::Widget* ownSlot(int number) const;
    std::vector<ItemWidget*> partsLeft() const;

    struct Waiting {
        HeldBack rule;
        bool slotWasVisible = false;
    };

    MiniGameKit& _kit;
    Config _config;
    MiniGameKit::TargetList _slotsFound;
    std::vector<ItemWidget*> _parts; // by number - 1; null where the layout lacks the part
    std::vector<Waiting> _waiting;
};
