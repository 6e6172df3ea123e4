#pragma once

#include "Base/Ref.h"
#include "Common/Singleton.h"
#include "GUI/WindowId.h"

#include <array>

class Form;

// The live form of each WINDOW_ID, so that any code can reach a form by its id. One slot per id
// 0 to 75, plain pointers, no history: the last form constructed with an id takes the slot, and the
// destruction of any form of that id empties it, whatever the slot holds by then. Ids outside 0 to 75
// (-1 among them) are ignored. Created on first use, never destroyed. Engine thread only.
class UIManager : public kiv::Singleton<UIManager, engine::Ref> {
public:
    // Stores `form` in the slot of `id` and returns it; null (nothing stored) for an id out of range.
    // Called by the Form constructor.
    Form* createForm(WINDOW_ID id, Form* form);
    // The form in the slot of `id`; null for an empty slot or an id out of range.
    Form* findForm(WINDOW_ID id) const;
    // Empties the slot of `id`. Called by the Form destructor.
    void releaseForm(WINDOW_ID id);

private:
    friend class kiv::Singleton<UIManager, engine::Ref>;
    UIManager() = default;

    static bool isSlot(WINDOW_ID id) { return id >= 0 && id < WINDOW_ID_COUNT; }

    std::array<Form*, WINDOW_ID_COUNT> _forms{};
};
