#pragma once

#include "GUI/Form.h"
#include "GUI/Kit/MiniGameKit.h"
#include "GUI/Kit/SlotTray.h"

#include <memory>

// The basement's broken wall: drill the broken tiles out, fill the chipped area with cement, set
// five new tiles from a tray into their own places.
class BasementWallForm : public Form {
public:
    static constexpr const char* LAYOUT = "ui/UI_Basement_Wall.csb";

    static BasementWallForm* create();
    ~BasementWallForm() override;
    bool init() override;

    MiniGameKit& kit() { return *_kit; }

    void prepareTools1();
    void prepareTools2();
    void prepareTools3();
    void onScheduleGuide();

    BasementWallForm();

private:
    void createUI();
    // The tool of a rubbing step, sliding in from Dot1 to Dot2.
    ItemWidget* bringTool(const std::string& imageName, int itemId);
    engine::Node* itemSubPanel(const std::string& name) const;

    std::unique_ptr<MiniGameKit> _kit;
    std::unique_ptr<SlotTray> _tray;
};
