#pragma once

#include "GUI/Item/ItemWidget.h"
#include "UI/Widget.h"

#include <functional>
#include <vector>

class Form;

// A room hub's entry task, done once on a fresh visit before the hero walks in:
// - a tap: `node` takes one tap (a touch that ends on it); its touch goes off, the click marker is
//   withdrawn and `sound` plays;
// - a drag: `node`, a loose picture, becomes a plain drop tool (item 0) whose one target is
//   `destination`; touching it withdraws the hand, releasing it short slides the hand again from
//   its home to the destination; when it arrives it is switched off, hidden, and the hand withdrawn.
// Then `done` (the room's own reaction: the door opens, the item shows in its place) and, 0.5 s
// later, `heroEntrance`.
// The hint (the click marker on the node, or the hand from the item to its destination, both at world
// points) shows at each of `hintTimes` after start(); none is shown once the task is done.
class EntryTask {
public:
    struct Config {
        engine::ui::Widget* node = nullptr;
        // Null: a tap task.
        engine::ui::Widget* destination = nullptr;
        // Played on the tap; 0 plays nothing.
        int sound = 0;
        // The click marker at the node's centre (its world point plus half its size).
        bool clickAtCentre = false;
        // Seconds after start(); 0 shows it at once.
        std::vector<float> hintTimes{1.0f};
        std::function<void()> done;
        std::function<void()> heroEntrance;
    };

    static constexpr float HERO_DELAY = 0.5f;

    EntryTask(Form* form, Config config);

    void start();
    bool isDone() const { return _done; }
    // The drag's tool; null for a tap or before start().
    ItemWidget* tool() const { return _tool; }

private:
    void startTap();
    void startDrag();
    void finish();
    void showHint() const;
    engine::Vec2 clickPoint() const;

    Form* _form;
    Config _config;
    ItemWidget* _tool = nullptr;
    bool _done = false;
};
