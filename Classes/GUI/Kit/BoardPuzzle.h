#pragma once

#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/PopMotion.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A board of slots on a popup panel, filled with loose pieces: the panel is shown and its board pops
// in (out of the broken part when `popFrom` is given); slot k gets tag 1 (tag k with
// `slotTagIsNumber`) and is shown; piece k is a plain tool (item 0, collision type 1: its point must
// lie inside the slot) whose one target is slot k. Pieces go in any order; a piece dropped elsewhere
// flies home. A placed piece is disabled, finished and hidden, then `placed` lets the room show it in
// its slot. A held-back piece waits, hidden and off with its slot, until every other piece sits.
// After the last piece (and the star, where asked) the board closes 0.5 s later, travelling back into
// `popFrom` with `popBack`; `done` runs when it has shrunk, before the panel is removed.
//
// Call after the kit's beginStep: the slots join the step's targets and the pieces its tools.
class BoardPuzzle {
public:
    struct Config {
        std::string panelName = "Panel_Puzzle";
        std::string boardName = "Img_Board";
        // Slots and pieces, numbered 1 to `count`, looked up under the panel.
        std::string slotPattern = "Img_Part0%d";
        std::string piecePattern = "Img_Tools%d";
        int count = 0;
        bool slotTagIsNumber = false;
        // The broken part the board pops out of; null: the board pops in place.
        const engine::Node* popFrom = nullptr;
        // The board closes back into `popFrom`.
        bool popBack = false;
        // Number of the piece held back; 0: none.
        int heldBack = 0;
        // A star at the window centre right after the last piece.
        bool starWhenDone = false;
        // A piece has landed on its slot (the piece is already hidden).
        std::function<void(ItemWidget* piece, engine::ui::Widget* slot)> placed;
        std::function<void()> done;
    };

    static constexpr float CLOSE_DELAY = 0.5f;

    BoardPuzzle(MiniGameKit& kit, Config config);

    // Shows the board, builds slots and pieces, arms the hint. Without the panel the puzzle is done at
    // once, so the game goes on.
    void open();
    // The sliding hand from a piece still in play (touch on, not placed; rand() % count) to its slot;
    // nothing when none is left.
    void showHint() const;

private:
    void onPiecePlaced(ItemWidget* piece);
    void releaseHeldBack();
    // The panel goes with everything on it: a later hint must find nothing.
    void forgetBoard();
    bool allPlaced() const;
    std::vector<ItemWidget*> piecesInPlay() const;

    MiniGameKit& _kit;
    Config _config;
    std::unique_ptr<PopMotion> _pop;
    // Piece k at k - 1; null where the layout lacks it.
    std::vector<ItemWidget*> _pieces;
    std::vector<engine::ui::Widget*> _slots;
};
