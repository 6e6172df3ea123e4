#pragma once

#include "Base/Ref.h"
#include "Effects/ParticleSystem.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/PopMotion.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Touch;
}

// A popup board of springs or wires, each linked by pressing on its start area ("Part_From"),
// dragging (a spark follows the finger) and releasing on its own end area ("Part_To"); then its
// "Img_Wire" shows. Items link in any order; a wrong release, or a cancelled touch, only ends the
// drag. After the last link the board closes and the game goes on. One touch listener on the
// puzzle panel drives it (removed with the panel); a second finger is refused during a drag.
class LinkPuzzle {
public:
    // The board's way in and out; NODE is Config::anchorName.
    using Motion = PopMotion::Origin;

    struct Config {
        std::string panelName = "Panel_Puzzle";
        std::string itemPattern;
        int count = 0;
        std::string sparkFile;
        Motion entrance = Motion::NONE;
        Motion exit = Motion::NONE;
        std::string anchorName;
        // The item's own picture vanishes once linked (its children stay).
        bool hideLinkedItem = false;
        // A star at the window centre right after the last link.
        bool starWhenDone = false;
        // After the board has closed, before the panel is removed; the spark is gone by then.
        std::function<void()> done;
    };

    static constexpr int SOUND_SPARK = 306;
    static constexpr int SOUND_LINK = 605;

    LinkPuzzle(MiniGameKit& kit, Config config);
    ~LinkPuzzle();

    // The puzzle step: the kit's lists emptied, the panel shown and listened to, the board popped in,
    // the items found, the hint armed.
    void open();
    // The sliding hand from the start to the end of an item still unlinked (rand() % count).
    void showHint() const;

private:
    bool onBegan(engine::Touch* touch);
    void onMoved(engine::Touch* touch);
    // `released`: the finger lifted (a cancelled touch is no release).
    void onEnded(engine::Touch* touch, bool released);
    void link(engine::ui::Widget* item);
    void finish();
    void removeSpark();
    static int hitIndex(const MiniGameKit::TargetList& parts, const engine::Vec2& point);

    MiniGameKit& _kit;
    Config _config;
    engine::Node* _panel = nullptr;
    std::unique_ptr<PopMotion> _pop;
    MiniGameKit::TargetList _linkFromParts;
    MiniGameKit::TargetList _linkToParts;
    int _selectedLinkIndex = -1;
    int _droppedLinkIndex = -1;
    bool _isLinking = false;
    engine::RefPtr<engine::ParticleSystem> _sparkParticle;
};
