#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/LampRepair.h"

#include <memory>

// The bathroom's broken wall lamp, repaired in the nine steps of the lamp repair; its own step is a
// tray of four lamp parts whose neighbours join as they go in, and the switch lights the lamp.
class BathroomLampForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Bathroom_Lamp.csb";

    BathroomLampForm();
    static BathroomLampForm* create();
    ~BathroomLampForm() override;
    bool init() override;

    MiniGameKit& kit() { return _lamp->kit(); }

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
    void joinNeighbourParts() const;
    void lightTheLamp() const;

    std::unique_ptr<LampRepair> _lamp;
};
