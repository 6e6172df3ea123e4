#pragma once

#include "GUI/Kit/MiniGameKit.h"

#include <functional>
#include <string>
#include <vector>

// Loose parts dragged from a tray into slots (a plain part is item 0 with collision type 1: its point
// must lie inside the slot). Either part i fits only slot i (numbered slots), or any part fits any
// slot still free (a filled slot's tag drops to 0, so it takes no second part). A placed part is
// disabled, finished and hidden, and its slot is shown.
class SlotTray {
public:
    struct Config {
        engine::Node* tray = nullptr;
        // Parts "Img_Tools_%d", 1 to `parts`, looked up in the tray.
        std::string partPattern = "Img_Tools_%d";
        int parts = 0;
        // Slots in order; each gets tag 1.
        MiniGameKit::TargetList slots;
        bool anyFreeSlot = false;
        // After a part is placed, before the done test: the room's own reaction.
        std::function<void(ItemWidget* part, engine::ui::Widget* slot)> placed;
        // Every slot is filled.
        std::function<void()> done;
    };

    SlotTray(MiniGameKit& kit, Config config);

    // The parts as tools, appended to the kit's step tools; the slots become its step targets.
    void build();
    // Sliding hand from a part still on the tray (rand() % count) to its slot, or for any free slot
    // to a slot still open (rand() % count); nothing when either is missing.
    void showHint() const;
    bool isDone() const;

private:
    void onPartPlaced(ItemWidget* part);
    std::vector<ItemWidget*> partsLeft() const;

    MiniGameKit& _kit;
    Config _config;
    std::vector<ItemWidget*> _parts;
};
