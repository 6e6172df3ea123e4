/*
 * Translates a save id into its storage key by using the id as an array index.
 */
#include "Data/SaveMapping.h"

#include "Base/Log.h"

// The order must match SAVE_ID. Changing a text cuts the game off from values already stored under
// the old key.
const char* const em_save_mapping[13] = {
    "",
    "IS_SOUND_ON",
    "SAVE_ID_BOOL_IS_FIRST_INSTALL",
    "SAVE_ID_INT_COIN",
    "SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY",
    "SAVE_ID_MODULE_SALOON_FINISH",
    "SAVE_ID_MODULE_TOILET_FINISH",
    "SAVE_ID_MODULE_KITCHEN_FINISH",
    "SAVE_ID_MODULE_LIVINGROOM_FINISH",
    "SAVE_ID_MODULE_BATHROOM_FINISH",
    "SAVE_ID_MODULE_RESTROOM_FINISH",
    "SAVE_ID_INT_GAME_DAYS",
    "SAVE_ID_BOOL_IS_RATE_OK",
};

const char* SaveMapping::getSaveKey(SAVE_ID id) {
    // Checked before indexing, since an enum can carry any computed int.
    if (id < IS_SOUND_ON || id > SAVE_ID_BOOL_IS_RATE_OK) {
        engine::log("SaveMapping: no saved value has id %d", static_cast<int>(id));
        return em_save_mapping[0];
    }
    return em_save_mapping[id];
}
