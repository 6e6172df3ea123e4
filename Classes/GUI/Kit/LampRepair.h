#pragma once

#include "GUI/Kit/ChoiceTray.h"
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/GestureChain.h"
#include "GUI/Kit/LinkPuzzle.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/SlotTray.h"
#include "GUI/Kit/TapOnce.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Form;

// A broken lamp repaired in nine steps, the same in every room that has one: two screws out with the
// screwdriver (which moves on to the second by itself), the wire box's cover slides away, two blocks
// pulled with the pliers, the lamp's own step, a new wire, four wires linked on a board that springs
// out of the wire box, a new cover whose screws come back, and a tap on the switch.
//
// The lamp's own step is either a tray of four lamp parts ("Img_Tools%d" into "Img_Part_%d" under the
// lamp, the fourth held back until the first three are in) or a choice of shade ("Img_Tools_%d" onto
// "Img_LampShade", confirmed with "Btn_Finish", the tray going back home); both trays are
// "Img_Tools_Bg", sliding in to marker 3.
class LampRepair {
public:
    static constexpr int SCREWDRIVER_ITEM = 13;
    static constexpr int PLIERS_ITEM = 12;
    static constexpr int SCREW_HITS = 2;
    static constexpr int PARTS = 4;
    static constexpr int SHADES = 4;
    static constexpr int SOUND_SWITCH = 501;

    enum class LampStep { PART_TRAY, SHADE_CHOICE };

    struct Config {
        std::string layout;
        // The lamp's picture under "Panel_Item"; its children start hidden.
        std::string lampName = "Img_Lamp";
        // Over "Panel_Puzzle" 90 and "Panel_Tools" 99.
        std::vector<std::pair<std::string, int>> zOrders;
        LampStep lampStep = LampStep::PART_TRAY;
        // Part tray: the room's reaction after each part is placed.
        std::function<void()> partPlaced;
        // The wire box shows its new wire as soon as the wire is in, not only once the board has closed.
        bool wireShownAtOnce = true;
        // After the switch's hint is withdrawn, its touch off, its sound and its picture: what lights up.
        std::function<void()> switchedOn;
    };

    // Loads the layout, hides the puzzle and the lamp's children; the first step waits for `start`.
    LampRepair(Form* form, Config config);
    ~LampRepair();

    MiniGameKit& kit() { return *_kit; }
    engine::ui::ImageView* lamp() const { return _lamp; }
    // A picture of the lamp's folder.
    static std::string picture(const std::string& file);

    // The nine steps; each is started by the end of the one before.
    void unscrewFirst();
    void unscrewSecond();
    void pullFirstBlock();
    void pullSecondBlock();
    void lampStep();
    void fitNewWire();
    void linkWires();
    // The wire board has closed: the box shows its new wire and the new cover comes.
    void wiresLinked();
    void fitNewCover();
    void waitForSwitch();
    // The idle hint of the running step.
    void showHint();

private:
    engine::ui::Widget* wireBoxPart(const std::string& name) const;
    std::unique_ptr<GestureChain> gestureTool(const std::string& imageName, int itemId, int hits,
                                              GestureChain::TargetHook hit);
    void setWireBoxPicture(int state) const;
    static void showScrewPicture(engine::ui::Widget* screw);
    void openPartTray(engine::Node* tray);
    void openShadeChoice(engine::Node* tray);
    // A drop step of a new part from the tools panel onto `target`.
    void fit(engine::ui::Widget* target, const std::string& partName, bool hintAtOnce,
             std::function<void(ItemWidget*)> placed, std::function<void()> next);

    Form* _form;
    Config _config;
    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<GestureChain> _screwdriver;
    std::unique_ptr<GestureChain> _pliers;
    std::unique_ptr<SlotTray> _parts;
    std::unique_ptr<ChoiceTray> _shades;
    std::unique_ptr<DropStep> _drop;
    std::unique_ptr<LinkPuzzle> _puzzle;
    std::unique_ptr<TapOnce> _switch;
    engine::ui::ImageView* _lamp = nullptr;
    engine::ui::ImageView* _wireBox = nullptr;
    // The cover on the wire box (a second node of its name is the new cover in the tool panel).
    engine::ui::ImageView* _wireBoxCover = nullptr;
};
