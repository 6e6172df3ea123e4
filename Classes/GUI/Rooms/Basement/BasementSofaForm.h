#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/DropStep.h"
#include "GUI/Kit/GestureChain.h"
#include "GUI/Kit/LinkPuzzle.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/SlotTray.h"
#include "GUI/Kit/TapOnce.h"

#include <memory>
#include <string>

// The basement's broken sofa in ten steps: cover and board off, a tap on the springs, the springs
// rewired in a link puzzle, new board and cover on, patches of any design on the three holes, and
// the holes sewn in the order 1, 3, 2 by one needle that moves on by itself.
class BasementSofaForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Basement_Sofa.csb";
    static constexpr int NEEDLE_ITEM = 18;

    static BasementSofaForm* create();
    ~BasementSofaForm() override;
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
    void prepareTools10();
    void onScheduleGuide();

    BasementSofaForm();

private:
    void createUI();
    void squashSpringsLater();
    // Steps 1 and 2: the part lying on the sofa is dragged off onto "Panel_Target".
    void takeOff(int step, const std::string& partName, void (BasementSofaForm::*next)());
    // Steps 5 and 6: the new part slides in and is dropped on its fitted picture.
    void fitNew(int step, const std::string& partName, const std::string& fittedName,
                void (BasementSofaForm::*next)());
    // Steps 8 to 10: the needle on hole `hole`; its sewn picture is `stage` of the hole's design.
    void sew(int hole, int stage, std::function<void()> next);
    void showPatch(engine::ui::ImageView* hole, int stage) const;

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<LinkPuzzle> _puzzle;
    std::unique_ptr<SlotTray> _patches;
    std::unique_ptr<DropStep> _drop;
    std::unique_ptr<TapOnce> _springs;
    std::unique_ptr<GestureChain> _needle;
};
