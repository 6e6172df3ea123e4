#pragma once

// Index of a saved value; each enumerator bears the name of its key text. Room module m (1 to 6)
// keeps its finish flag under id m + 4.
enum SAVE_ID : int {
    IS_SOUND_ON = 1,
    SAVE_ID_BOOL_IS_FIRST_INSTALL = 2,
    SAVE_ID_INT_COIN = 3,
    SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY = 4,
    SAVE_ID_MODULE_SALOON_FINISH = 5,
    SAVE_ID_MODULE_TOILET_FINISH = 6,
    SAVE_ID_MODULE_KITCHEN_FINISH = 7,
    SAVE_ID_MODULE_LIVINGROOM_FINISH = 8,
    SAVE_ID_MODULE_BATHROOM_FINISH = 9,
    SAVE_ID_MODULE_RESTROOM_FINISH = 10,
    SAVE_ID_INT_GAME_DAYS = 11,
    SAVE_ID_BOOL_IS_RATE_OK = 12,
};

// Key texts by SAVE_ID: element id is the key of id (element 0 names no value).
extern const char* const em_save_mapping[13];

class SaveMapping {
public:
    // The key text of the id; a constant text the caller does not own. An id outside 1 to 12 (one
    // computed from a table, say) gives empty text and a log line.
    static const char* getSaveKey(SAVE_ID id);
};
