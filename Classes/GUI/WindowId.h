#pragma once

// Id of every form, the index of its slot in UIManager. A room hub is its module id * 10 + 10 and its
// three objects follow at +1, +2 and +3; ids without an enumerator have no form. An int-based plain
// enumeration: the game computes ids (module * 10 + 10) and casts them back.
enum WINDOW_ID : int {
    WINDOW_ID_NONE = -1,
    WINDOW_ID_LOADING = 0,
    // The title screen, and the preview viewer that shares its id.
    WINDOW_ID_HOME = 1,
    WINDOW_ID_ALERT_DIALOG = 2,
    WINDOW_ID_NAV_MENU = 3,
    WINDOW_ID_GUIDE = 4,
    WINDOW_ID_HALL = 5,
    WINDOW_ID_NIGHT_SCENE = 6,
    WINDOW_ID_GAME_SCENE_LOADING = 11,
    WINDOW_ID_CELEBRATE = 12,
    WINDOW_ID_PHOTO = 13,
    WINDOW_ID_PAY_CHECK = 14,

    WINDOW_ID_PARLOUR = 20,
    WINDOW_ID_PARLOUR_PIANO = 21,
    WINDOW_ID_PARLOUR_TV = 22,
    WINDOW_ID_PARLOUR_FISH_BOWL = 23,

    WINDOW_ID_TOILET = 30,
    WINDOW_ID_TOILET_FLUSH_TOILET = 31,
    WINDOW_ID_TOILET_MIRROR = 32,
    WINDOW_ID_TOILET_SINK = 33,

    WINDOW_ID_KITCHEN = 40,
    WINDOW_ID_KITCHEN_CHAIR = 41,
    WINDOW_ID_KITCHEN_CLOSET = 42,
    WINDOW_ID_KITCHEN_FRIDGE = 43,

    WINDOW_ID_LIVING_ROOM = 50,
    WINDOW_ID_LIVING_ROOM_BED = 51,
    WINDOW_ID_LIVING_ROOM_LAMP = 52,
    WINDOW_ID_LIVING_ROOM_CLOSET = 53,

    WINDOW_ID_BATHROOM = 60,
    WINDOW_ID_BATHROOM_LAMP = 61,
    // The floor drain.
    WINDOW_ID_BATHROOM_SINK = 62,
    WINDOW_ID_BATHROOM_BATHTUB = 63,

    WINDOW_ID_BASEMENT = 70,
    WINDOW_ID_BASEMENT_SOFA = 71,
    WINDOW_ID_BASEMENT_WALL = 72,
    WINDOW_ID_BASEMENT_STAIRS = 73,

    WINDOW_ID_WELLDONE = 75,

    // Number of registry slots: ids 0 to 75.
    WINDOW_ID_COUNT = 76,
};
