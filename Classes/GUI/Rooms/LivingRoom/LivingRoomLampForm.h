#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/LampRepair.h"

#include <memory>

// The living room's broken lamp in a dark room, repaired in the nine steps of the lamp repair; its
// own step is a choice of one of four lamp shades, and the switch lights the whole room.
class LivingRoomLampForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_LivingRoom_Lamp.csb";

    LivingRoomLampForm();
    static LivingRoomLampForm* create();
    ~LivingRoomLampForm() override;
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
    void lightTheRoom() const;

    std::unique_ptr<LampRepair> _lamp;
};
