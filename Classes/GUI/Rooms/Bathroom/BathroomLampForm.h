#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/GestureChain.h"
#include "GUI/Kit/LinkPuzzle.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/SlotTray.h"
#include "GUI/Kit/TapOnce.h"

#include <functional>
#include <memory>
#include <string>

// The bathroom's broken wall lamp in nine steps: two screws out with the screwdriver (which moves on
// to the second by itself), the wire box's cover slides away, two blocks pulled with the pliers, four
// lamp parts from a tray (the fourth shows once the first three are in), a new wire, four wires
// linked on a board that springs out of the wire box, a new cover whose screws come back, and a tap
// on the switch that lights the lamp.
class BathroomLampForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Bathroom_Lamp.csb";
    static constexpr int SCREWDRIVER_ITEM = 13;
    static constexpr int PLIERS_ITEM = 12;
    static constexpr int SCREW_HITS = 2;

    BathroomLampForm();
    static BathroomLampForm* create();
    ~BathroomLampForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void prepareTools4();
    void prepareTools5();
    void prepareTools6();
    void prepareTools7();
    void prepareTools8();
    void prepareTools9();
    // The wire board has closed: the box shows its new wire and the new cover comes.
    void finishUsingTools7();
    void onScheduleGuide();

private:
    void createUI();
    engine::ui::Widget* wireBoxPart(const std::string& name) const;
    // A gesture tool that works on two targets in turn.
    std::unique_ptr<GestureChain> gestureTool(const std::string& imageName, int itemId, int hits,
                                              GestureChain::TargetHook hit);
    void setWireBoxPicture(int state) const;
    static void showScrewPicture(engine::ui::Widget* screw);
    void onPartPlaced();

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<SlotTray> _parts;
    std::unique_ptr<LinkPuzzle> _puzzle;
    engine::ui::ImageView* _imgLamp = nullptr;
    engine::ui::ImageView* _imgWireBox = nullptr;
    // The cover on the wire box (a second node of its name is the new cover in the tool panel).
    engine::ui::ImageView* _wireBoxCover = nullptr;
    std::unique_ptr<GestureChain> _screwdriver;
    std::unique_ptr<GestureChain> _pliers;
    std::unique_ptr<DropStep> _drop;
    std::unique_ptr<TapOnce> _switch;
};
