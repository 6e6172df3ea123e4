#pragma once

#include "Scene/Node.h"

#include <functional>

class Form;

// A popup board's way into a game and out of it. The board pops to full size with the form's show
// action (scale 0, 1.05, 1.0 in 0.1 s steps, sound 20) and closes with its close action (0.8, 1.05,
// 0 in 0.1 s and 0.2 s, sound 20), after which the board's parent, the panel, is removed with
// everything on it. On the way in the board may travel in 0.5 s from a point back to its own place,
// and on the way out towards a point (the removal cuts that move short):
// - the window centre, as a position in the board's parent;
// - the world point of a node, such as the broken part the board pops out of, taken into the
//   board's parent space.
class PopMotion {
public:
    enum class Origin {
        NONE,
        WINDOW_CENTRE,
        NODE,
    };

    struct Path {
        Origin entrance = Origin::NONE;
        Origin exit = Origin::NONE;
        // The node of Origin::NODE.
        const engine::Node* node = nullptr;
    };

    static constexpr float TRAVEL_TIME = 0.5f;

    // `panel` holds `board`; either may be null (a layout without them), then nothing pops.
    PopMotion(Form* form, engine::Node* panel, engine::Node* board, Path path);

    // The panel shown, the board popped in.
    void open();
    // The board closed; `closed` runs when it has shrunk, before the panel goes. Without a board
    // `closed` runs at once, so the game goes on.
    void close(std::function<void()> closed);

    engine::Node* board() const { return _board; }

private:
    engine::Vec2 point(Origin origin) const;

    Form* _form;
    engine::Node* _panel;
    engine::Node* _board;
    Path _path;
};
