/*
 * Reads and writes slots only after a range check, and neither retains nor deletes a form.
 */
#include "GUI/UIManager.h"

Form* UIManager::createForm(WINDOW_ID id, Form* form) {
    if (!isSlot(id))
        return nullptr;
    _forms[id] = form;
    return form;
}

Form* UIManager::findForm(WINDOW_ID id) const {
    return isSlot(id) ? _forms[id] : nullptr;
}

void UIManager::releaseForm(WINDOW_ID id) {
    if (isSlot(id))
        _forms[id] = nullptr;
}
